#pragma once
// Where a room list's bytes live: its nodes in blocks (a small first one for a
// small list, then huge pages), and the descriptions of a read in an arena that
// grows in chunks as the rooms need it. A
// store is released block by block, never node by node. Big blocks are offered
// huge pages where the kernel has them.

#include "rooms/room_text.h"
#include "rooms/text_in_store.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rooms {

struct TNizSoba;

class RoomStore {
public:
    RoomStore() = default;
    ~RoomStore() { Clear(); }
    RoomStore(RoomStore&& other) noexcept;
    RoomStore& operator=(RoomStore&& other) noexcept;
    RoomStore(const RoomStore&) = delete;
    RoomStore& operator=(const RoomStore&) = delete;

    // A node with every field at its default. Its address never changes.
    TNizSoba* NewNode();
    // Destroys node (one of this store's), whose place serves a later NewNode.
    void Release(TNizSoba* node);

    // Prepares for about nodes more nodes and at most textBytes bytes of
    // descriptions (0: not known), as a read expects them. Neither is allocated
    // ahead: they only keep a small read small.
    void Expect(std::uint64_t nodes, std::uint64_t textBytes);
    // At least count bytes of the arena, free to be filled; TakeText then hands
    // the first of them to a description. They live as long as the store.
    char* TextSpace(std::size_t count)
    {
        if (textChunks_.empty() || textChunks_.back().Size - textUsed_ < count)
            AddTextChunk(count);
        return textChunks_.back().Bytes + textUsed_;
    }
    void TakeText(RoomText& text, std::size_t count)
    {
        TextInStore::Lend(text, textChunks_.back().Bytes + textUsed_, count);
        textUsed_ += count;
        textTaken_ += count;
    }

private:
    struct Chunk {
        char* Bytes = nullptr;
        std::size_t Size = 0;
    };

    void AddNodeBlock();
    void AddTextChunk(std::size_t count);
    void Clear();

    std::vector<Chunk> nodeBlocks_;
    std::size_t usedInLastBlock_ = 0; // node slots handed out in the last block
    TNizSoba* released_ = nullptr;   // nodes given back, linked through Next
    std::uint64_t expectedNodes_ = 0;
    std::vector<Chunk> textChunks_;
    std::size_t textUsed_ = 0;        // bytes handed out in the last chunk
    std::uint64_t textAllocated_ = 0; // bytes of every chunk together
    std::uint64_t textTaken_ = 0;     // bytes handed to descriptions
    std::uint64_t textBound_ = 0;     // what the read can need at most, 0 when unknown
};

} // namespace rooms
