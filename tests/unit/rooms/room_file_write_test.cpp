/*
 * Writes room lists to memory, to an output that fails on purpose and to real files, and compares
 * the bytes with examples written out by hand or built by MapFileBytes. Some tests read the bytes
 * back to show that nothing is lost on the way. The result of a write is the number of rooms, or
 * -1 both for a short write and for an empty list.
 */
#include "tests/unit/rooms/room_fixtures.h"
#include "rooms/room_file.h"
#include "runtime/block_output.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rooms {
namespace {

using namespace fixtures;

std::string Written(const RoomList& list, std::int32_t expectedResult)
{
    runtime::MemoryOutput output;
    EXPECT_EQ(WriteRooms(output, list), expectedResult);
    return output.Bytes();
}

TEST(WriteRooms, OneRoomExampleIs47Bytes)
{
    RoomList list;
    FillList(list, {{"abc"}});
    EXPECT_EQ(Written(list, 1), std::string("\x01\0\0\0\0\0\0\0"
                                            "\x03\0\0\0"
                                            "abc"
                                            "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0",
                                            47));
}

TEST(WriteRooms, TwoRoomExampleIs80Bytes)
{
    RoomList list;
    FillList(list, {{.Description = "", .East = 2}, {.Description = "", .West = 1}});
    std::string expected(80, '\0');
    expected[0] = 2;
    // Offset 36 is the low byte of room 1's East, after the header, the text length and three
    // exits. Offset 56 below is the low byte of room 2's West. The bytes left at zero include both
    // text lengths.
    expected[8 + 4 + 24] = 2;
    expected[8 + 36 + 4 + 8] = 1;
    EXPECT_EQ(Written(list, 2), expected);
}

TEST(WriteRooms, EmptyListWritesTheHeaderAlone)
{
    RoomList list;
    // Here -1 does not mean that nothing was written: the 8 header bytes with a count of zero are
    // still put out.
    EXPECT_EQ(Written(list, -1), std::string(8, '\0'));
}

TEST(WriteRooms, HeaderCountsTheRoomsWritten)
{
    RoomList list;
    FillList(list, {{"a"}, {"b"}});
    for (std::int64_t stale : {std::int64_t{7}, std::int64_t{0}, std::int64_t{-1}, (std::int64_t{1} << 32) + 2}) {
        // The header has to come from the nodes themselves, so a RoomCount of 7, 0 or -1 must
        // still give the bytes of a two-room map.
        list.RoomCount = stale;
        EXPECT_EQ(Written(list, 2), MapFileBytes({{"a"}, {"b"}})) << stale;
    }
}

TEST(WriteRooms, WriteThenReadGivesTheSameMap)
{
    const std::vector<RoomSpec> rooms{
        {""}, {std::string("CR LF\r\nzero\0high\x8A\xE8\xFF", 19), 9, 3, 0, -2}, {std::string(100'000, 'z'), 1, 2, 3, 4}};
    RoomList list;
    FillList(list, rooms);
    const std::string bytes = Written(list, 3);
    // Reading back alone would not be enough, because a writer and a reader that swapped the same
    // two exits would still agree with each other.
    EXPECT_EQ(bytes, MapFileBytes(rooms));
    RoomList back;
    runtime::MemoryInput input(bytes);
    EXPECT_EQ(ReadRooms(input, back, RoomReader::Game), 3);
    EXPECT_EQ(RoomsOf(back), rooms);
}

// Takes every byte until one transfer, which it takes only part of.
class ShortOutput final : public runtime::BlockOutput {
public:
    explicit ShortOutput(int shortTransfer) : shortTransfer_(shortTransfer) {}
    std::size_t BlockWrite(const void*, std::size_t count) override
    {
        // Transfers are numbered from 0, and the chosen one reports one byte less than asked. Its
        // count must be at least 1, as the unsigned subtraction would wrap on 0; the texts used
        // below are not empty for that reason.
        return transfers_++ == shortTransfer_ ? count - 1 : count;
    }
    int Transfers() const { return transfers_; }

private:
    int shortTransfer_;
    int transfers_ = 0;
};

TEST(WriteRooms, ShortWriteStopsAtOnce)
{
    RoomList list;
    FillList(list, {{"a"}, {"bc"}});
    // One transfer for the header and three for each of the two rooms make 7, numbered 0 to 6. The
    // last check passes 7 as the short one, which is never reached, so that write succeeds. A
    // change in how the writer groups its transfers changes this number.
    const int transfers = 1 + 3 * 2;
    for (int i = 0; i < transfers; ++i) {
        ShortOutput output(i);
        EXPECT_EQ(WriteRooms(output, list), -1) << i;
        EXPECT_EQ(output.Transfers(), i + 1) << "went on after a short write";
    }
    ShortOutput whole(transfers);
    EXPECT_EQ(WriteRooms(whole, list), 2);
}

class SaveAndLoad : public testing::Test {
protected:
    TempFolder folder_;
    // This must stay below folder_, because members are set up in the order they are declared.
    std::string name_ = folder_.File("Sobe");
};

TEST_F(SaveAndLoad, RoundTripThroughAFile)
{
    const std::vector<RoomSpec> rooms{
        {.Description = "abc", .East = 2}, {.Description = "", .West = 1}, {.Description = "exit", .North = 9}};
    RoomList list;
    FillList(list, rooms);
    EXPECT_EQ(SaveRooms(name_, list), 3);
    EXPECT_EQ(ReadFile(name_), MapFileBytes(rooms));
    RoomList loaded;
    EXPECT_EQ(LoadRooms(name_, loaded, RoomReader::Editor), 3);
    EXPECT_EQ(RoomsOf(loaded), rooms);
    EXPECT_TRUE(Consistent(loaded));
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"Sobe"});
}

TEST_F(SaveAndLoad, EmptyMapReplacesTheFileWithTheHeader)
{
    WriteFile(name_, MapFileBytes({{"old"}}));
    RoomList list;
    EXPECT_EQ(SaveRooms(name_, list), -1);
    EXPECT_EQ(ReadFile(name_), std::string(8, '\0'));
}

TEST_F(SaveAndLoad, LoadOfAShortFileKeepsTheRoomsRead)
{
    WriteFile(name_, MapBytes().Header(3).Rooms({{"a"}, {"b"}}));
    RoomList list;
    EXPECT_EQ(LoadRooms(name_, list, RoomReader::Editor), -1);
    EXPECT_EQ(RoomsOf(list), (std::vector<RoomSpec>{{"a"}, {"b"}}));
    EXPECT_TRUE(Consistent(list));
}

TEST_F(SaveAndLoad, LoadOfAHugeLengthAllocatesNothingLarge)
{
    WriteFile(name_, MapBytes().Header(1).Length(INT32_MAX).Exits(0, 0, 0, 0));
    RoomList list;
    EXPECT_EQ(LoadRooms(name_, list, RoomReader::Game), -1);
    EXPECT_EQ(list.FirstRoom, nullptr);
}

TEST_F(SaveAndLoad, LoadOfAMissingFileNamesIt)
{
    RoomList list;
    FillList(list, {{"kept"}});
    try {
        LoadRooms(name_, list, RoomReader::Editor);
        FAIL() << "loaded a missing file";
    } catch (const runtime::InOutError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + name_ + "\". " + runtime::SystemReason(ENOENT));
    }
    EXPECT_EQ(RoomsOf(list), std::vector<RoomSpec>{{"kept"}});
}

TEST_F(SaveAndLoad, SaveIntoAMissingFolderCannotCreate)
{
    RoomList list;
    FillList(list, {{"a"}});
    const std::string name = folder_.File("missing/Sobe");
    try {
        SaveRooms(name, list);
        FAIL() << "saved into a missing folder";
    } catch (const runtime::InOutError& error) {
        // A search backwards from position 0 can match only at the very start, so this tests the
        // beginning of the message and leaves the system's reason after it open.
        EXPECT_EQ(std::string(error.what()).rfind("Cannot create file \"" + name + "\". ", 0), 0u) << error.what();
    }
}

} // namespace
} // namespace rooms
