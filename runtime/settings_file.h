#pragma once
// A program's settings as a text file of "name=value" lines, read whole and
// replaced whole through AtomicFile.

#include <map>
#include <string>

namespace runtime {

using Settings = std::map<std::string, std::string>;

// The settings in the file; none when it does not exist. A line without '=' is
// skipped. Throws InOutError when the file cannot be read.
Settings ReadSettings(const std::string& fileName);

// Replaces the file, making its folder when missing. A name holding '=' or a line
// break, or a value holding a line break, is left out. Throws InOutError.
void WriteSettings(const std::string& fileName, const Settings& settings);

} // namespace runtime
