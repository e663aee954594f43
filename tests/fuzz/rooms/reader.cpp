// Any bytes read into a list that already holds rooms leave a consistent list,
// which writes and reads back as the same map.
#include "rooms/room_editing.h"
#include "rooms/room_file.h"
#include "runtime/block_output.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstdint>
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
        // The list starts with two rooms and a current one, so that a count, LastRoom or
        // CurrentRoom left over from before the read shows up in CheckConsistent.
        rooms::AddRoom(list);
        rooms::AddRoom(list);
        list.FirstRoom->Room.Description = "old";
        list.CurrentRoom = list.FirstRoom.get();
        runtime::MemoryInput input(bytes);
        rooms::ReadRooms(input, list, reader);
        CheckConsistent(list);

        const std::string written = Written(list);
        rooms::RoomList back;
        runtime::MemoryInput again(written);
        rooms::ReadRooms(again, back, rooms::RoomReader::Editor);
        CheckConsistent(back);
        // CheckConsistent looks at no descriptions or exits; comparing the bytes covers what the
        // file keeps of them.
        Check(Written(back) == written);
    }
    return 0;
}
