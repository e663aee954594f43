/*
 * Checks which findings CheckMap gives for a map, as formatted text and in order, and whether
 * HasErrors agrees with them. Each row builds the bytes of a map file from rooms and a header
 * count, and some rows then add or cut bytes. ReadMapBytes turns these bytes into the map to
 * check, so a row can hold a header that disagrees with its rooms or a file that breaks off in the
 * middle of one. The test sets the summary aside and compares all other findings with the lines of
 * the row.
 */
#include "mapcheck/map_lint.h"

#include "tests/support/case_name.h"
#include "tests/support/loaded_map.h"
#include "tests/support/map_bytes.h"

#include <gtest/gtest.h>

namespace mapcheck {
namespace {

using test_support::MapFileBytes;
using test_support::PrintTo;
using test_support::ReadMapBytes;

struct LintCase {
    const char* Name;
    // The header count is the second argument of MapFileBytes and is independent of the rooms
    // given, which lets a row claim 3 rooms and write 2. Bytes added by hand are strings with an
    // explicit length, because they contain zero bytes.
    std::string Bytes;
    // The order matters: findings go room by room, and within a room the exits come first, north,
    // west, south, east, followed by what concerns the room as a whole. An empty list means that
    // the map has nothing to report.
    std::vector<std::string> Lines;
};

class Lint : public testing::TestWithParam<LintCase> {};

TEST_P(Lint, FindsWhatIsWrongOrOddRoomByRoom)
{
    const LintCase& map = GetParam();
    std::vector<std::string> lines;
    // The loaded map is a temporary that is gone after this statement, so the findings have to
    // stand without it.
    const std::vector<mapcheck::Finding> findings = mapcheck::CheckMap(ReadMapBytes(map.Bytes));
    // The summary line that ends the findings of a map with rooms has tests of its own.
    for (const mapcheck::Finding& finding : findings)
        if (finding.Level != mapcheck::Finding::Severity::Summary)
            lines.push_back(mapcheck::FormatFinding(finding));
    EXPECT_EQ(lines, map.Lines);
    // The expected lines also decide what HasErrors must return: one line starting with "error: "
    // is enough, and warnings alone give false. rfind from position 0 can match only at the very
    // start of a line.
    const bool errorLine = std::any_of(map.Lines.begin(), map.Lines.end(),
        [](const std::string& line) { return line.rfind("error: ", 0) == 0; });
    // Takes the unfiltered findings, so a summary must not count as an error either.
    EXPECT_EQ(mapcheck::HasErrors(findings), errorLine);
}

// Adds tail bytes behind a complete map; with 100 of them the finding must report 100 more bytes
// after the counted rooms.
std::string WithTail(std::string bytes, std::size_t tail)
{
    return bytes + std::string(tail, '\x7F');
}

// The header 4294967298 is 2 to the power of 32 plus 2, so a count cut to 32 bits would wrongly
// match the 2 rooms read. The length bytes 0A 00 00 00 promise 10 bytes where 3 follow, and FE FF
// FF FF reads as -2. Cutting at 20 bytes leaves the 8-byte header, the 4-byte length, the letter a
// and 7 bytes of exits. A file that breaks off gets just the error saying where. If the final room
// is out of reach, that one error replaces trap warnings for the rooms before it.
INSTANTIATE_TEST_SUITE_P(Maps, Lint,
    testing::Values(
        LintCase{"SoundMap", MapFileBytes({{.Description = "a", .East = 2}, {.Description = "b", .West = 1}}, 2), {}},
        LintCase{"OneRoomIsStartAndWayOut", MapFileBytes({{"out"}}, 1), {}},
        LintCase{"ExitsIntoAndOutOfTheFinalRoomNeedNoWayBack",
            MapFileBytes(
                {{.Description = "a", .East = 2}, {.Description = "b", .North = 1, .West = 1, .South = 1, .East = 1}},
                2),
            {}},
        LintCase{"ExitAboveTheRoomCount",
            MapFileBytes({{.Description = "a", .North = 9, .East = 2}, {.Description = "b", .West = 1, .East = 3},
                             {.Description = "c", .West = 2}},
                3),
            {"error: room 1 north: exit 9 names no room (the map has 3 rooms)"}},
        LintCase{"NegativeExit",
            MapFileBytes({{.Description = "a", .South = -4, .East = 2}, {.Description = "b", .West = 1}}, 2),
            {"error: room 1 south: exit -4 is negative"}},
        LintCase{"HeaderWithHighBits",
            MapFileBytes({{.Description = "a", .East = 2}, {.Description = "b", .West = 1}}, 4294967298),
            {"error: header: room count 4294967298 is not the number of rooms read (2)"}},
        LintCase{"BytesAfterTheCountedRooms", WithTail(MapFileBytes({{"a"}}, 1), 100),
            {"error: header: 100 more bytes follow the 1 room that the header counts"}},
        LintCase{"HeaderSaysThreeTwoFollow",
            MapFileBytes({{.Description = "a", .East = 2}, {.Description = "b", .West = 1}}, 3),
            {"error: room 3 ends early in its description length (the header says 3 rooms; 2 were read)"}},
        LintCase{"DescriptionRunsPastTheEnd", MapFileBytes({}, 1) + std::string("\x0A\0\0\0abc", 7),
            {"error: room 1 ends early in its description (the header says 1 room; 0 were read)"}},
        LintCase{"NegativeDescriptionLength",
            MapFileBytes({{"a"}}, 2) + std::string("\xFE\xFF\xFF\xFF", 4) + std::string(40, '\0'),
            {"error: room 2 has a negative description length, -2 (the header says 2 rooms; 1 was read)"}},
        LintCase{"ExitsCutShort", MapFileBytes({{"a"}}, 1).substr(0, 20),
            {"error: room 1 ends early in its exits (the header says 1 room; 0 were read)"}},
        LintCase{"ShortHeader", std::string("\x01\0\0\0\0", 5),
            {"error: the file ends inside its header (the 8-byte room count); no rooms were read"}},
        LintCase{"NoRooms", MapFileBytes({}, 0), {"error: the map has no rooms"}},
        LintCase{"NegativeHeader", MapFileBytes({}, -1),
            {"error: header: room count -1 is not the number of rooms read (0)", "error: the map has no rooms"}},
        LintCase{"FinalRoomOutOfReach",
            MapFileBytes(
                {{.Description = "a", .East = 2}, {.Description = "b", .West = 1}, {.Description = "c", .East = 1}}, 3),
            {"error: room 3: the final room, the way out, cannot be reached from room 1"}},
        LintCase{"RoomOutOfReachWithAOneWayExit",
            MapFileBytes({{.Description = "a", .East = 2}, {.Description = "b", .West = 1, .East = 4},
                             {.Description = "c", .North = 1}, {"d"}},
                4),
            {"warning: room 3 north: one-way exit to room 1 (room 1 has no exit back)",
                "warning: room 3: cannot be reached from room 1"}},
        LintCase{"RoomWithNoWayOut",
            MapFileBytes({{.Description = "a", .South = 3, .East = 2}, {.Description = "b", .North = 2}, {"c"}}, 3),
            {"warning: room 1 east: one-way exit to room 2 (room 2 has no exit back)",
                "warning: room 2 north: exit into the room itself (going north stays in room 2)",
                "warning: room 2: no way out, no exit leads to another room",
                "warning: room 2: a trap, the final room cannot be reached from it"}},
        LintCase{"TrapsOfALoopBesideTheWayOut",
            MapFileBytes({{.Description = "a", .South = 2, .East = 4}, {.Description = "b", .East = 3},
                             {.Description = "c", .West = 2}, {"out"}},
                4),
            {"warning: room 1 south: one-way exit to room 2 (room 2 has no exit back)",
                "warning: room 2: a trap, the final room cannot be reached from it",
                "warning: room 3: a trap, the final room cannot be reached from it"}},
        LintCase{"RoomReachedOnlyPastTheFinalRoom",
            MapFileBytes({{.Description = "a", .East = 3}, {.Description = "b", .West = 3}, {.Description = "out", .East = 2}}, 3),
            {"warning: room 2: cannot be reached from room 1"}},
        LintCase{"ExitsIntoTheRoomItself",
            MapFileBytes({{.Description = "a", .West = 1, .East = 2}, {.Description = "b", .West = 1, .South = 2, .East = 3},
                             {.Description = "c", .North = 3}},
                3),
            {"warning: room 1 west: exit into the room itself (going west stays in room 1)",
                "warning: room 2 south: exit into the room itself (going south stays in room 2)"}},
        LintCase{"EveryKindAtOnce",
            MapFileBytes({{.Description = "a", .East = 2}, {.Description = "b", .North = -1, .West = 1, .South = 7},
                             {.Description = "c"}, {.Description = "d", .West = 3}},
                4),
            {"error: room 2 north: exit -1 is negative",
                "error: room 2 south: exit 7 names no room (the map has 4 rooms)",
                "warning: room 3: cannot be reached from room 1",
                "warning: room 3: no way out, no exit leads to another room",
                "error: room 4: the final room, the way out, cannot be reached from room 1"}}),
    test_support::CaseName());

} // namespace
} // namespace mapcheck
