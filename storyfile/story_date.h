#pragma once
// The date a story carries as its serial number: the map's own, so that two
// exports of one map are the same bytes.

#include <ctime>
#include <optional>
#include <string>

namespace storyfile {

// The time of the story: SOURCE_DATE_EPOCH when it is set (sourceDateEpoch, as
// the environment holds it; nullptr when it is not), else the map file's last
// change, else now (a map without a file of its own). Throws runtime::Error when
// SOURCE_DATE_EPOCH is not a whole number of seconds.
std::time_t StoryTime(const char* sourceDateEpoch, std::optional<std::time_t> mapChanged, std::time_t now);

// The same with the environment's SOURCE_DATE_EPOCH and the clock.
std::time_t StoryTime(std::optional<std::time_t> mapChanged);

// The six digits YYMMDD of the day in UTC, as a story's serial number.
std::string SerialNumber(std::time_t when);

} // namespace storyfile
