#pragma once
// roommap publish: a map as one web page that plays it.

#include <optional>
#include <string>

namespace roommap {

// Reads the map ("-" for standard input) as it writes the page, and the keywords
// of the keyword file (Controls.txt of the current folder when none is named)
// as the game reads them, and replaces pageFile with the page. Throws
// runtime::Error as the page maker does.
int Publish(const std::string& mapFile, const std::string& pageFile, const std::optional<std::string>& controlsFile,
            const std::optional<std::string>& title);

} // namespace roommap
