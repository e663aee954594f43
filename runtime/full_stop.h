#pragma once
// A message as the end of a sentence: with exactly one full stop of its own, or
// without it where a sentence of ours goes on around it.

#include <string>
#include <string_view>

namespace runtime {

// The text with a full stop at its end, unless it already ends with one.
std::string WithFullStop(std::string_view text);

// The text without one full stop at its end.
std::string_view WithoutFullStop(std::string_view text);

} // namespace runtime
