/*
 * Checks how the bytes of a map file become a RoomList, and what is left of an earlier list when
 * the bytes are damaged, cut short or fail to arrive. Most cases start from a list that already
 * holds two rooms, read over it as the editor or as the game, and then compare the report, the
 * rooms, the current room and the list's invariants. The same format is also read from memory, a
 * stream, a file and a pipe. The last test bounds the memory a load may take.
 */
#include "tests/unit/rooms/room_fixtures.h"
#include "tests/support/stream_input.h"
#include "rooms/room_file.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace rooms {
namespace {

using namespace fixtures;
using test_support::StreamInput;

// A map is an 8-byte little-endian room count, then for each room a 4-byte text length, the text,
// and four 8-byte exits: 8 + 4 + 3 + 32 = 47 bytes here. The size is passed because the bytes hold
// NULs, at which a plain C string would end. The text is a literal of its own because a, b and c
// are hex digits and would be taken into the \x00 before them.
const std::string OneRoomAbc(
    "\x01\x00\x00\x00\x00\x00\x00\x00"
    "\x03\x00\x00\x00"
    "abc"
    "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0",
    47);

// Exits are stored north, west, south, east. Room 1 has 24 zero bytes and then 2, so its fourth
// exit, east, leads to room 2; room 2 has 8 zero bytes and then 1, so its second exit, west, leads
// back. In all 8 + 2 * 36 = 80 bytes.
const std::string TwoLinkedRooms(
    "\x02\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00"
    "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"
    "\x02\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00"
    "\0\0\0\0\0\0\0\0"
    "\x01\x00\x00\x00\x00\x00\x00\x00"
    "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0",
    80);

const std::vector<RoomSpec> OldRooms{{.Description = "old 1", .North = 2}, {.Description = "old 2", .South = 1}};

// A list that already holds rooms, with the room shown being the first one.
struct PreparedList {
    RoomList List;
    // Kept to compare node addresses: a list rebuilt with equal rooms would pass a comparison of
    // contents but not this one.
    TNizSoba* OldFirst = nullptr;
    PreparedList()
    {
        FillList(List, OldRooms);
        OldFirst = List.FirstRoom.get();
        // The first room and not the last, so that an editor read moving to the last room can be
        // told from one that left the current room alone.
        List.CurrentRoom = OldFirst;
    }
};

// Each test here runs once per reader, on a fresh prepared list.
class ReadRoomsBoth : public testing::TestWithParam<RoomReader> {
protected:
    // Reads over whatever the list holds now, so a second call in one test starts from the result
    // of the first.
    ReadReport Read(const std::string& bytes)
    {
        runtime::MemoryInput input(bytes);
        return ReadRoomsReport(input, prepared_.List, GetParam());
    }
    RoomList& List() { return prepared_.List; }
    bool Editor() const { return GetParam() == RoomReader::Editor; }
    // The editor shows the last room read; the game's current room is set elsewhere,
    // and a list that the read replaced leaves it none.
    void ExpectCurrentAfterReplace()
    {
        EXPECT_EQ(List().CurrentRoom, Editor() ? List().LastRoom : nullptr);
    }
    PreparedList prepared_;
};

TEST_P(ReadRoomsBoth, OneRoomExample)
{
    // Guards the hand-written literal: a miscounted run of zeros would otherwise look like a fault
    // of the reader.
    ASSERT_EQ(OneRoomAbc.size(), 47u);
    ReadReport report = Read(OneRoomAbc);
    EXPECT_EQ(report.Result, 1);
    EXPECT_EQ(report.EndedIn, ShortField::None);
    EXPECT_EQ(RoomsOf(List()), std::vector<RoomSpec>{{"abc"}});
    EXPECT_EQ(List().FirstRoom->Id, 1);
    EXPECT_TRUE(Consistent(List()));
    ExpectCurrentAfterReplace();
}

TEST_P(ReadRoomsBoth, TwoRoomExample)
{
    ASSERT_EQ(TwoLinkedRooms.size(), 80u);
    EXPECT_EQ(Read(TwoLinkedRooms).Result, 2);
    EXPECT_EQ(RoomsOf(List()), (std::vector<RoomSpec>{{.Description = "", .East = 2}, {.Description = "", .West = 1}}));
    EXPECT_TRUE(Consistent(List()));
    ExpectCurrentAfterReplace();
}

TEST_P(ReadRoomsBoth, DescriptionBytesAndExitsAsTheyAre)
{
    // Exits are not checked against the rooms present: 9, -1 and the 64-bit extremes all come back
    // as written. The text keeps its line break, NUL and high bytes, and 70,000 bytes is more than
    // a 16-bit length could hold.
    const std::vector<RoomSpec> rooms{{.Description = "", .North = 2},
        {std::string("line\r\nnext\0\x8A\x9E\xFF", 14), 9, -1, INT64_MAX, INT64_MIN},
        {std::string(70'000, '\xE8'), 0, 0, 0, 1}};
    EXPECT_EQ(Read(MapFileBytes(rooms)).Result, 3);
    EXPECT_EQ(RoomsOf(List()), rooms);
    EXPECT_TRUE(Consistent(List()));
}

TEST_P(ReadRoomsBoth, BytesAfterTheLastRoomAreIgnored)
{
    // The count of 1 ends the read; taken as another record, the extra bytes would start with a
    // length of 0x7F7F7F7F.
    EXPECT_EQ(Read(OneRoomAbc + std::string(100, '\x7F')).Result, 1);
    EXPECT_EQ(RoomsOf(List()), std::vector<RoomSpec>{{"abc"}});
    EXPECT_TRUE(Consistent(List()));
}

TEST_P(ReadRoomsBoth, HighHeaderBitsPlayNoPart)
{
    // The low 32 bits hold 2 and the high half holds 1. The result and RoomCount follow the low
    // half, while the report keeps the whole 64-bit header.
    const std::int64_t header = (std::int64_t{1} << 32) + 2;
    ReadReport report = Read(MapBytes().Header(header).Rooms({{"a"}, {"b"}}));
    EXPECT_EQ(report.Result, 2);
    EXPECT_EQ(report.Header, header);
    EXPECT_EQ(List().RoomCount, 2) << "RoomCount counts the rooms of the list";
    EXPECT_TRUE(Consistent(List()));
}

// A header value as written to the file, and the result expected of the read.
struct CountCase {
    std::int64_t Header;
    std::int32_t Result;
};

class ReadRoomsCount : public testing::TestWithParam<std::tuple<RoomReader, CountCase>> {};

// A count of 0 is an empty map; a negative one is a damaged file (a picture picked
// by mistake starts FF D8 FF E0), which leaves the map read before as it was.
TEST_P(ReadRoomsCount, ZeroEmptiesTheListNegativeChangesNothing)
{
    const auto [reader, c] = GetParam();
    PreparedList prepared;
    // One whole room follows whatever the header says, so a reader that went by the bytes present
    // and not by the count would show it.
    const std::string bytes = MapBytes().Header(c.Header).Rooms({{"new"}});
    runtime::MemoryInput input(bytes);
    ReadReport report = ReadRoomsReport(input, prepared.List, reader);
    EXPECT_EQ(report.Result, c.Result);
    EXPECT_EQ(report.Header, c.Header);
    // A negative count is refused as a value, not as a short file, so no field is named.
    EXPECT_EQ(report.EndedIn, ShortField::None);
    if (c.Result == 0) {
        EXPECT_EQ(prepared.List.FirstRoom, nullptr);
        EXPECT_EQ(prepared.List.CurrentRoom, nullptr);
        EXPECT_EQ(prepared.List.RoomCount, 0);
    } else {
        EXPECT_EQ(RoomsOf(prepared.List), OldRooms);
        EXPECT_EQ(prepared.List.FirstRoom.get(), prepared.OldFirst);
        EXPECT_EQ(prepared.List.CurrentRoom, prepared.OldFirst);
        EXPECT_EQ(prepared.List.RoomCount, 2);
    }
    EXPECT_TRUE(Consistent(prepared.List));
}

// The sign is taken from the low 32 bits: 0xFFFFFFFF and 0x80000000 are positive as 64-bit numbers
// yet give -1, and 0x7FFFFFFF00000000 has a low half of 0 and empties the list. A count of -5 also
// gives -1, so the result is not the count itself.
INSTANTIATE_TEST_SUITE_P(Table, ReadRoomsCount,
    testing::Combine(testing::Values(RoomReader::Editor, RoomReader::Game),
                       testing::Values(CountCase{0, 0}, CountCase{std::int64_t{1} << 32, 0},
                                         CountCase{0x7FFFFFFF00000000, 0}, CountCase{0xFFFFFFFF, -1},
                                         CountCase{-1, -1}, CountCase{-5, -1}, CountCase{0x80000000, -1},
                                         CountCase{0x464A1000E0FFD8FF, -1})));

TEST_P(ReadRoomsBoth, EmptyOrShortHeaderChangesNothing)
{
    // The header needs all 8 bytes. With 5 the low half, which alone decides the count, is already
    // there, and the read is still refused. The sizes share one list, which works because no round
    // may change it.
    for (std::size_t size : {0u, 1u, 5u, 7u}) {
        const std::string bytes = MapFileBytes({{"new"}}).substr(0, size);
        ReadReport report = Read(bytes);
        EXPECT_EQ(report.Result, -1) << size;
        EXPECT_EQ(report.EndedIn, ShortField::Header);
        EXPECT_EQ(RoomsOf(List()), OldRooms);
        EXPECT_EQ(List().FirstRoom.get(), prepared_.OldFirst);
        EXPECT_EQ(List().CurrentRoom, prepared_.OldFirst);
        EXPECT_EQ(List().RoomCount, 2);
        EXPECT_TRUE(Consistent(List()));
    }
}

// A damaged map with the field and the room, counted from 1, where reading must stop. Name becomes
// part of the test's name, so it has to be unique and made of letters, digits or underscores.
struct ShortCase {
    const char* Name;
    std::string Bytes;
    ShortField EndedIn;
    std::int64_t EndedInRoom;
    std::vector<RoomSpec> RoomsLeft; // empty: the old list stays
};

// A whole map of 132 bytes: the header, then records of 36 + 5, 36 + 6 and 36 + 5 bytes, where 36
// is the length field plus the exits. Room 3 therefore starts at byte 91, and the cases cut the
// string at offsets from there or from the start.
const std::string ThreeRooms
    = MapFileBytes({{.Description = "first", .East = 2}, {.Description = "second", .West = 1}, {"third"}});
// Where room 3 starts, and where its fields start.
const std::size_t Room3 = 8 + (36 + 5) + (36 + 6);

class ReadRoomsShort : public testing::TestWithParam<std::tuple<RoomReader, ShortCase>> {};

TEST_P(ReadRoomsShort, KeepsTheRoomsReadBefore)
{
    const auto [reader, c] = GetParam();
    PreparedList prepared;
    runtime::MemoryInput input(c.Bytes);
    ReadReport report = ReadRoomsReport(input, prepared.List, reader);
    RoomList& list = prepared.List;
    EXPECT_EQ(report.Result, -1);
    EXPECT_EQ(report.EndedIn, c.EndedIn);
    EXPECT_EQ(report.EndedInRoom, c.EndedInRoom);
    EXPECT_EQ(report.RoomsRead, static_cast<std::int64_t>(c.RoomsLeft.size()));
    EXPECT_TRUE(Consistent(list));
    // The old list gives way once room 1 has been read whole. Before that its nodes stay, but the
    // readers differ: the editor is left without a current room, while the game keeps the one it
    // had. After it, the rooms finished so far form the new list and the unfinished one is
    // dropped.
    if (c.RoomsLeft.empty()) {
        EXPECT_EQ(RoomsOf(list), OldRooms);
        EXPECT_EQ(list.FirstRoom.get(), prepared.OldFirst);
        EXPECT_EQ(list.CurrentRoom, reader == RoomReader::Editor ? nullptr : prepared.OldFirst);
    } else {
        EXPECT_EQ(RoomsOf(list), c.RoomsLeft);
        EXPECT_EQ(list.CurrentRoom, reader == RoomReader::Editor ? list.LastRoom : nullptr);
    }
}

const std::vector<RoomSpec> TwoRead{{.Description = "first", .East = 2}, {.Description = "second", .West = 1}};

// The cuts leave part of one field: Room3 + 4 + 2 holds 2 of 5 text bytes, and + 31 holds all but
// one byte of the exits. A negative length is reported as a short description. The pair 33 and 32
// marks the boundary, with 32 bytes following the length: 33 runs out inside the text, while 32
// takes the exits as text and then finds none left. A count of INT32_MAX with two rooms keeps both
// and stops at room 3's length.
INSTANTIATE_TEST_SUITE_P(Table, ReadRoomsShort,
    testing::Combine(testing::Values(RoomReader::Editor, RoomReader::Game),
        testing::Values(
            ShortCase{.Name = "HeaderSaysThreeTwoHeld", .Bytes = ThreeRooms.substr(0, Room3),
                      .EndedIn = ShortField::Length, .EndedInRoom = 3, .RoomsLeft = TwoRead},
            ShortCase{.Name = "LengthShort", .Bytes = ThreeRooms.substr(0, Room3 + 3), .EndedIn = ShortField::Length,
                      .EndedInRoom = 3, .RoomsLeft = TwoRead},
            ShortCase{.Name = "DescriptionShort", .Bytes = ThreeRooms.substr(0, Room3 + 4 + 2),
                      .EndedIn = ShortField::Description, .EndedInRoom = 3, .RoomsLeft = TwoRead},
            ShortCase{.Name = "ExitsShort", .Bytes = ThreeRooms.substr(0, Room3 + 4 + 5 + 31),
                      .EndedIn = ShortField::Exits, .EndedInRoom = 3, .RoomsLeft = TwoRead},
            ShortCase{.Name = "RoomOneLengthShort", .Bytes = ThreeRooms.substr(0, 10), .EndedIn = ShortField::Length,
                      .EndedInRoom = 1, .RoomsLeft = {}},
            ShortCase{.Name = "RoomOneDescriptionShort", .Bytes = ThreeRooms.substr(0, 13),
                      .EndedIn = ShortField::Description, .EndedInRoom = 1, .RoomsLeft = {}},
            ShortCase{.Name = "RoomOneExitsShort", .Bytes = ThreeRooms.substr(0, 8 + 4 + 5 + 8),
                      .EndedIn = ShortField::Exits, .EndedInRoom = 1, .RoomsLeft = {}},
            ShortCase{.Name = "NegativeLength", .Bytes = MapBytes().Header(2).Room({"ok"}).Length(-1).Exits(0, 0, 0, 0),
                      .EndedIn = ShortField::Description, .EndedInRoom = 2, .RoomsLeft = {{"ok"}}},
            ShortCase{.Name = "MostNegativeLength", .Bytes = MapBytes().Header(1).Length(INT32_MIN).Exits(0, 0, 0, 0),
                      .EndedIn = ShortField::Description, .EndedInRoom = 1, .RoomsLeft = {}},
            ShortCase{.Name = "HugeLength", .Bytes = MapBytes().Header(3).Room({"ok"}).Length(INT32_MAX).Text("tiny"),
                      .EndedIn = ShortField::Description, .EndedInRoom = 2, .RoomsLeft = {{"ok"}}},
            ShortCase{.Name = "LengthOnePastTheEnd", .Bytes = MapBytes().Header(1).Length(33).Exits(0, 0, 0, 0),
                      .EndedIn = ShortField::Description, .EndedInRoom = 1, .RoomsLeft = {}},
            ShortCase{.Name = "LengthExactlyToTheEnd",
                      .Bytes = MapBytes().Header(2).Room({"ok"}).Length(32).Exits(0, 0, 0, 0),
                      .EndedIn = ShortField::Exits, .EndedInRoom = 2, .RoomsLeft = {{"ok"}}},
            ShortCase{.Name = "HugeCountFewRooms", .Bytes = MapBytes().Header(INT32_MAX).Rooms({{"a"}, {"b"}}),
                      .EndedIn = ShortField::Length, .EndedInRoom = 3, .RoomsLeft = {{"a"}, {"b"}}})),
    [](const testing::TestParamInfo<std::tuple<RoomReader, ShortCase>>& info) {
        // Gives names such as Editor_LengthShort in place of bare indexes, so a failure tells the
        // reader and the case.
        return std::string(std::get<0>(info.param) == RoomReader::Editor ? "Editor" : "Game") + "_"
            + std::get<1>(info.param).Name;
    });

TEST_P(ReadRoomsBoth, SourceOfUnknownSizeReadsTheSameAndRejectsHugeLengths)
{
    // Three million bytes of text must still arrive whole when the length cannot be checked
    // against a known size.
    const std::vector<RoomSpec> rooms{{std::string(3'000'000, 'x'), 1, 0, 0, 0}, {"b"}};
    {
        StreamInput input(MapFileBytes(rooms));
        EXPECT_EQ(ReadRooms(input, List(), GetParam()), 2);
        EXPECT_EQ(RoomsOf(List()), rooms);
    }
    // The length promises INT32_MAX bytes and 4 follow. The read fails with -1, yet room 1 was
    // complete, so it replaces the large rooms read above.
    StreamInput input(MapBytes().Header(2).Room({"ok"}).Length(INT32_MAX).Text("tiny"));
    EXPECT_EQ(ReadRooms(input, List(), GetParam()), -1);
    EXPECT_EQ(RoomsOf(List()), std::vector<RoomSpec>{{"ok"}});
    EXPECT_TRUE(Consistent(List()));
}

TEST_P(ReadRoomsBoth, ErrorMidReadKeepsTheRoomsReadSoFar)
{
    // The stream fails at byte 97, after room 3's length and 2 bytes of its text. An input error
    // is thrown and not returned as -1, but the list must be left as a short file would leave it:
    // two rooms, properly linked and counted.
    StreamInput input(ThreeRooms, Room3 + 6);
    EXPECT_THROW(ReadRooms(input, List(), GetParam()), runtime::InOutError);
    EXPECT_EQ(RoomsOf(List()), TwoRead);
    EXPECT_TRUE(Consistent(List()));
    ExpectCurrentAfterReplace();
}

TEST_P(ReadRoomsBoth, ErrorInRoomOneKeepsTheOldList)
{
    // Byte 12 is just past room 1's length, 8 + 4, so no room is complete and the old list must
    // survive the exception.
    StreamInput input(ThreeRooms, 12);
    EXPECT_THROW(ReadRooms(input, List(), GetParam()), runtime::InOutError);
    EXPECT_EQ(RoomsOf(List()), OldRooms);
    EXPECT_TRUE(Consistent(List()));
}

TEST_P(ReadRoomsBoth, ErrorInTheHeaderChangesNothing)
{
    // Half of the header arrives; here the current room stays for both readers, unlike a short
    // room 1 in the editor.
    StreamInput input(ThreeRooms, 4);
    EXPECT_THROW(ReadRooms(input, List(), GetParam()), runtime::InOutError);
    EXPECT_EQ(RoomsOf(List()), OldRooms);
    EXPECT_EQ(List().CurrentRoom, prepared_.OldFirst);
}

INSTANTIATE_TEST_SUITE_P(Readers, ReadRoomsBoth, testing::Values(RoomReader::Editor, RoomReader::Game),
    [](const testing::TestParamInfo<RoomReader>& info) {
        return std::string(info.param == RoomReader::Editor ? "Editor" : "Game");
    });

TEST(ReadRooms, EditorRereadsAnyNumberOfTimes)
{
    RoomList list;
    // The same list is read over, not a new one: rooms that piled up would give a RoomCount of 4
    // in the second round, and ids that did not restart at 1 would fail Consistent.
    for (int i = 0; i < 3; ++i) {
        runtime::MemoryInput input(TwoLinkedRooms);
        ASSERT_EQ(ReadRooms(input, list, RoomReader::Editor), 2);
        EXPECT_TRUE(Consistent(list));
    }
}

// Descriptions of every length up to a few hundred bytes, so that records
// straddle the file's buffer again and again, and one longer than the buffer:
// a file, a pipe and memory read them alike.
TEST(ReadRooms, FilesPipesAndMemoryReadTheSameRooms)
{
    // The lengths k * 37 % 301 run through every value from 0 to 300, because 37 and 301 share no
    // factor; room 301 has an empty text. The exits differ from room to room, so a record read out
    // of step shows up in the comparison.
    std::vector<RoomSpec> rooms;
    for (std::int64_t k = 1; k <= 2'000; ++k)
        rooms.push_back({std::string(static_cast<std::size_t>(k * 37 % 301), static_cast<char>('a' + k % 26)), k - 1,
            -k, k + 1, std::int64_t{1} << 40});
    // Index 1,500 is room 1,501, well inside the map, so rooms of ordinary size have to be read
    // correctly after the long one as well.
    rooms[1'500].Description = std::string(100'000, 'L');
    const std::string bytes = MapFileBytes(rooms);
    ASSERT_GT(bytes.size(), 400'000u);
    TempFolder folder;
    const std::string file = folder.Write("Sobe", bytes);

    RoomList fromMemory;
    runtime::MemoryInput memory(bytes);
    EXPECT_EQ(ReadRooms(memory, fromMemory, RoomReader::Game), 2'000);
    EXPECT_EQ(RoomsOf(fromMemory), rooms);

    RoomList fromFile;
    EXPECT_EQ(LoadRooms(file, fromFile, RoomReader::Game), 2'000);
    EXPECT_EQ(RoomsOf(fromFile), rooms);

    // A pipe cannot tell its size; its writer is a child, as a shell's would be.
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // Writer and reader must run at the same time: the map is over 400,000 bytes, and a single
    // process writing it all first would block once the pipe was full. The child leaves by _exit
    // so that it neither runs the rest of the tests nor flushes output buffers copied from the
    // parent.
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::close(pipe[0]);
        for (std::size_t at = 0; at < bytes.size();) {
            // A write may take fewer bytes than offered, so the position moves by what was really
            // put. Pieces of at most 4,093 bytes end at places unrelated to the records.
            const ssize_t put = ::write(pipe[1], bytes.data() + at, std::min<std::size_t>(bytes.size() - at, 4'093));
            if (put <= 0)
                ::_exit(1);
            at += static_cast<std::size_t>(put);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    // The parent's copy of the write end has to be closed by now: while it was open, a writer that
    // stopped early would leave the reader waiting for ever and not at an end of input.
    RoomList fromPipe;
    runtime::FileInput input(pipe[0], "standard input");
    EXPECT_EQ(ReadRooms(input, fromPipe, RoomReader::Game), 2'000);
    ::close(pipe[0]);
    int status = 0;
    // Collects the child, so that it does not linger as a zombie for the rest of the run.
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_EQ(RoomsOf(fromPipe), rooms);
    EXPECT_TRUE(Consistent(fromPipe));
}

// A valid map followed by a terabyte of holes: the bytes after the last room
// are never read, so they must cost no memory either. The load runs in a child
// whose address space is held to a few gigabytes beyond what it has.
TEST(LoadRooms, BytesAfterTheRoomsCostNoMemory)
{
    TempFolder folder;
    const std::string name = folder.Write("Sobe", OneRoomAbc);
    // Growing a file with truncate adds a hole that reads as zeros and takes no disk blocks where
    // sparse files are supported. A file system that refuses the size skips the test.
    if (::truncate(name.c_str(), std::int64_t{1} << 40) != 0)
        GTEST_SKIP() << "the file system holds no sparse file of a terabyte";
    const pid_t child = ::fork();
    if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__) // the sanitizer's shadow needs terabytes of address space
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        // The limit covers the child's whole address space: 4 GiB against a file of 1 TiB, 256
        // times as much, so mapping or buffering the file whole cannot succeed. The hard limit
        // stays as getrlimit gave it.
        limit.rlim_cur = std::uint64_t{4} << 30;
        ::setrlimit(RLIMIT_AS, &limit);
#endif
        // No exception may leave this branch, or the child would carry on as a second test runner.
        // The exit status carries the outcome to the parent: 0 for the right room, 1 for a wrong
        // one, 2 for a load that threw.
        try {
            RoomList list;
            const bool read = LoadRooms(name, list, RoomReader::Game) == 1 && list.FirstRoom->Room.Description == "abc";
            ::_exit(read ? 0 : 1);
        } catch (...) {
            ::_exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended by itself; one killed by a signal
    // stops the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << (WEXITSTATUS(status) == 2 ? "the load failed (out of memory)" : "the room was read wrong");
}

} // namespace
} // namespace rooms
