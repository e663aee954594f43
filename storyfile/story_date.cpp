/*
 * Chooses a story's time from three sources in order of precedence and turns a time into a
 * six-digit date.
 */
#include "storyfile/story_date.h"

#include "runtime/errors.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace storyfile {

std::time_t StoryTime(const char* sourceDateEpoch, std::optional<std::time_t> mapChanged, std::time_t now)
{
    if (sourceDateEpoch) {
        const char* end = sourceDateEpoch + std::strlen(sourceDateEpoch);
        long long seconds = 0;
        const auto [stop, error] = std::from_chars(sourceDateEpoch, end, seconds);
        // The number must reach the end of the value, so "12x" is refused, as are an empty value,
        // a negative one and one too large for long long.
        if (error != std::errc() || stop != end || seconds < 0)
            throw runtime::Error("SOURCE_DATE_EPOCH is not a number of seconds since 1970: \""
                                 + std::string(sourceDateEpoch) + "\"");
        return static_cast<std::time_t>(seconds);
    }
    return mapChanged.value_or(now);
}

std::time_t StoryTime(std::optional<std::time_t> mapChanged)
{
    return StoryTime(std::getenv("SOURCE_DATE_EPOCH"), mapChanged, std::time(nullptr));
}

std::string SerialNumber(std::time_t when)
{
    std::tm day{};
    if (!::gmtime_r(&when, &day))
        throw runtime::Error("the story's date is out of range");
    char digits[40];
    // tm_year counts from 1900 and tm_mon from 0: 124, 0 and 5 give 240105.
    std::snprintf(digits, sizeof digits, "%02d%02d%02d", day.tm_year % 100, day.tm_mon + 1, day.tm_mday);
    return digits;
}

} // namespace storyfile
