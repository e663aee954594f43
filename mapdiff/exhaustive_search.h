#pragma once
// Every explanation of NEW as edits of a small OLD, searched depth first with
// the changes counted exactly as the search goes and branches cut where they
// cannot end within the best so far: the fewest changes for certain, and
// whether more than one explanation takes them.

#include "mapdiff/explanation.h"
#include "mapdiff/rooms_by_number.h"

#include <cstdint>
#include <optional>

namespace mapdiff {

struct ExhaustiveResult {
    Explanation Explained; // of the fewest, the one that keeps the earliest rooms
    std::int64_t Changes = 0;
    bool AnotherAsFew = false;
};

// The rooms of OLD up to which the search is tried.
inline constexpr std::int64_t ExhaustiveRoomLimit = 48;

// Searches the explanations that take at most upperBound changes (one does);
// nothing when OLD has more than ExhaustiveRoomLimit rooms or the search would
// go beyond its budget of steps.
std::optional<ExhaustiveResult> SearchEveryExplanation(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms,
                                                       std::int64_t upperBound);

} // namespace mapdiff
