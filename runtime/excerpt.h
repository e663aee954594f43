#pragma once
// The part of an input that a message repeats: a few dozen characters at most,
// so that no input, however long, makes a message long. A file name may be as
// long as the longest the system opens, so that every name it can open is
// shown whole.

#include <cstddef>
#include <string>
#include <string_view>

namespace runtime {

inline constexpr std::size_t ExcerptCharacters = 40;
// PATH_MAX on Linux.
inline constexpr std::size_t NameExcerptCharacters = 4096;

// The text itself when it has at most limit characters (UTF-8; a byte that
// starts none counts as one); otherwise its first limit characters and "…".
std::string Excerpt(std::string_view text, std::size_t limit = ExcerptCharacters);

// The excerpt of text that shows the character holding the byte at position
// (where it parts from another text, say): Excerpt's when that character is
// among its first ones, otherwise one from a few characters before it, with
// "…" for what it leaves out before.
std::string ExcerptFrom(std::string_view text, std::size_t position, std::size_t limit = ExcerptCharacters);

} // namespace runtime
