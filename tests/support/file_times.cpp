/*
 * Turns a date and time of the local calendar into a time point, and stamps a file with such a
 * point, cut to whole seconds.
 */
#include "tests/support/file_times.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace test_support {

std::chrono::system_clock::time_point LocalTimeOf(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value leaves mktime to work out whether summer time holds then.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

bool SetModifiedAt(const std::string& fileName, std::chrono::system_clock::time_point when)
{
    const timespec at{std::chrono::system_clock::to_time_t(when), 0};
    const timespec times[2] = {at, at};
    return ::utimensat(AT_FDCWD, fileName.c_str(), times, 0) == 0;
}

} // namespace test_support
