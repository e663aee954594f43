#pragma once
// Finding the explanation of NEW as edits of OLD with the fewest changes.
//
// The rooms NEW kept are OLD's in order, so an explanation is a path that
// deletes rooms of OLD and keeps the others as NEW's first rooms; NEW's rooms
// after them were appended. Whether a kept room's exit changed depends on every
// deletion (it is compared once renumbered), so the search aligns the two maps
// in a band of deletions (time linear in the rooms for each width of band):
// first with a relaxed comparison of the exits that never counts more changes
// than there are, which gives a bound no explanation goes below, then again
// and again with the exits renumbered as the best explanation so far says.
// Where more rooms were deleted in one place than the band holds, the rooms
// whose description is their own in both maps guide a band that follows the
// deletions. A small OLD is also searched through every explanation, so its
// answer is exact.

#include "mapdiff/explanation.h"
#include "mapdiff/rooms_by_number.h"

#include <cstdint>

namespace mapdiff {

struct FoundExplanation {
    Explanation Explained;
    std::int64_t Changes = 0;
    // No explanation takes fewer changes; equal to Changes when the search proved
    // its explanation one of the fewest.
    std::int64_t FewestPossible = 0;
    // Another explanation with as few changes was found.
    bool AnotherAsFew = false;
};

FoundExplanation FindExplanation(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms);

} // namespace mapdiff
