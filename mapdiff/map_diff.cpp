/*
 * Searches for the edits that turn OLD into NEW, then checks that enough kept rooms can still be
 * recognized before it trusts the result. If too few can, DiffRoomByRoom replaces it with a
 * positional comparison of the same two maps.
 */
#include "mapdiff/map_diff.h"

#include "mapdiff/explanation_search.h"

#include <algorithm>
#include <utility>

namespace mapdiff {

MapDiff DiffMaps(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms)
{
    FoundExplanation found = FindExplanation(oldRooms, newRooms);
    MapDiff diff{std::move(found.Explained), {}, found.Changes, found.FewestPossible, found.AnotherAsFew};
    diff.Changed = ChangedRooms(oldRooms, newRooms, diff.Explained);
    constexpr FieldSet Exits = Bit(Field::North) | Bit(Field::West) | Bit(Field::South) | Bit(Field::East);
    // A kept room with a new description and at least one changed exit has nothing left to know it
    // by.
    const auto unrecognized = std::count_if(diff.Changed.begin(), diff.Changed.end(), [](const ChangedRoom& room) {
        return (room.Fields & Bit(Field::Description)) && (room.Fields & Exits);
    });
    const std::int64_t recognized = diff.Explained.Kept() - unrecognized;
    // With 5 rooms kept and 3 unrecognized, 2 * 2 < 5 sends the maps to the positional comparison;
    // with 4 kept and 2 unrecognized, 4 < 4 fails and the explanation stands.
    if (oldRooms.Count() > 0 && newRooms.Count() > 0 && (recognized == 0 || 2 * recognized < diff.Explained.Kept()))
        return DiffRoomByRoom(oldRooms, newRooms);
    return diff;
}

MapDiff DiffRoomByRoom(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms)
{
    MapDiff diff;
    diff.Explained = PositionalExplanation(oldRooms.Count(), newRooms.Count());
    diff.Changed = ChangedRooms(oldRooms, newRooms, diff.Explained);
    diff.Changes = diff.Explained.Deleted() + diff.Explained.Appended + static_cast<std::int64_t>(diff.Changed.size());
    // The count belongs to this fixed pairing, without a search, so it serves as its own lower
    // bound.
    diff.FewestPossible = diff.Changes;
    return diff;
}

} // namespace mapdiff
