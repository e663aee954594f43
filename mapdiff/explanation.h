#pragma once
// One map explained as edits of another, the way the editor changes a map:
// rooms of OLD deleted (the rest renumbered, never reordered), the kept ones
// perhaps changed, and rooms appended after them. Which room of OLD each kept
// room of NEW is, in both directions.

#include <cstdint>
#include <vector>

namespace mapdiff {

struct Explanation {
    std::vector<std::int64_t> NewNumber; // per room of OLD (at number - 1): its number in NEW, 0 when deleted
    std::vector<std::int64_t> OldNumber; // per kept room of NEW (at number - 1): the room of OLD it is
    std::int64_t Appended = 0;           // the rooms of NEW after the kept ones
    // NEW is not taken for edits of OLD: room k of one is compared with room k of
    // the other, OLD's rooms beyond NEW's deleted.
    bool Positional = false;

    std::int64_t OldRooms() const { return static_cast<std::int64_t>(NewNumber.size()); }
    std::int64_t Kept() const { return static_cast<std::int64_t>(OldNumber.size()); }
    std::int64_t NewRooms() const { return Kept() + Appended; }
    std::int64_t Deleted() const { return OldRooms() - Kept(); }

    // An exit of OLD as NEW holds it when only the deletions touched it: 0 for a
    // deleted room, the kept room's new number, one lower for each deletion when
    // it names no room of OLD; exits of 0 and below as they are.
    std::int64_t Renumbered(std::int64_t oldExit) const;
    // An exit of NEW in OLD's numbers: a kept room's old number, and the appended
    // rooms (and numbers beyond them) numbered on from OLD's last room.
    std::int64_t InOldNumbers(std::int64_t newExit) const;
};

// number + offset (offset not negative), or the highest exit there is where
// that is beyond it: a number past the last room that only a crafted file
// holds, which names no room either way.
std::int64_t NumberedOn(std::int64_t number, std::int64_t offset);

// The explanation that deletes these rooms of OLD (numbers ascending, each
// once) and takes the rooms of NEW after the kept ones for appended.
Explanation ExplanationDeleting(std::int64_t oldRooms, std::int64_t newRooms, const std::vector<std::int64_t>& deleted);

// Room k of OLD kept as room k of NEW, as far as both have rooms.
Explanation PositionalExplanation(std::int64_t oldRooms, std::int64_t newRooms);

} // namespace mapdiff
