#pragma once
// roommap publish: a map as one web page that plays it with the game's own core.

#include <optional>
#include <string>
#include <vector>

namespace roommap {

struct PageSources {
    std::string Map;      // the room map file's bytes, as they are
    std::string Controls; // the keyword file's bytes, as they are
    std::string Title;    // UTF-8
};

// The folders where the web player may be, in the order they are tried: the
// installed one beside this program's prefix, then the build's own.
std::vector<std::string> PlayerFolders();

// The self-contained page: the player, its page, and the map and keywords
// embedded. Throws runtime::Error when the title is not UTF-8, and InOutError
// when the player cannot be found or read.
std::string MakePage(const PageSources& sources, const std::vector<std::string>& playerFolders);

// Reads the map and the keyword file (Controls.txt of the current folder when
// none is named) and replaces pageFile with the page, only when all of it was written.
int Publish(const std::string& mapFile, const std::string& pageFile, const std::optional<std::string>& controlsFile,
            const std::optional<std::string>& title);

} // namespace roommap
