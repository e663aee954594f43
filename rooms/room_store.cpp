#include "rooms/room_store.h"

#include "rooms/room.h"
#include "runtime/huge_pages.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace rooms {

namespace {

// Every large node block is a huge page, and a small list's first block is a
// small one, which the allocator serves from its heap without a system call;
// each is aligned to its size, so that a node finds its block's header from its
// own address.
constexpr std::size_t BlockBytes = runtime::HugePageBytes;
constexpr std::size_t SmallBlockBytes = 32 << 10;
// The arena's first chunk, unless the read needs less or one description more.
constexpr std::size_t TextChunkBytes = 1 << 20;

struct BlockHeader {
    bool HasOwnedTexts = false; // some description here has owned heap bytes
};

constexpr std::size_t HeaderSlots = (sizeof(BlockHeader) + sizeof(TNizSoba) - 1) / sizeof(TNizSoba);
constexpr std::size_t SlotsPerSmallBlock = SmallBlockBytes / sizeof(TNizSoba);

BlockHeader& HeaderOf(char* block)
{
    return *reinterpret_cast<BlockHeader*>(block);
}

TNizSoba* Slot(char* block, std::size_t index)
{
    return reinterpret_cast<TNizSoba*>(block + index * sizeof(TNizSoba));
}

} // namespace

RoomStore::RoomStore(RoomStore&& other) noexcept
{
    *this = std::move(other);
}

RoomStore& RoomStore::operator=(RoomStore&& other) noexcept
{
    if (this != &other) {
        Clear();
        nodeBlocks_ = std::exchange(other.nodeBlocks_, {});
        usedInLastBlock_ = std::exchange(other.usedInLastBlock_, 0);
        released_ = std::exchange(other.released_, nullptr);
        expectedNodes_ = std::exchange(other.expectedNodes_, 0);
        textChunks_ = std::exchange(other.textChunks_, {});
        textUsed_ = std::exchange(other.textUsed_, 0);
        textAllocated_ = std::exchange(other.textAllocated_, 0);
        textTaken_ = std::exchange(other.textTaken_, 0);
        textBound_ = std::exchange(other.textBound_, 0);
    }
    return *this;
}

void RoomStore::AddNodeBlock()
{
    nodeBlocks_.reserve(nodeBlocks_.size() + 1);
    Chunk block;
    if (nodeBlocks_.empty() && expectedNodes_ < SlotsPerSmallBlock) {
        block.Size = SmallBlockBytes;
        block.Bytes = static_cast<char*>(std::aligned_alloc(SmallBlockBytes, SmallBlockBytes));
        if (!block.Bytes)
            throw std::bad_alloc();
    } else {
        block.Size = BlockBytes;
        block.Bytes = runtime::AllocateBlock(BlockBytes, true);
    }
    new (block.Bytes) BlockHeader;
    nodeBlocks_.push_back(block);
    usedInLastBlock_ = HeaderSlots;
}

TNizSoba* RoomStore::NewNode()
{
    if (TNizSoba* node = released_) {
        released_ = node->Next.get();
        node->Next = nullptr;
        return node;
    }
    if (nodeBlocks_.empty() || usedInLastBlock_ == nodeBlocks_.back().Size / sizeof(TNizSoba))
        AddNodeBlock();
    const Chunk& block = nodeBlocks_.back();
    TNizSoba* node = new (Slot(block.Bytes, usedInLastBlock_++)) TNizSoba;
    node->Room.Description.bits_ |= block.Size == SmallBlockBytes ? RoomText::InSmallBlock : RoomText::InLargeBlock;
    return node;
}

void RoomStore::Release(TNizSoba* node)
{
    const std::uint64_t place = node->Room.Description.bits_ & RoomText::Place;
    node->~TNizSoba();
    new (node) TNizSoba;
    node->Room.Description.bits_ |= place;
    node->Next = NodeLink(released_);
    released_ = node;
}

void RoomStore::Expect(std::uint64_t nodes, std::uint64_t textBytes)
{
    expectedNodes_ = nodes;
    textBound_ = textBytes;
}

// Each chunk is as large as all before it together (at least TextChunkBytes), so
// a read costs few chunks however many rooms it has, and never more than twice
// what its rooms took so far: a file's size, which may be all holes, only caps it.
void RoomStore::AddTextChunk(std::size_t count)
{
    std::uint64_t size = std::max<std::uint64_t>(TextChunkBytes, textAllocated_);
    if (textBound_ > 0)
        size = std::min(size, textBound_ > textTaken_ ? textBound_ - textTaken_ : 0);
    size = std::max<std::uint64_t>(size, count);
    const auto bytes = static_cast<std::size_t>(size);
    textChunks_.reserve(textChunks_.size() + 1);
    textChunks_.push_back({runtime::AllocateBlock(bytes, bytes >= BlockBytes), bytes});
    textAllocated_ += size;
    textUsed_ = 0;
}

void RoomStore::NoteOwnedText(const void* text, bool inSmallBlock)
{
    const std::uintptr_t blockBytes = inSmallBlock ? SmallBlockBytes : BlockBytes;
    const auto address = reinterpret_cast<std::uintptr_t>(text);
    reinterpret_cast<BlockHeader*>(address & ~(blockBytes - 1))->HasOwnedTexts = true;
}

void RoomStore::Clear()
{
    for (std::size_t b = 0; b < nodeBlocks_.size(); ++b) {
        const Chunk& block = nodeBlocks_[b];
        // Only the blocks where an edit or a long read left owned bytes are walked.
        if (HeaderOf(block.Bytes).HasOwnedTexts) {
            const std::size_t used = b + 1 == nodeBlocks_.size() ? usedInLastBlock_ : block.Size / sizeof(TNizSoba);
            for (std::size_t slot = HeaderSlots; slot < used; ++slot)
                Slot(block.Bytes, slot)->~TNizSoba();
        }
        runtime::FreeBlock(block.Bytes, block.Size);
    }
    nodeBlocks_.clear();
    usedInLastBlock_ = 0;
    released_ = nullptr;
    expectedNodes_ = 0;
    for (const Chunk& chunk : textChunks_)
        runtime::FreeBlock(chunk.Bytes, chunk.Size);
    textChunks_.clear();
    textUsed_ = 0;
    textAllocated_ = 0;
    textTaken_ = 0;
    textBound_ = 0;
}

} // namespace rooms
