/*
 * Turns code-page and UTF-8 bytes into the text a player sees, then writes that text as Inform 6
 * source. Characters beyond ASCII are gathered first and a CharacterTable is built from them; the
 * writers then need that same table, since it decides between an escape and a substitute. String
 * literals and print statements share one LiteralWriter and part ways over a character it refuses.
 * The conversion has to come first, because the writers expect tabs and control characters to be
 * gone.
 */
#include "storyfile/inform_text.h"

#include "runtime/ansi.h"
#include "runtime/errors.h"
#include "runtime/utf8.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>
#include <vector>

namespace storyfile {

namespace {

// Plain ASCII, so that LiteralWriter::Append accepts it whatever the table holds; StringLiteral
// counts on that.
constexpr char32_t Unshowable = U'?';
constexpr char32_t LastOfZMachine = 0xFFFF;
// A literal is cut into statements of about this many characters of source, so
// that an author reads the lines of a long description.
constexpr std::size_t LiteralPiece = 1000;

bool IsControl(char32_t character)
{
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

bool IsExtra(char32_t character)
{
    return character > 0x7E;
}

// The code page's capital letters whose small ones do not stand 0x20 above them.
constexpr std::array<std::pair<unsigned char, unsigned char>, 10> OddCapitals{{
    {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F},
    {0xA3, 0xB3}, {0xA5, 0xB9}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xBC, 0xBE},
}};

// Works on code-page bytes, not Unicode. The two regular ranges move up by 0x20, so 0xC0 becomes
// 0xE0; 0xD7 lies in the second range but stays as it is. OddCapitals serves the irregular pairs,
// such as 0xA5 to 0xB9.
unsigned char SmallLetter(unsigned char byte)
{
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
        return static_cast<unsigned char>(byte + 0x20);
    for (const auto& [capital, small] : OddCapitals)
        if (byte == capital)
            return small;
    return byte;
}

std::string Hexadecimal(char32_t character)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(character));
    return digits;
}

// Appends characters to a string literal as Inform reads them back.
class LiteralWriter {
public:
    LiteralWriter(const CharacterTable& table, std::string& literal) : table_(table), literal_(literal) {}

    // False when the table lacks the character.
    bool Append(char32_t character)
    {
        const bool afterNumber = std::exchange(afterNumber_, false);
        switch (character) {
        case U'\n': literal_ += '^'; return true;
        case U'"': literal_ += '~'; return true;
        // Inform's own syntax in a string, written by its character code. A tilde
        // or caret must be written as a decimal ZSCII code, which reads on through
        // every digit after it, so a digit that follows is written by its code too.
        case U'~': literal_ += "@@126"; afterNumber_ = true; return true;
        case U'^': literal_ += "@@94"; afterNumber_ = true; return true;
        case U'@': literal_ += "@{40}"; return true;
        case U'\\': literal_ += "@{5C}"; return true;
        default: break;
        }
        // For the text "~5" this gives @@126@{35}; a plain 5 would make the code 1265.
        if (afterNumber && character >= U'0' && character <= U'9') {
            literal_ += "@{" + Hexadecimal(character) + "}";
            return true;
        }
        if (!IsExtra(character)) {
            literal_ += static_cast<char>(character);
            return true;
        }
        // Nothing has been appended yet, so the caller can put its own substitute in this place.
        if (!table_.Holds(character))
            return false;
        literal_ += "@{" + Hexadecimal(character) + "}";
        return true;
    }

    // A new literal starts: no number escape runs into it.
    void Restart() { afterNumber_ = false; }

private:
    const CharacterTable& table_;
    std::string& literal_;
    bool afterNumber_ = false;
};

// The Z-characters a character takes: the first alphabet one, the two others a
// shift more, and everything else a four-character escape.
unsigned ZCharacters(char32_t character)
{
    constexpr std::string_view ThirdAlphabet = "0123456789.,!?_#'\"/\\-:()";
    if (character == U' ' || (character >= U'a' && character <= U'z'))
        return 1;
    if ((character >= U'A' && character <= U'Z') || character == U'\n')
        return 2;
    // The range test comes before the cast, which would otherwise cut U+0130 down to 0x30 and find
    // it as the digit 0.
    if (character < 0x80 && ThirdAlphabet.find(static_cast<char>(character)) != std::string_view::npos)
        return 2;
    return 4;
}

} // namespace

std::u32string ShownText(std::string_view codePage)
{
    std::u32string shown;
    shown.reserve(codePage.size());
    for (std::size_t i = 0; i < codePage.size(); ++i) {
        const char byte = codePage[i];
        // The LF of a pair is skipped, so CR LF makes one line break; a CR that ends the text
        // fails the bounds test and ends up as '?'.
        if (byte == '\r' && i + 1 < codePage.size() && codePage[i + 1] == '\n') {
            shown += U'\n';
            ++i;
        } else if (byte == '\n') {
            shown += U'\n';
        } else if (byte == '\t') {
            shown += U' ';
        } else {
            const char32_t character = runtime::AnsiToUnicode(static_cast<unsigned char>(byte));
            shown += IsControl(character) ? Unshowable : character;
        }
    }
    return shown;
}

std::u32string ShownUtf8(std::string_view utf8, std::string_view what)
{
    std::u32string shown;
    for (std::size_t position = 0; position < utf8.size();) {
        // The loop has no step of its own and relies on DecodeUtf8 to move position on.
        const std::optional<char32_t> character = runtime::DecodeUtf8(utf8, position);
        if (!character)
            throw runtime::Error(std::string(what) + " is not UTF-8 text");
        // A line break counts as a control character here and becomes '?', so the text stays on
        // one line.
        if (*character == U'\t')
            shown += U' ';
        else
            shown += IsControl(*character) || *character > LastOfZMachine ? Unshowable : *character;
    }
    return shown;
}

std::u32string TypedForm(std::string_view codePageKeyword)
{
    // Lower-cased as bytes before the conversion, since SmallLetter knows the code page and not
    // Unicode.
    std::u32string typed;
    for (char byte : codePageKeyword)
        typed += runtime::AnsiToUnicode(SmallLetter(static_cast<unsigned char>(byte)));
    return typed;
}

CharacterTable::CharacterTable(const std::set<char32_t>& inStrings, const std::map<char32_t, std::uint64_t>& printed)
{
    // The set drops repeats, so a character in both groups takes one place, and once Capacity is
    // reached nothing more goes in.
    for (char32_t character : inStrings)
        if (extras_.size() < Capacity)
            extras_.insert(character);
    std::vector<std::pair<char32_t, std::uint64_t>> byUse(printed.begin(), printed.end());
    // The map hands the characters over in code order and the sort keeps that order among equal
    // counts, so the same texts give the same table.
    std::stable_sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [character, uses] : byUse)
        if (extras_.size() < Capacity)
            extras_.insert(character);
}

bool CharacterTable::Holds(char32_t character) const
{
    return !IsExtra(character) || extras_.contains(character);
}

std::string CharacterTable::Directive() const
{
    if (extras_.empty())
        return {};
    std::string directive = "Zcharacter table";
    for (char32_t character : extras_)
        directive += " $" + Hexadecimal(character);
    return directive + ";\n";
}

void NoteExtras(std::u32string_view text, std::set<char32_t>& extras)
{
    for (char32_t character : text)
        if (IsExtra(character))
            extras.insert(character);
}

void CountExtras(std::u32string_view text, std::map<char32_t, std::uint64_t>& counts)
{
    for (char32_t character : text)
        if (IsExtra(character))
            ++counts[character];
}

std::string StringLiteral(std::u32string_view text, const CharacterTable& table)
{
    std::string literal = "\"";
    LiteralWriter writer(table, literal);
    for (char32_t character : text)
        if (!writer.Append(character))
            writer.Append(Unshowable);
    return literal + "\"";
}

void AppendPrintStatements(std::u32string_view text, const CharacterTable& table, std::string& source)
{
    std::string literal;
    LiteralWriter writer(table, literal);
    // The quotes are closed here, so a number escape at the end of one literal cannot run into a
    // digit that opens the next.
    auto printLiteral = [&] {
        if (!literal.empty())
            source += "    print \"" + literal + "\";\n";
        literal.clear();
        writer.Restart();
    };
    for (char32_t character : text) {
        if (!writer.Append(character)) {
            // What was gathered so far must be printed first, or the character would come out
            // ahead of it.
            printLiteral();
            source += "    @print_unicode $" + Hexadecimal(character) + ";\n";
        } else if (literal.size() >= LiteralPiece) {
            printLiteral();
        }
    }
    printLiteral();
}

std::optional<std::string> DictionaryWord(std::u32string_view typedForm, const CharacterTable& table)
{
    if (typedForm.empty())
        return std::nullopt;
    std::string word = "'";
    for (char32_t character : typedForm) {
        // Anything but small letters and digits goes by its code, so that an apostrophe (@{27})
        // cannot end the word.
        if ((character >= U'a' && character <= U'z') || (character >= U'0' && character <= U'9'))
            word += static_cast<char>(character);
        else if (character > U' ' && !IsControl(character) && table.Holds(character))
            word += "@{" + Hexadecimal(character) + "}";
        else
            return std::nullopt;
    }
    // The two slashes make even a one-letter keyword a dictionary word: 'n//', where 'n' would be
    // a character constant.
    return word + "//'";
}

// "Go up." takes 2+1+1+1+1+2 = 8 Z-characters, so (8 + 2) / 3 = 3 words, 6 bytes; an empty text
// takes none.
std::uint64_t EncodedBytes(std::u32string_view text)
{
    std::uint64_t zCharacters = 0;
    for (char32_t character : text)
        zCharacters += ZCharacters(character);
    // Three Z-characters a two-byte word.
    return (zCharacters + 2) / 3 * 2;
}

} // namespace storyfile
