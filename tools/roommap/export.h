#pragma once
// roommap export: a map as a story that interactive-fiction interpreters play.

#include "storyfile/story_export.h"

#include <optional>
#include <ostream>
#include <string>

namespace roommap {

struct StoryOptions {
    std::optional<std::string> Controls; // the keyword file; Controls.txt of the current folder
    std::optional<std::string> Title;    // UTF-8; Quorrin
    std::optional<std::string> Author;   // UTF-8; none
};

// Replaces storyFile with the story of the map ("-" for standard input) in the
// format. For .z5 and .z8 Inform 6 is looked for before anything is read. A map
// the game cannot play is told on err with the result 1. Throws runtime::Error
// as storyfile::StoryExport does.
int Export(const std::string& mapFile, const std::string& storyFile, storyfile::StoryFormat format,
           const StoryOptions& options, std::ostream& err);

} // namespace roommap
