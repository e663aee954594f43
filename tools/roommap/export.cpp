/*
 * Turns a playable map, the keyword file and the chosen title and author into a story file, with a
 * serial number taken from the time the map file last changed.
 */
#include "tools/roommap/export.h"

#include "mapcheck/map_reading.h"
#include "storyfile/story_date.h"
#include "tools/roommap/verbs.h"

#include <ctime>

#include <sys/stat.h>

namespace roommap {

namespace {

// When the map file last changed, for the story's serial number; nothing for
// standard input.
std::optional<std::time_t> MapChanged(const std::string& mapFile)
{
    struct stat status {};
    // A failed stat does not stop the export; it gives nothing, just as standard input does.
    if (mapFile == mapcheck::StandardInputName || ::stat(mapFile.c_str(), &status) != 0)
        return std::nullopt;
    return status.st_mtime;
}

} // namespace

int Export(const std::string& mapFile, const std::string& storyFile, storyfile::StoryFormat format,
           const StoryOptions& options, std::ostream& err)
{
    // Made before the map is read, so that a failure here comes before standard input is used up.
    const storyfile::StoryExport story(format);
    const std::optional<mapcheck::LoadedMap> map = PlayableMap(mapFile, err);
    if (!map)
        return 1;
    const game::TKontrole keywords = Keywords(options.Controls.value_or("Controls.txt"));
    story.Save(map->Rooms, keywords,
               {.Title = options.Title.value_or("Quorrin"),
                .Author = options.Author.value_or(""),
                .Serial = storyfile::SerialNumber(storyfile::StoryTime(MapChanged(mapFile)))},
               storyFile);
    return 0;
}

} // namespace roommap
