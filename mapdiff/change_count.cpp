/*
 * Measures how much an explanation leaves to be changed by hand, by comparing each kept room of
 * NEW with the room of OLD it came from. One comparison yields a set of differing fields, which is
 * either listed per room or counted into a total.
 */
#include "mapdiff/change_count.h"

#include <bit>

namespace mapdiff {

int FieldCount(FieldSet fields)
{
    return std::popcount(static_cast<unsigned>(fields));
}

FieldSet ChangedFields(const RoomsByNumber& oldRooms, std::int64_t i, const RoomsByNumber& newRooms, std::int64_t j,
                       const Explanation& explanation)
{
    FieldSet fields = SameDescription(oldRooms, i, newRooms, j) ? 0 : Bit(Field::Description);
    const rooms::RoomExits before = rooms::ExitsOf(oldRooms.Room(i));
    const rooms::RoomExits after = rooms::ExitsOf(newRooms.Room(j));
    for (const rooms::Direction direction : rooms::Directions) {
        const std::size_t side = rooms::DirectionIndex(direction);
        // OLD's exit is renumbered first, so that one which differs only as the explanation's
        // renumbering predicts is no change.
        if (explanation.Renumbered(before[side]) != after[side])
            fields |= Bit(ExitField(direction));
    }
    return fields;
}

std::vector<ChangedRoom> ChangedRooms(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms,
                                      const Explanation& explanation)
{
    std::vector<ChangedRoom> changed;
    for (std::int64_t j = 1; j <= explanation.Kept(); ++j) {
        const std::int64_t i = explanation.OldNumber[static_cast<std::size_t>(j - 1)];
        if (const FieldSet fields = ChangedFields(oldRooms, i, newRooms, j, explanation))
            changed.push_back({i, j, fields});
    }
    return changed;
}

std::int64_t ChangeCount(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms, const Explanation& explanation)
{
    // Each deleted or appended room costs one, and so does each changed field: 2 deletions, 1
    // appended room and a kept room with 2 changed fields make 5.
    std::int64_t changes = explanation.Deleted() + explanation.Appended;
    for (std::int64_t j = 1; j <= explanation.Kept(); ++j)
        changes += FieldCount(
            ChangedFields(oldRooms, explanation.OldNumber[static_cast<std::size_t>(j - 1)], newRooms, j, explanation));
    return changes;
}

} // namespace mapdiff
