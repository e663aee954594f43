/*
 * Converts between a map of names and values and its text form, leaving all file access to
 * ReadSmallFile and WriteSmallFile.
 */
#include "runtime/settings_file.h"

#include "runtime/user_folders.h"

#include <string_view>

namespace runtime {

Settings ReadSettings(const std::string& fileName)
{
    Settings settings;
    std::optional<std::string> text = ReadSmallFile(fileName);
    if (!text)
        return settings;
    std::string_view rest = *text;
    while (!rest.empty()) {
        std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        // A last line without a line break has end equal to rest's size, so the step past the
        // break is capped there.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Only the first '=' splits, so "a=b=c" gives "a" the value "b=c"; a repeated name keeps
        // its last value.
        std::size_t equals = line.find('=');
        if (equals != std::string_view::npos)
            settings[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
    }
    return settings;
}

void WriteSettings(const std::string& fileName, const Settings& settings)
{
    std::string text;
    for (const auto& [name, value] : settings) {
        if (name.find_first_of("=\n") != std::string::npos || value.find('\n') != std::string::npos)
            continue;
        text += name + "=" + value + "\n";
    }
    WriteSmallFile(fileName, text);
}

} // namespace runtime
