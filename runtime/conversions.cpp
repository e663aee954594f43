/*
 * Converts integers to decimal text and back, accepting text only when the whole of it is used up.
 */
#include "runtime/conversions.h"

#include "runtime/errors.h"

#include <charconv>

namespace runtime {

std::string IntToStr(std::int64_t value)
{
    return std::to_string(value);
}

std::int32_t StrToInt(const std::string& text)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a minus but no plus. A plus before a minus is left in place, so "+-5" fails
    // instead of giving -5.
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-')
        ++first;
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last)
        throw ConvertError(text);
    return value;
}

} // namespace runtime
