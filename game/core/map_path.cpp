/*
 * Derives file paths from the running program's path as plain text, without checking that the
 * files exist. RunningProgramPath supplies the path, MapPathFor cuts it down and adds the map's
 * name, and SampleKeywordFileFor swaps that name for another. GameFilesHelp chains the first two
 * for its message.
 */
#include "game/core/map_path.h"

#include "runtime/errors.h"
#include "runtime/utf8.h"

#include <climits>
#include <string_view>
#include <unistd.h>

namespace game {

namespace {

// Moves position past one character of a file name; a byte that is not
// well-formed UTF-8 is a character of its own.
void SkipCharacter(std::string_view name, std::size_t& position)
{
    // Without this step the counting loop in MapPathFor would never get past a malformed byte.
    if (!runtime::DecodeUtf8(name, position))
        ++position;
}

} // namespace

std::string MapPathFor(const std::string& executablePath)
{
    constexpr std::size_t FolderNameAndSeparator = 5;
    std::size_t lastSlash = executablePath.rfind('/');
    std::string directory = lastSlash == std::string::npos ? std::string() : executablePath.substr(0, lastSlash + 1);
    std::size_t characters = 0;
    for (std::size_t position = 0; position < directory.size(); SkipCharacter(directory, position))
        ++characters;
    std::size_t kept = 0;
    // For /a/game/prog the directory /a/game/ has 8 characters, so 3 are kept and the result is
    // /a/Fajl/Sobe. A directory of five characters or fewer keeps nothing; adding on the left
    // avoids an unsigned subtraction below zero.
    for (std::size_t character = 0; character + FolderNameAndSeparator < characters; ++character)
        SkipCharacter(directory, kept);
    directory.resize(kept);
    return directory + "Fajl/Sobe";
}

std::string SampleKeywordFileFor(const std::string& executablePath)
{
    std::string map = MapPathFor(executablePath);
    return map.substr(0, map.size() - std::string_view("Fajl/Sobe").size()) + "Controls.txt";
}

std::string RunningProgramPath(const char* argv0)
{
    char buffer[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // A length that fills the buffer may mean a cut path, so it is not used.
    if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(length));
    return runtime::FullPath(argv0 ? argv0 : "");
}

std::string GameFilesHelp(const char* argv0)
{
    return "The maze is " + runtime::FullPath(MapPathFor(RunningProgramPath(argv0)))
        + "\n(Fajl/Sobe beside the folder that holds the program). The eight command words\n"
          "come from Controls.txt in the folder the program starts in; the installed\n"
          "commands start it in the player's own folder $XDG_DATA_HOME/quorrin\n"
          "(~/.local/share/quorrin), with a copy of the shipped Controls.txt made when\n"
          "there is none.\n";
}

} // namespace game
