#pragma once
// The system's texts as Inform 6 source: string literals and print statements
// that show any text as it is, whatever Inform syntax it holds, dictionary words
// for the keywords, and the Z-machine's table of the characters beyond ASCII
// that the story shows as themselves.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace storyfile {

// A code-page text as the terminal player shows it: CR LF and a lone LF end a
// line ('\n'), a TAB is a blank (the Z-machine prints no tab), and any other
// control character, a lone CR included, is '?'.
std::u32string ShownText(std::string_view codePage);

// A UTF-8 text (a title, an author) the same way; a character beyond the
// Z-machine's sixteen bits is '?'. Throws runtime::Error naming what when it is
// not UTF-8.
std::u32string ShownUtf8(std::string_view utf8, std::string_view what);

// The keyword as the interpreter takes it from the player: its letters, those
// of the code page included, in small letters, as interpreters lower-case what
// is typed.
std::u32string TypedForm(std::string_view codePageKeyword);

// The characters beyond ASCII that the story shows as themselves: the
// Z-machine's table holds 97. Those that only a string can show (the title, the
// keywords) come first; then those of the printed descriptions, the most used
// first. A character left out is printed by its Unicode number where a print
// statement can do it, and as '?' in a string.
class CharacterTable {
public:
    static constexpr std::size_t Capacity = 97;

    CharacterTable(const std::set<char32_t>& inStrings, const std::map<char32_t, std::uint64_t>& printed);

    bool Holds(char32_t character) const;

    // The directive that declares the table, with its line break; empty when no
    // text needs a character beyond ASCII.
    std::string Directive() const;

private:
    std::set<char32_t> extras_;
};

// The characters beyond ASCII of a text, for the table.
void NoteExtras(std::u32string_view text, std::set<char32_t>& extras);
void CountExtras(std::u32string_view text, std::map<char32_t, std::uint64_t>& counts);

// A double-quoted string literal that prints text.
std::string StringLiteral(std::u32string_view text, const CharacterTable& table);

// Statements that print text inside a routine, each ending with a line break.
void AppendPrintStatements(std::u32string_view text, const CharacterTable& table, std::string& source);

// A dictionary word ('...//') that the typed form matches; nothing when it holds
// a character the table lacks, which the player could not type to the story.
std::optional<std::string> DictionaryWord(std::u32string_view typedForm, const CharacterTable& table);

// The bytes that the text takes as a string of the story, however it is printed.
std::uint64_t EncodedBytes(std::u32string_view text);

} // namespace storyfile
