#pragma once
// roommap publish: a map as one web page that plays it.

#include "runtime/installation.h"

#include <optional>
#include <ostream>
#include <string>

namespace roommap {

struct PublishRequest {
    std::string MapFile; // "-" for standard input
    std::string PageFile;
    std::optional<std::string> ControlsFile;
    std::optional<std::string> Title;
};

// Reads the map and the keyword file and replaces the page file with the page.
// Without a keyword file named, it takes the one the installed game plays with
// (the player's folder's), else the sample of roommap's installation, and says
// on err which. Throws runtime::Error as the page maker does, and when there is
// no keyword file to take.
int Publish(const PublishRequest& request, const std::optional<runtime::Installation>& installation, std::ostream& err);

} // namespace roommap
