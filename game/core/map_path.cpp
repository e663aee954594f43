#include "game/core/map_path.h"

#include "runtime/utf8.h"

#include <string_view>

namespace game {

namespace {

// Moves position past one character of a file name; a byte that is not
// well-formed UTF-8 is a character of its own.
void SkipCharacter(std::string_view name, std::size_t& position)
{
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
    for (std::size_t character = 0; character + FolderNameAndSeparator < characters; ++character)
        SkipCharacter(directory, kept);
    directory.resize(kept);
    return directory + "Fajl/Sobe";
}

} // namespace game
