#pragma once
// The floor the map verbs are measured against: what a small C program does
// with a map and nothing more, in plain arrays and system calls, its large
// buffers in huge pages as the project's are (runtime::AllocateBlock). Reading:
// the file into one buffer with read(2), then one pass over it that puts every
// room's exits and the place of its description into arrays. Building: the
// JSON that dump writes read the same way and parsed in one pass into the map
// file's bytes (descriptions decoded once, into the code page), written and
// synced as a save is; its file is byte for byte what roommap build writes.

#include <cstddef>
#include <cstdint>

namespace bench {

struct FloorMap {
    char* Bytes = nullptr;              // the whole file
    std::size_t Size = 0;
    std::size_t Capacity = 0;           // rooms the arrays have room for
    std::int64_t Rooms = 0;
    std::int64_t* Exits = nullptr;      // four a room, in the file's order
    std::size_t* Descriptions = nullptr; // where each room's description starts in Bytes
    std::uint32_t* Lengths = nullptr;   // and how long it is
};

// The rooms read, or -1 for a file that cannot be read or ends early; map is
// filled either way and given back with FloorFree.
std::int64_t FloorRead(const char* fileName, FloorMap& map);
void FloorFree(FloorMap& map);

// Writes mapFile from the JSON of jsonFile; false for a file that cannot be
// read or written, or JSON that is no map or holds what the code page lacks.
bool FloorBuild(const char* jsonFile, const char* mapFile);

} // namespace bench
