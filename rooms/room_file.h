#pragma once
// The room map file: an 8-byte room count, then per room a 4-byte description
// length, the description bytes and the four 8-byte exits (North, West, South,
// East), all little-endian. The k-th room record is room k.

#include "rooms/room.h"
#include "runtime/block_input.h"
#include "runtime/block_output.h"
#include "runtime/file_system.h"

#include <cstdint>
#include <string>

namespace rooms {

// Which program reads: the editor makes the last room read current; the game
// leaves CurrentRoom to its start-up and New Game.
enum class RoomReader { Editor, Game };

// Where a read stopped early.
enum class ShortField { None, Header, Length, Description, Exits };

// What one read found, beyond the result value.
struct ReadReport {
    std::int32_t Result = -1;        // the room count read (0 for an empty map), or -1
    std::int64_t Header = 0;         // the file's room count, all 64 bits (0 when the header was short)
    std::int64_t RoomsRead = 0;      // rooms read completely and linked
    ShortField EndedIn = ShortField::None;
    std::int64_t EndedInRoom = 0;    // the room whose field ended early
    std::int32_t EndedLength = 0;    // that room's description length, once read (it may be negative)
};

// Reads a map from input into list, its nodes and descriptions in a store of
// their own. Afterwards the list holds the rooms read and RoomCount counts them;
// a list that the read replaced is released, its store with it:
//  - all rooms read: the list is exactly the file's rooms; the result is their count;
//  - a count of 0: the list becomes empty; the result is 0;
//  - a header shorter than 8 bytes, or a negative count: nothing changes; the result is -1;
//  - a field of room k short (a length that is negative or runs past the end of
//    the data included): rooms 1 to k - 1 replace the list when k >= 2, and the
//    list stays as it was for k = 1; the result is -1.
// The editor's CurrentRoom becomes the last room read, or none when none was read.
// Throws InOutError when the system fails a read; the rooms read before it stay, as above.
ReadReport ReadRoomsReport(runtime::BlockInput& input, RoomList& list, RoomReader reader);
std::int32_t ReadRooms(runtime::BlockInput& input, RoomList& list, RoomReader reader);

// Opens the named file, reads it with ReadRooms and closes it.
// Throws InOutError when the file cannot be opened or read.
std::int32_t LoadRooms(const std::string& fileName, RoomList& list, RoomReader reader);
ReadReport LoadRoomsReport(const std::string& fileName, RoomList& list, RoomReader reader,
    const runtime::FileSystem& files = runtime::SystemFiles());

// The longest description a map file can hold: its length field is signed 32-bit.
inline constexpr std::size_t MaxDescriptionLength = 0x7FFFFFFF;

// Writes the room count and every room of the list. The header is the number of
// rooms in the list. Returns that count, or -1 for an empty list (the header
// alone is written), a short write (writing stops at once) or a description
// longer than MaxDescriptionLength (writing stops before it).
std::int32_t WriteRooms(runtime::BlockOutput& output, const RoomList& list);

// Writes the list to the named file, atomically: the file is replaced only when
// every byte was written (also for an empty list, whose file is the header alone).
// After -1 for a short write, or an InOutError, the old file is untouched.
// Throws InOutError when the file cannot be created or written, and before
// anything is written when a description is longer than MaxDescriptionLength.
std::int32_t SaveRooms(const std::string& fileName, const RoomList& list,
    const runtime::FileSystem& files = runtime::SystemFiles());

} // namespace rooms
