/*
 * Cuts a line into words and writes words back as a line. SplitWords skips separators, then leaves
 * a word that opens with a quote to ReadQuotedWord and takes any other up to the next separator.
 * JoinWords quotes the words in which NeedsQuotes finds a separator or a quote, and TypedAsItself
 * tests a word by splitting it.
 */
#include "game/core/words.h"

#include "runtime/letter_case.h"

namespace game {

namespace {

constexpr char Quote = '"';

bool IsSeparator(char c)
{
    auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

bool NeedsQuotes(std::string_view word)
{
    for (char c : word)
        if (IsSeparator(c) || c == Quote)
            return true;
    return false;
}

// Reads the quoted word that starts at position (the opening quote) and returns
// the position after its closing quote, or the end of the line.
std::size_t ReadQuotedWord(std::string_view line, std::size_t position, std::string& word)
{
    ++position;
    while (position < line.size()) {
        char c = line[position];
        if (c == Quote) {
            if (position + 1 < line.size() && line[position + 1] == Quote) {
                word += Quote;
                position += 2;
                continue;
            }
            // No separator has to follow the closing quote: "a"b gives the two words a and b.
            return position + 1;
        }
        word += c;
        ++position;
    }
    return position;
}

} // namespace

WordList SplitWords(std::string_view line)
{
    WordList words;
    std::size_t position = 0;
    for (;;) {
        while (position < line.size() && IsSeparator(line[position]))
            ++position;
        if (position == line.size())
            return words;
        // Added before it is read, so that "" on the line still gives an empty word.
        std::string& word = words.emplace_back();
        if (line[position] == Quote) {
            position = ReadQuotedWord(line, position, word);
        } else {
            std::size_t start = position;
            // A quote inside an unquoted word is a plain character: ab"c d" gives ab"c and d".
            while (position < line.size() && !IsSeparator(line[position]))
                ++position;
            word.assign(line.substr(start, position - start));
        }
    }
}

std::string JoinWords(const WordList& words)
{
    // Joined as nothing, a lone empty word would split back into no words at all.
    if (words.size() == 1 && words.front().empty())
        return std::string(2, Quote);
    std::string joined;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            joined += ' ';
        const std::string& word = words[i];
        if (!NeedsQuotes(word)) {
            joined += word;
            continue;
        }
        joined += Quote;
        for (char c : word) {
            if (c == Quote)
                joined += Quote;
            joined += c;
        }
        joined += Quote;
    }
    return joined;
}

bool TypedAsItself(const std::string& word)
{
    // Splitting turns down a word with a blank inside, which comes back as two, and one that opens
    // with a quote, which loses it.
    return !word.empty() && runtime::UpperCase(word) == word && SplitWords(word) == WordList{word};
}

} // namespace game
