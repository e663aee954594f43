#pragma once
// The one door between a RoomText and the RoomStore whose node holds it. The
// store marks each text of its nodes with the kind of block it lies in (the
// mark stays through every assignment and a node's reuse) and lends texts bytes
// of its arena; a marked text that comes to own heap bytes tells its block
// through here, so that releasing the store walks only the blocks that need it.
// Nothing is public: only the two may pass.

#include "rooms/room_text.h"

#include <cstddef>

namespace rooms {

class TextInStore {
    friend class RoomStore;
    friend class RoomText;

    enum class Block { Small, Large };

    static void Mark(RoomText& text, Block block)
    {
        text.bits_ |= block == Block::Small ? RoomText::InSmallBlock : RoomText::InLargeBlock;
    }
    static Block BlockOf(const RoomText& text)
    {
        return (text.bits_ & RoomText::InSmallBlock) ? Block::Small : Block::Large;
    }
    static void Lend(RoomText& text, const char* bytes, std::size_t count) { text.Borrow(bytes, count); }
    // Defined by the store, which alone knows its blocks: marks the block that
    // the (marked) text lies in as holding owned bytes.
    static void NoteOwned(const RoomText& text);
};

} // namespace rooms
