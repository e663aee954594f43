#include "game/core/player_keywords.h"

#include "runtime/user_folders.h"

#include <filesystem>
#include <system_error>

namespace game {

std::string PlayerKeywordFile()
{
    // The folder the launcher runs the installed game in.
    return runtime::DataFolder("quorrin") + "/Controls.txt";
}

std::optional<KeywordFileChoice> GameKeywordFile(const std::string& playerFile,
                                                 const std::optional<runtime::Installation>& installation)
{
    // A file that is there but cannot be read is the player's still: reading it says why.
    std::error_code error;
    if (std::filesystem::symlink_status(playerFile, error).type() != std::filesystem::file_type::not_found)
        return KeywordFileChoice{playerFile, false};
    if (!installation)
        return std::nullopt;
    return KeywordFileChoice{installation->SampleControls, true};
}

} // namespace game
