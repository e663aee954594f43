#pragma once
// A map as one web page that plays it with the game's own core: the web player,
// its page, the map's bytes and the keywords, all in one HTML file, written as
// it is made, the map a piece at a time, so that making it takes little memory
// beyond the player's parts whatever the map's size.

#include "runtime/block_input.h"
#include "runtime/block_output.h"

#include <string>
#include <vector>

namespace publishing {

struct PageSources {
    runtime::BlockInput& Map; // the room map file's bytes, as they are, read to their end
    std::string Controls;     // the keyword file's bytes
    std::string Title;        // UTF-8
};

// The folder of the web player for the running program: where the install puts
// it, or for a program run from a build folder where that build's web preset
// built it; none when the program is in neither place.
std::vector<std::string> PlayerFolders();

// Writes the self-contained page to out (pageName in its errors). Throws
// runtime::Error when the title is not UTF-8 (before anything is read or
// written), and InOutError when the player cannot be found or read, or the map
// read or out written.
void WritePage(runtime::BlockOutput& out, const std::string& pageName, const PageSources& sources,
               const std::vector<std::string>& playerFolders);

// Replaces pageFile with the page made with the player of PlayerFolders(), only
// when all of it was written. Throws as WritePage does; the old file then stays
// as it was.
void SavePage(const std::string& pageFile, const PageSources& sources);

} // namespace publishing
