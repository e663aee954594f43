#pragma once
// A command line's words: split at blanks and control characters, with
// double-quote quoting, and joined back the same way for replies.

#include <string>
#include <string_view>
#include <vector>

namespace game {

using WordList = std::vector<std::string>;

// Codes 1 to 32 separate words; a word that starts with a double quote runs to
// the next lone double quote ("" inside it stands for one), or to the end of the
// line. A line of separators alone gives no words. Code 0 is a word character.
WordList SplitWords(std::string_view line);

// The words separated by single blanks; a word holding a code 1 to 32 or a
// double quote is quoted with its quotes doubled. An empty word is written as
// nothing, unless it is the only one: then as "".
std::string JoinWords(const WordList& words);

// Whether the player can type the word so that the game reads it back as itself:
// not empty, without a small letter and one word as it stands.
bool TypedAsItself(const std::string& word);

} // namespace game
