/*
 * Looks rooms up by number from sparsely noted nodes. Find has NoteUpTo extend the notes only as
 * far as the number needs, then walks the rest from the closest one.
 */
#include "rooms/room_index.h"

namespace rooms {

RoomIndex::RoomIndex(const RoomList& list)
{
    if (list.FirstRoom) {
        marks_.push_back(list.FirstRoom.get());
        walkedToTheEnd_ = false;
    }
}

void RoomIndex::NoteUpTo(std::size_t mark) const
{
    while (!walkedToTheEnd_ && marks_.size() <= mark) {
        TNizSoba* node = marks_.back();
        for (std::int64_t step = 0; node && step < Stride; ++step)
            node = node->Next.get();
        if (node)
            marks_.push_back(node);
        else
            walkedToTheEnd_ = true;
    }
}

TNizSoba* RoomIndex::Find(std::int64_t n) const
{
    if (marks_.empty())
        return nullptr;
    // Room 1 for every number up to 1, as the walk gives it.
    if (n <= 1)
        return marks_.front();
    // For n = 40 this is 39 / 16 = 2, the mark at room 33, seven steps short.
    const auto mark = static_cast<std::uint64_t>(n - 1) / Stride;
    NoteUpTo(mark < marks_.max_size() ? static_cast<std::size_t>(mark) : marks_.max_size());
    // When the list ended before that mark, the last one serves, and the walk runs off the end to
    // nullptr.
    TNizSoba* node = marks_[mark < marks_.size() ? static_cast<std::size_t>(mark) : marks_.size() - 1];
    while (node && node->Id < n)
        node = node->Next.get();
    return node;
}

} // namespace rooms
