// Where a list's bytes live: nodes in the list's blocks, a read's descriptions in
// its arena, and edits on top that own their bytes. Run under AddressSanitizer,
// these also prove that nothing is freed twice, used after release or leaked.
#include "tests/unit/rooms/room_fixtures.h"
#include "rooms/room_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace rooms {
namespace {

using namespace fixtures;

// Enough rooms to fill several of the list's blocks.
constexpr int ManyRooms = 100'000;

std::vector<RoomSpec> NumberedRooms(int count)
{
    std::vector<RoomSpec> rooms;
    for (int k = 1; k <= count; ++k)
        rooms.push_back({"room number " + std::to_string(k), k - 1, 0, 0, 0});
    return rooms;
}

RoomList Loaded(const std::vector<RoomSpec>& rooms)
{
    RoomList list;
    const std::string bytes = MapFileBytes(rooms);
    runtime::MemoryInput input(bytes);
    EXPECT_EQ(ReadRooms(input, list, RoomReader::Editor), static_cast<std::int32_t>(rooms.size()));
    return list;
}

TEST(RoomStore, EditsOnALoadedListOwnTheirBytesAndCopiesOutliveTheList)
{
    std::vector<RoomSpec> rooms = NumberedRooms(ManyRooms);
    auto list = std::make_unique<RoomList>(Loaded(rooms));
    // Edits in the first and the last block, as Potvrdi makes them.
    FindRoom(*list, 2)->Room.Description = std::string("edited two");
    FindRoom(*list, ManyRooms)->Room.Description = "edited last";
    rooms[1].Description = "edited two";
    rooms.back().Description = "edited last";
    EXPECT_EQ(RoomsOf(*list), rooms);

    const RoomText copied = FindRoom(*list, 3)->Room.Description;
    RoomText moved = std::move(FindRoom(*list, 4)->Room.Description);
    const std::string asString = FindRoom(*list, 2)->Room.Description;
    list.reset();
    EXPECT_EQ(copied, "room number 3");
    EXPECT_EQ(moved, "room number 4");
    EXPECT_EQ(asString, "edited two");
}

TEST(RoomStore, NodesNeverMoveWhileTheListGrowsAndDeletedNodesAreReused)
{
    RoomList list;
    FillList(list, {{"first"}, {"second"}});
    TNizSoba* first = list.FirstRoom.get();
    TNizSoba* second = list.LastRoom;
    for (int k = 3; k <= ManyRooms; ++k)
        AddRoom(list);
    EXPECT_EQ(list.FirstRoom.get(), first);
    EXPECT_EQ(FindRoom(list, 2), second);
    EXPECT_EQ(second->Room.Description, "second");

    second->Room.Description = std::string(100, 'x');
    DeleteRoom(list, 2);
    AddRoom(list);
    EXPECT_EQ(list.LastRoom, second) << "the node given back serves the next AddRoom";
    EXPECT_TRUE(list.LastRoom->Room.Description.empty());
    EXPECT_EQ(list.LastRoom->Id, ManyRooms);
    EXPECT_TRUE(Consistent(list));
    // Owned bytes in the small first block and in a large one, freed with the list.
    first->Room.Description = std::string(64, 'f');
    FindRoom(list, ManyRooms / 2)->Room.Description = std::string(64, 'm');
}

TEST(RoomStore, AReadReplacingAnEditedListReleasesIt)
{
    RoomList list = Loaded(NumberedRooms(ManyRooms));
    for (int k = 1; k <= ManyRooms; k += 997)
        FindRoom(list, k)->Room.Description = std::string(50, 'e');
    AddRoom(list);
    list.LastRoom->Room.Description = "added";
    const std::vector<RoomSpec> small{{"one"}, {"two"}};
    const std::string bytes = MapFileBytes(small);
    runtime::MemoryInput input(bytes);
    EXPECT_EQ(ReadRooms(input, list, RoomReader::Editor), 2);
    EXPECT_EQ(RoomsOf(list), small);
    EXPECT_TRUE(Consistent(list));
}

TEST(RoomStore, AMovedListKeepsItsNodesAndLeavesAnEmptyOne)
{
    RoomList from = Loaded({{"a"}, {"b"}});
    TNizSoba* current = from.CurrentRoom;
    RoomList to = std::move(from);
    EXPECT_EQ(RoomsOf(to), (std::vector<RoomSpec>{{"a"}, {"b"}}));
    EXPECT_EQ(to.CurrentRoom, current);
    EXPECT_EQ(from.FirstRoom, nullptr);
    EXPECT_EQ(from.RoomCount, 0);
    EXPECT_TRUE(Consistent(from));
    AddRoom(from);
    EXPECT_TRUE(Consistent(from));
    EXPECT_TRUE(Consistent(to));
}

// A text made in place in a loaded list's node owns its bytes (released with the
// list, as the sanitizer proves) and can be cut to what was written.
TEST(RoomText, MadeInPlaceIsOwnedAndShortened)
{
    RoomList list = Loaded(NumberedRooms(3));
    RoomText& text = FindRoom(list, 2)->Room.Description;
    char* bytes = text.Overwrite(10);
    ASSERT_NE(bytes, nullptr);
    std::memcpy(bytes, "abcdefghij", 10);
    text.Shorten(4);
    EXPECT_EQ(text, "abcd");
    text.Shorten(8);
    EXPECT_EQ(text, "abcd") << "a text never grows by being shortened";
    EXPECT_EQ(FindRoom(list, 3)->Room.Description, "room number 3");
    RoomText& last = FindRoom(list, 3)->Room.Description;
    EXPECT_EQ(last.Overwrite(0), nullptr);
    EXPECT_TRUE(last.empty());
}

TEST(RoomText, BehavesAsAByteString)
{
    RoomText text = std::string("line\r\nnext\0\xFF", 12);
    EXPECT_EQ(text.size(), 12u);
    EXPECT_EQ(text, std::string("line\r\nnext\0\xFF", 12));
    text = text.View().substr(6, 4);
    EXPECT_EQ(text, "next");
    text = text;
    EXPECT_EQ(text, "next");
    RoomText other = std::move(text);
    EXPECT_EQ(other, "next");
    EXPECT_TRUE(text.empty());
    text.assign(3, 'z');
    EXPECT_EQ(std::string(text), "zzz");
    text = "";
    EXPECT_TRUE(text.empty());
    EXPECT_STREQ(text.data(), "");
}

} // namespace
} // namespace rooms
