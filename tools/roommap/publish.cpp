/*
 * Makes a web page from a map and a keyword file. PageKeywordFile settles which keyword file to
 * take and words a note about the choice; Publish opens the map, reads the keywords and hands both
 * to the page maker.
 */
#include "tools/roommap/publish.h"

#include "game/core/player_keywords.h"
#include "publishing/page_maker.h"
#include "runtime/errors.h"
#include "runtime/user_folders.h"
#include "tools/roommap/verbs.h"

#include <filesystem>

namespace roommap {

PageKeywords PageKeywordFile(const std::optional<std::string>& named,
                             const std::optional<runtime::Installation>& installation)
{
    // A named file is taken as it stands, with no note and no look at the player's folder.
    if (named)
        return {*named, ""};
    const std::string playerFile = game::PlayerKeywordFile();
    const std::optional<game::KeywordFileChoice> chosen = game::GameKeywordFile(playerFile, installation);
    if (!chosen)
        throw runtime::InOutError("no keyword file: " + ShownName(playerFile)
                                  + " is not there and no sample was installed with roommap; name one with --controls");
    // The sample returns here, so the folder check below concerns only the player's own file.
    if (chosen->Sample)
        return {chosen->File, "roommap: the keywords are those of the shipped sample " + ShownName(chosen->File)
                                  + ", since " + ShownName(playerFile) + " is not there (--controls names another)\n"};
    // Keywords another user could plant are none of the player's.
    runtime::RefuseSharedFolders(std::filesystem::path(playerFile).parent_path().string());
    return {playerFile, "roommap: the keywords are those of " + ShownName(playerFile)
                            + ", which the installed game plays with (--controls names another)\n"};
}

int Publish(const std::string& mapFile, const std::string& pageFile, const std::string& controlsFile,
            const std::optional<std::string>& title)
{
    // Opened before the keywords are read, so when both files are unreadable the map is the one
    // reported.
    const std::unique_ptr<runtime::InputFile> map = OpenInput(mapFile);
    // The page holds the keywords as the game reads them, never more of the file than that.
    publishing::SavePage(pageFile, {*map, game::ControlsFileBytes(ReadKeywordFile(controlsFile)),
                                         title.value_or("Quorrin")});
    // The page maker reads the map while it writes, so the map must stay open until SavePage has
    // returned.
    map->Close();
    return 0;
}

} // namespace roommap
