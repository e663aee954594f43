#pragma once
// A map diff as lines of text (UTF-8), each with the rooms it is about, as
// roommap diff prints them and the editor lists them:
//   delete room 2
//   room 5 description: "A hall." → "A long hall."
//   room 7 north: 3 → 4
//   add room 15 (new 14): "A cellar.", north 3, west 0, south 0, east 0
// Rooms and exits are in OLD's numbers, the appended rooms numbered on from
// OLD's last; NEW's number of an appended room follows it. Room by room, a
// room that differs is one line, "room 3: OLD'S ROOM → NEW'S ROOM". Notes come
// first, and a summary that counts the changes last.

#include "mapdiff/map_diff.h"
#include "mapdiff/rooms_by_number.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mapdiff {

struct DiffLine {
    std::string Text;
    std::int64_t OldRoom = 0; // the room of OLD it is about, 0 for none
    std::int64_t NewRoom = 0; // the room of NEW, 0 for none (a room deleted, a note)
};

struct DiffNames {
    std::string Old; // the maps as the notes name them
    std::string New;
    // Descriptions are shown up to so many characters, then "…"; 0 shows them whole.
    std::size_t DescriptionLimit = 0;
};

// Hands each line to take, in order; nothing for equal maps.
void ForEachDiffLine(const MapDiff& diff, const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms,
                     const DiffNames& names, const std::function<void(const DiffLine&)>& take);

std::vector<DiffLine> DiffLines(const MapDiff& diff, const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms,
                                const DiffNames& names);

// A description as the lines quote it: a JSON string literal, perhaps cut short.
std::string QuotedDescription(std::string_view ansi, std::size_t limit);

// "1 change", "3 changes".
std::string ChangesText(std::int64_t changes);

} // namespace mapdiff
