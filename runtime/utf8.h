#pragma once
// Walking UTF-8 text one character at a time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// The character that starts at position, after which position is past it; nothing
// (and position unchanged) when the bytes there are not well-formed UTF-8
// (overlong forms, surrogates and values above U+10FFFF included).
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& position);

// Appends the UTF-8 form of a Unicode scalar value.
void AppendUtf8(std::string& text, char32_t character);

} // namespace runtime
