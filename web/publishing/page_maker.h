#pragma once
// A map as one web page that plays it with the game's own core: the web player,
// its page, the map's bytes and the keywords, all in one HTML file.

#include <string>
#include <vector>

namespace web::publishing {

struct PageSources {
    std::string Map;      // the room map file's bytes, as they are
    std::string Controls; // the keyword file's bytes, as they are
    std::string Title;    // UTF-8
};

// The folder of the web player for the running program: where the install puts
// it, or for a program run from a build folder where that build's web preset
// built it; none when the program is in neither place.
std::vector<std::string> PlayerFolders();

// The self-contained page. Throws runtime::Error when the title is not UTF-8,
// and InOutError when the player cannot be found or read.
std::string MakePage(const PageSources& sources, const std::vector<std::string>& playerFolders);

// Replaces pageFile with the page made with the player of PlayerFolders(), only
// when all of it was written. Throws as MakePage does, and InOutError when the
// file cannot be written; the old file then stays as it was.
void SavePage(const std::string& pageFile, const PageSources& sources);

} // namespace web::publishing
