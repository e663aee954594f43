#pragma once
// The three-way merge of two maps that came from one: both sides' edits, found
// as the diff finds them, applied to BASE in BASE's numbers. Deletions from
// either side, each side's changes of other rooms or other fields of one room,
// and both sides' appended rooms (OURS' first) are all taken; the same change
// on both sides is one change; exits into deleted rooms become 0 as Brisi
// makes them, and every exit is renumbered once, at the end. A conflict (a field
// changed differently on both sides, or a room changed on one side and
// deleted on the other) keeps OURS' value.

#include "mapdiff/change_count.h"
#include "mapdiff/rooms_by_number.h"
#include "rooms/room.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mapdiff {

struct MergeConflict {
    std::int64_t BaseRoom = 0;
    std::int64_t OursRoom = 0;   // 0 when OURS deleted it
    std::int64_t TheirsRoom = 0; // 0 when THEIRS deleted it
    // The field changed differently on both sides; nothing when one deleted the room.
    std::optional<Field> Changed;
    // In BASE's and OURS' numbers, e.g. `conflict: room 5 (ours 4) north: ours 3 (ours 2), theirs 6 (ours 5); ours kept`.
    std::string Text;
};

struct MergeResult {
    rooms::RoomList Merged;
    std::vector<MergeConflict> Conflicts; // in BASE's room order
    bool OursDerived = true;              // false: that side was merged room by room
    bool TheirsDerived = true;
};

MergeResult MergeMaps(const RoomsByNumber& base, const RoomsByNumber& ours, const RoomsByNumber& theirs);

} // namespace mapdiff
