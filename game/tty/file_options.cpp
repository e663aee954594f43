/*
 * Matches one argument against a table that pairs each option name with the field it fills. The
 * result tells three cases apart: not one of these options, taken, or taken with an error.
 */
#include "game/tty/file_options.h"

#include "game/core/texts.h"

#include <array>
#include <string_view>
#include <utility>

namespace game::tty {

TakenOption TakeFileOption(int argc, char** argv, int& i, FileOptions& options)
{
    const std::array<std::pair<std::string_view, std::optional<std::string>*>, 2> known{{
        {"--transcript", &options.Transcript},
        {"--restore", &options.Restore},
    }};
    const std::string_view argument = argv[i];
    for (const auto& [name, field] : known) {
        std::optional<std::string> file;
        if (argument == name) {
            // The next argument is the file whatever it looks like, even when it begins with a
            // dash.
            if (i + 1 < argc)
                file = argv[++i];
        } else if (argument.starts_with(name) && argument.substr(name.size()).starts_with('=')) {
            // For --restore=a.sav the name has 9 characters, so the file starts at index 10:
            // a.sav.
            file = std::string(argument.substr(name.size() + 1));
        } else {
            continue;
        }
        if (!file || file->empty())
            return {true, texts::Filled("%1 needs a file name: %1 FILE", {name})};
        if (*field)
            return {true, texts::Filled("%1 can be given only once", {name})};
        *field = std::move(file);
        return {true, {}};
    }
    return {};
}

} // namespace game::tty
