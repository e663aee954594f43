#pragma once
// roommap publish: a map as one web page that plays it.

#include "runtime/installation.h"

#include <optional>
#include <string>

namespace roommap {

struct PageKeywords {
    std::string File;
    std::string Note; // which file was taken, when none was named: a line for standard error
};

// The keyword file a page is made with: the one named, else the one the
// installed game plays with (the player's folder's), else the sample of
// roommap's installation. Throws InOutError when there is none to take, or the
// player's is in a folder that others may write.
PageKeywords PageKeywordFile(const std::optional<std::string>& named,
                             const std::optional<runtime::Installation>& installation);

// Reads the map ("-" for standard input) as it writes the page, and the keywords
// of the keyword file as the game reads them, and replaces pageFile with the
// page. Throws runtime::Error as the page maker does.
int Publish(const std::string& mapFile, const std::string& pageFile, const std::string& controlsFile,
            const std::optional<std::string>& title);

} // namespace roommap
