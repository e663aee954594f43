#pragma once
// The ANSI code page of the system's byte strings: Windows-1250.
// Every byte has a Unicode character and back, so conversions at the edges are lossless;
// the five bytes that Windows-1250 leaves undefined stand for the C1 control characters
// of the same number.

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

char32_t AnsiToUnicode(unsigned char byte);

// The byte for a Unicode character, or nothing when the code page cannot hold it.
std::optional<unsigned char> UnicodeToAnsi(char32_t character);

// Byte string to UTF-8.
std::string AnsiToUtf8(std::string_view ansi);

// UTF-8 to a byte string; nothing when the text is not valid UTF-8 or holds a
// character that the code page cannot hold.
std::optional<std::string> Utf8ToAnsi(std::string_view utf8);

// UTF-8 to a byte string that always comes out: each character the code page
// lacks, and each byte that is not UTF-8, becomes "?". For native text (file
// names, the system's words, typed lines) on its way into the system's strings.
std::string Utf8ToAnsiMarkingTheRest(std::string_view utf8);

} // namespace runtime
