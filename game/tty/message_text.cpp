/*
 * Writes messages to standard error with control characters made visible. EscapedControls and
 * QuotedName share AppendEscaped, which walks the text one UTF-8 character at a time and falls
 * back to single bytes where decoding fails.
 */
#include "game/tty/message_text.h"

#include "runtime/errors.h"
#include "runtime/utf8.h"
#include "runtime/write_all.h"

#include <cstdio>

namespace game::tty {

namespace {

std::string Escape(unsigned char byte)
{
    switch (byte) {
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    default:
        // Room for the backslash, the x, two digits and the closing null: ESC becomes \x1B.
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", byte);
        return hex;
    }
}

bool IsControl(char32_t character)
{
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

// Appends text with its control characters escaped and, when also is given, those
// characters as well.
void AppendEscaped(std::string& out, std::string_view text, std::string_view also = {})
{
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        const std::optional<char32_t> character = runtime::DecodeUtf8(text, position);
        if (!character) {
            // Not UTF-8: in an 8-bit character set 0x80 to 0x9F are controls too.
            const auto byte = static_cast<unsigned char>(text[position++]);
            out += byte >= 0x80 && byte < 0xA0 ? Escape(byte) : std::string(1, static_cast<char>(byte));
        } else if (IsControl(*character)) {
            // A control character beyond ASCII is escaped byte by byte, so U+0085 shows as
            // \xC2\x85.
            for (std::size_t i = start; i < position; ++i)
                out += Escape(static_cast<unsigned char>(text[i]));
        } else {
            // Only one-byte characters can match also, so a longer sequence is never split by a
            // backslash.
            if (also.find(text[start]) != std::string_view::npos && position == start + 1)
                out += '\\';
            out.append(text.substr(start, position - start));
        }
    }
}

} // namespace

std::string EscapedControls(std::string_view text)
{
    std::string out;
    AppendEscaped(out, text);
    return out;
}

std::string QuotedName(std::string_view name)
{
    std::string out = "\"";
    AppendEscaped(out, name, "\"\\");
    return out + "\"";
}

void WriteMessage(std::string_view message)
{
    // The line feed is added after escaping, or it would itself be shown as \n.
    runtime::WriteAll(2, EscapedControls(message) + "\n");
}

void WriteOutOfMemory()
{
    // Two writes, because joining the strings could need memory.
    runtime::WriteAll(2, runtime::OutOfMemoryMessage);
    runtime::WriteAll(2, "\n");
}

} // namespace game::tty
