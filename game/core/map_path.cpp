#include "game/core/game.h"

namespace game {

std::string MapPathFor(const std::string& executablePath)
{
    constexpr std::size_t FolderNameAndSeparator = 5;
    std::size_t lastSlash = executablePath.rfind('/');
    std::string directory = lastSlash == std::string::npos ? std::string() : executablePath.substr(0, lastSlash + 1);
    directory.resize(directory.size() > FolderNameAndSeparator ? directory.size() - FolderNameAndSeparator : 0);
    return directory + "Fajl/Sobe";
}

} // namespace game
