#include "runtime/excerpt.h"

#include <array>

namespace runtime {

namespace {

// How many characters an excerpt from a position shows before it.
constexpr std::size_t CharactersBefore = 10;
constexpr std::string_view Ellipsis = "\xE2\x80\xA6";

bool Continues(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The bytes of the character at at: a lead byte takes its continuation bytes,
// never more than three; any other byte stands alone.
std::size_t CharacterLength(std::string_view text, std::size_t at)
{
    std::size_t end = at + 1;
    const bool lead = static_cast<unsigned char>(text[at]) >= 0xC0;
    for (int more = 0; lead && more < 3 && end < text.size() && Continues(text[end]); ++more)
        ++end;
    return end - at;
}

} // namespace

std::string Excerpt(std::string_view text, std::size_t limit)
{
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size(); ++characters) {
        if (characters == limit)
            return std::string(text.substr(0, end)) + std::string(Ellipsis);
        end += CharacterLength(text, end);
    }
    return std::string(text);
}

std::string ExcerptFrom(std::string_view text, std::size_t position, std::size_t limit)
{
    // The starts of the last characters up to the one that holds position.
    std::array<std::size_t, CharactersBefore + 1> starts{};
    std::size_t characters = 0;
    std::size_t at = 0;
    for (; at < text.size() && at <= position; at += CharacterLength(text, at))
        starts[characters++ % starts.size()] = at;
    // The character that holds position, or the end.
    const std::size_t differs = at > position ? characters - 1 : characters;
    if (differs + CharactersBefore < limit)
        return Excerpt(text, limit);
    return std::string(Ellipsis) + Excerpt(text.substr(starts[(differs - CharactersBefore) % starts.size()]), limit);
}

} // namespace runtime
