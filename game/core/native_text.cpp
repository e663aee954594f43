/*
 * Converts text one character at a time, so a character that the code page lacks costs a single
 * "?" however many bytes it had, while malformed input costs one for each byte skipped.
 */
#include "game/core/native_text.h"

#include "runtime/ansi.h"
#include "runtime/utf8.h"

#include <optional>

namespace game {

std::string NativeTextForLog(std::string_view native)
{
    std::string text;
    text.reserve(native.size());
    for (std::size_t position = 0; position < native.size();) {
        std::optional<char32_t> character = runtime::DecodeUtf8(native, position);
        if (!character)
            ++position;
        std::optional<unsigned char> byte = character ? runtime::UnicodeToAnsi(*character) : std::nullopt;
        text += byte ? static_cast<char>(*byte) : '?';
    }
    return text;
}

} // namespace game
