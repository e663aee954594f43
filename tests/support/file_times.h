#pragma once
// Moments that tests name: a time of the local calendar, and a file made to
// have been modified at one, so that what is said of a file's time is known.

#include <chrono>
#include <string>

namespace test_support {

std::chrono::system_clock::time_point LocalTimeOf(int year, int month, int day, int hour, int minute, int second);

// Sets the file's modification (and access) time, links followed; false when it cannot.
bool SetModifiedAt(const std::string& fileName, std::chrono::system_clock::time_point when);

} // namespace test_support
