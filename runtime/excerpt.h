#pragma once
// The part of an input that a message repeats: a few dozen characters at most,
// so that no input, however long, makes a message long.

#include <cstddef>
#include <string>
#include <string_view>

namespace runtime {

inline constexpr std::size_t ExcerptCharacters = 40;

// The text itself when it has at most limit characters (UTF-8; a byte that
// starts none counts as one); otherwise its first limit characters and "…".
std::string Excerpt(std::string_view text, std::size_t limit = ExcerptCharacters);

} // namespace runtime
