/*
 * Decodes code-page bytes to Unicode characters one at a time and appends each to a literal as a
 * short escape, a numeric escape or UTF-8. The stream version does the work; the string version
 * runs it over a string stream.
 */
#include "runtime/json_string.h"

#include "runtime/ansi.h"
#include "runtime/utf8.h"

#include <cstdio>
#include <sstream>

namespace runtime {

namespace {

std::string UnicodeEscape(char32_t character)
{
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(character));
    return escape;
}

} // namespace

void WriteJsonString(std::ostream& out, std::string_view ansi)
{
    constexpr std::size_t Piece = 64 * 1024;
    std::string literal = "\"";
    literal.reserve(Piece + 8);
    for (const char byte : ansi) {
        const char32_t character = AnsiToUnicode(static_cast<unsigned char>(byte));
        switch (character) {
        case '"': literal += "\\\""; break;
        case '\\': literal += "\\\\"; break;
        case '\n': literal += "\\n"; break;
        case '\r': literal += "\\r"; break;
        case '\t': literal += "\\t"; break;
        default:
            if (character < 0x20 || (character >= 0x7F && character <= 0x9F))
                literal += UnicodeEscape(character);
            else
                AppendUtf8(literal, character);
        }
        // Checked after a whole character, so an escape is never split. The longest step is a
        // six-byte escape, which leaves a piece at most 5 bytes over Piece, within the 8 reserved.
        if (literal.size() >= Piece) {
            out << literal;
            literal.clear();
        }
    }
    out << literal << '"';
}

std::string JsonString(std::string_view ansi)
{
    std::ostringstream out;
    WriteJsonString(out, ansi);
    return std::move(out).str();
}

} // namespace runtime
