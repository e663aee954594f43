#pragma once
// The ANSI code page of the system's byte strings: Windows-1250.
// Every byte has a Unicode character and back, so conversions at the edges are lossless;
// the five bytes that Windows-1250 leaves undefined stand for the C1 control characters
// of the same number.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace runtime {

// Text in the code page, as the map file, the keywords and the game's log hold
// it, where it meets text of another encoding: a type of its own, so that it is
// never taken for UTF-8, nor UTF-8 for it.
class AnsiText {
public:
    explicit AnsiText(std::string bytes) : bytes_(std::move(bytes)) {}
    explicit AnsiText(std::string_view bytes) : bytes_(bytes) {}

    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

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

// The characters of UTF-8 text that the code page cannot hold, the ones
// Utf8ToAnsiMarkingTheRest marks, each once in the order they first stand, as
// UTF-8 (a byte that is not UTF-8 counts as U+FFFD); empty when it holds them all.
std::string UnheldCharacters(std::string_view utf8);

} // namespace runtime
