#include "runtime/excerpt.h"

namespace runtime {

namespace {

bool Continues(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string Excerpt(std::string_view text, std::size_t limit)
{
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size(); ++characters) {
        if (characters == limit)
            return std::string(text.substr(0, end)) + "\xE2\x80\xA6";
        // A lead byte takes its continuation bytes, never more than three; any
        // other byte stands alone.
        const bool lead = static_cast<unsigned char>(text[end]) >= 0xC0;
        ++end;
        for (int more = 0; lead && more < 3 && end < text.size() && Continues(text[end]); ++more)
            ++end;
    }
    return std::string(text);
}

} // namespace runtime
