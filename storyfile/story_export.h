#pragma once
// A map saved as a story: the Inform 6 source alone, or the Z-machine story that
// Inform 6 compiles from it, put in place as every file of the system is.

#include "game/core/controls.h"
#include "rooms/room.h"
#include "runtime/errors.h"
#include "runtime/file_system.h"
#include "storyfile/inform_compiler.h"
#include "storyfile/story_source.h"

#include <cstdint>
#include <optional>
#include <string>

namespace storyfile {

enum class StoryFormat { Source, Z5, Z8 };

// The format that a file name's extension asks for: .inf, .z5 or .z8; nothing
// for any other.
std::optional<StoryFormat> FormatOf(const std::string& fileName);

// What a story of each version can hold, in bytes.
inline constexpr std::uint64_t Z5Limit = 256 * 1024;
inline constexpr std::uint64_t Z8Limit = 512 * 1024;
// The rooms a story can number: its exits are 16-bit numbers.
inline constexpr std::int64_t MostRooms = 32766;

// A map that a story of the version asked for cannot hold.
class StoryTooLarge : public runtime::Error {
public:
    using runtime::Error::Error;
};

class StoryExport {
public:
    // For .z5 and .z8, finds Inform 6 at once (FindInform), so that without it
    // nothing is read or written; throws as FindInform does.
    explicit StoryExport(StoryFormat format);
    // With the compiler given, for .z5 and .z8.
    StoryExport(StoryFormat format, InformTools tools);

    // How the messages name the way to a web page that plays a map of any size.
    std::string WebPage = "roommap publish";

    // Replaces storyFile with the story of the map, only when all of it was
    // written; on any failure the old file stays as it was. Throws StoryTooLarge
    // (naming the size, what the version holds and whether a .z8 would hold it),
    // and runtime::Error as the source, the compiler and the files do.
    void Save(const rooms::RoomList& map, const game::TKontrole& keywords, const StoryDetails& details,
              const std::string& storyFile, const runtime::FileSystem& files = runtime::SystemFiles()) const;

private:
    StoryFormat format_;
    std::optional<InformTools> tools_; // for .z5 and .z8
};

} // namespace storyfile
