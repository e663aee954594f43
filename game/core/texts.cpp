/*
 * Fills a pattern in one pass from left to right, so that inserted values are not scanned again.
 */
#include "game/core/texts.h"

namespace game::texts {

std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string line;
    line.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A blank without a value stays as it is written: with two values, %3 comes out as %3.
            if (index < values.size()) {
                line += *(values.begin() + index);
                ++i;
                continue;
            }
        }
        line += c;
    }
    return line;
}

} // namespace game::texts
