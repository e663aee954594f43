/*
 * Converts between UTF-8 bytes and code points, with DecodeUtf8 checking its input and AppendUtf8
 * trusting its caller to pass a valid character.
 */
#include "runtime/utf8.h"

namespace runtime {

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& position)
{
    if (position >= text.size())
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    std::size_t length = 0;
    char32_t character = 0;
    // The least value that needs this length; anything below it is an overlong form.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        character = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        character = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        character = lead & 0x07;
        smallest = 0x10000;
    } else {
        // A continuation byte (0x80 to 0xBF) or 0xF8 and above cannot start a character.
        return std::nullopt;
    }
    // The position is inside the text here, so the subtraction cannot wrap, and the loop below
    // stays within the view.
    if (text.size() - position < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[position + i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        // Each continuation byte adds six bits: C4 8D gives 0x04, then 0x04 << 6 | 0x0D = 0x10D.
        character = (character << 6) | (next & 0x3F);
    }
    // C0 80 decodes to 0, below 0x80, and is refused here.
    if (character < smallest || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return std::nullopt;
    position += length;
    return character;
}

void AppendUtf8(std::string& text, char32_t character)
{
    auto put = [&text](char32_t bits) { text.push_back(static_cast<char>(bits)); };
    if (character < 0x80) {
        put(character);
    } else if (character < 0x800) {
        // U+010D gives 0xC0 | 4 = C4, then 0x80 | 0x0D = 8D.
        put(0xC0 | (character >> 6));
        put(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        put(0xE0 | (character >> 12));
        put(0x80 | ((character >> 6) & 0x3F));
        put(0x80 | (character & 0x3F));
    } else {
        put(0xF0 | (character >> 18));
        put(0x80 | ((character >> 12) & 0x3F));
        put(0x80 | ((character >> 6) & 0x3F));
        put(0x80 | (character & 0x3F));
    }
}

} // namespace runtime
