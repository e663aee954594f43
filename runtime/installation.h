#pragma once
// What the programs of this system find by their own place: the map the game
// plays, the shipped keyword file and the web player. An installed program finds
// them under the install prefix that holds it; a program run from a build folder
// finds them in that build, named by the link "build-tree" that the build puts
// beside it. So no program holds the folder it was built in, and the build folder
// serves only the programs run from it.

#include <optional>
#include <string>

namespace runtime {

struct Installation {
    std::string GameMap;        // the map the game of this installation plays
    std::string SampleControls; // the shipped keyword file
    std::string WebPlayer;      // the web player's folder, which a source install may lack
    bool FromBuild = false;     // a build folder's, not installed
};

// The installation of the programs in programFolder (an absolute path): nothing
// when the folder is neither one that the install puts programs in nor a build's.
std::optional<Installation> InstallationOf(const std::string& programFolder);

// The installation of the running program.
std::optional<Installation> OwnInstallation();

} // namespace runtime
