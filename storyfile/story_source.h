#pragma once
// The Inform 6 source of a story that plays a maze as the game does, in an
// interpreter's own way: room 1 first, each room's description exactly and then
// the game's exits line, the four directions as interpreters take them and as
// the map's keywords name them, the game's refusals, help and final room, and a
// won ending with the interpreter's restart, restore or quit question. Saving,
// restoring, undo and transcripts are the interpreter's own.

#include "game/core/controls.h"
#include "rooms/room.h"
#include "runtime/block_output.h"

#include <cstdint>
#include <string>

namespace storyfile {

struct StoryDetails {
    std::string Title;  // UTF-8, the banner's first line
    std::string Author; // UTF-8; empty: the banner names nobody
    std::string Serial; // the six digits YYMMDD
};

// Every story is the first release of its maze: a map counts no releases.
inline constexpr int StoryRelease = 1;

// The least that a map's stories take, whatever else the compiler adds.
struct StoryMeasure {
    std::int64_t Rooms = 0;
    std::uint64_t TextBytes = 0; // the descriptions' text alone
};
StoryMeasure MeasureStory(const rooms::RoomList& map);

// Writes the source to output (outputName for its messages). Throws
// runtime::Error when the map has no rooms or the title or author is not UTF-8,
// and InOutError when the output takes fewer bytes than given.
void WriteStorySource(const rooms::RoomList& map, const game::TKontrole& keywords, const StoryDetails& details,
                      runtime::BlockOutput& output, const std::string& outputName);

} // namespace storyfile
