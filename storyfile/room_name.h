#pragma once
// A room's name, for an interpreter's status line, heading and automapper: the
// first words of its description.

#include <cstddef>
#include <string_view>

namespace storyfile {

inline constexpr std::size_t LongestName = 40;

// A description in the three parts that together are all of it, the name in the
// middle: the blanks before it, the first words of the first line, and the rest.
// The name runs to the end of the first sentence (its full stop, question or
// exclamation mark left to the rest) when that comes within LongestName
// characters, else it is the whole words that fit in LongestName (a first word
// longer than that is cut inside). It is empty when the first line holds no word
// within its first LongestName characters.
struct DescriptionParts {
    std::string_view Lead;
    std::string_view Name;
    std::string_view Rest;
};

DescriptionParts SplitDescription(std::string_view description);

} // namespace storyfile
