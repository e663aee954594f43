// Any bytes read into a list that already holds rooms leave a consistent list,
// which writes and reads back as the same map, and whose index finds for every
// number the room that the walk from the first room finds.
#include "rooms/room_editing.h"
#include "rooms/room_file.h"
#include "rooms/room_index.h"
#include "runtime/block_output.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

using fuzzing::Check;

namespace {

// Ids must run 1, 2, 3 along the Next chain, RoomCount must equal its length and LastRoom its
// final node, null when the list is empty; CurrentRoom is either null or a node of this chain.
void CheckConsistent(const rooms::RoomList& list)
{
    std::int64_t count = 0;
    bool currentFound = list.CurrentRoom == nullptr;
    const rooms::TNizSoba* last = nullptr;
    for (const rooms::TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get()) {
        Check(node->Id == ++count);
        currentFound = currentFound || node == list.CurrentRoom;
        last = node;
    }
    Check(list.RoomCount == count && list.LastRoom == last && currentFound);
}

// Rising, then the extremes, then what the input's own bytes name, as exits and
// saved games would.
void CheckIndex(const rooms::RoomList& list, std::string_view bytes)
{
    const rooms::RoomIndex index(list);
    for (std::int64_t n = -2; n <= list.RoomCount + 2; ++n)
        Check(index.Find(n) == rooms::FindRoom(list, n));
    for (std::int64_t n : {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
             (std::int64_t{1} << 32) + 1})
        Check(index.Find(n) == rooms::FindRoom(list, n));
    for (std::size_t at = 0; at + 8 <= bytes.size() && at < 256; at += 4) {
        std::int64_t n = 0;
        std::memcpy(&n, bytes.data() + at, sizeof n);
        Check(index.Find(n) == rooms::FindRoom(list, n));
        Check(rooms::RoomIndex(list).Find(n) == rooms::FindRoom(list, n));
    }
}

std::string Written(const rooms::RoomList& list)
{
    runtime::MemoryOutput output;
    // WriteRooms must return -1 for an empty list, not 0.
    Check(rooms::WriteRooms(output, list) == (list.FirstRoom ? list.RoomCount : -1));
    return output.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (auto reader : {rooms::RoomReader::Editor, rooms::RoomReader::Game}) {
        rooms::RoomList list;
        rooms::AddRoom(list);
        rooms::AddRoom(list);
        list.FirstRoom->Room.Description = "old";
        list.CurrentRoom = list.FirstRoom.get();
        runtime::MemoryInput input(bytes);
        rooms::ReadRooms(input, list, reader);
        CheckConsistent(list);
        CheckIndex(list, bytes);

        const std::string written = Written(list);
        rooms::RoomList back;
        runtime::MemoryInput again(written);
        rooms::ReadRooms(again, back, rooms::RoomReader::Editor);
        CheckConsistent(back);
        Check(Written(back) == written);
    }
    return 0;
}
