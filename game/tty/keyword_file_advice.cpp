/*
 * Builds the advice from two checks: whether the keyword file is missing, and whether a sample
 * exists to copy.
 */
#include "game/tty/keyword_file_advice.h"

#include "runtime/errors.h"

#include <filesystem>

namespace game::tty {

namespace {

bool Missing(const std::string& file)
{
    // With an error code the check does not throw, and a failure other than a missing file does
    // not count as missing. A link is not followed, so a dangling one counts as present.
    std::error_code error;
    return std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found;
}

} // namespace

std::optional<std::string> MissingKeywordFileAdvice(const std::string& controlsFile, const std::string& sampleFile)
{
    if (!Missing(controlsFile))
        return std::nullopt;
    // Made a full path first, since a bare file name has no parent folder to show.
    std::string target = runtime::FullPath(controlsFile);
    std::string folder = std::filesystem::path(target).parent_path().string();
    std::string advice = "quorrin-tty: there is no " + controlsFile + " in " + folder
        + ", so the game knows no command words. ";
    if (!Missing(sampleFile))
        advice += "Copy the sample one there (cp '" + runtime::FullPath(sampleFile) + "' '" + target + "')";
    else
        advice += "Write one there: eight command words in capitals, one a line (help, quit, look, go, west, "
                  "east, north, south), as maps/Controls.txt in the game's source has them";
    return advice + ", then type \\controls and \\new.";
}

} // namespace game::tty
