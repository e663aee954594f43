#pragma once
// Rooms found by number, each the room FindRoom's walk from the first room
// finds, without that walk: every Stride-th node is noted the first time a
// lookup passes it, so that a lookup walks at most Stride nodes beyond what
// earlier lookups walked, and the whole list is walked at most once. For a list
// numbered 1 to N in list order that keeps its nodes while the index is used,
// as the game's map does; a Stride-th of a pointer a room is all it holds.

#include "rooms/room.h"

#include <cstdint>
#include <vector>

namespace rooms {

class RoomIndex {
public:
    RoomIndex() = default;
    explicit RoomIndex(const RoomList& list);

    // FindRoom(list, n): the first room whose Id is not below n; nullptr when
    // there is none. Notes the nodes it passes, so it changes what the index
    // holds, never what it gives.
    [[nodiscard]] TNizSoba* Find(std::int64_t n) const;

private:
    static constexpr std::int64_t Stride = 16;

    // Notes nodes until mark (room mark * Stride + 1) is noted or the list ends.
    void NoteUpTo(std::size_t mark) const;

    // marks_[i] is room i * Stride + 1; the first is the first room.
    mutable std::vector<TNizSoba*> marks_;
    mutable bool walkedToTheEnd_ = true;
};

} // namespace rooms
