/*
 * Checks the JSON form of a map in both directions. Bytes turns a room list into map file bytes
 * and Dumped turns such bytes into JSON, so chaining them around MapFromJson shows whether a round
 * trip loses anything. Other tests give MapFromJson faulty input and inspect the JsonError it
 * throws: its line and column, and a reason that names the room and field at fault. Tables of
 * named cases feed the parameterised tests.
 */
#include "tools/roommap/map_json.h"

#include "tests/unit/roommap/roommap_fixtures.h"
#include "rooms/room_file.h"
#include "runtime/block_output.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace roommap {
namespace {

using fixtures::PrintTo;

using fixtures::FromHex;
using fixtures::MapFileBytes;
using fixtures::ReadMapBytes;
using fixtures::RoomSpec;

constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Smallest = std::numeric_limits<std::int64_t>::min();

std::string Bytes(const rooms::RoomList& list)
{
    runtime::MemoryOutput output;
    // The written header is the number of rooms, not the one given in JSON: the first worked
    // example says 99 and comes out as 1.
    rooms::WriteRooms(output, list);
    return output.Bytes();
}

std::string Dumped(const std::string& bytes)
{
    const mapcheck::LoadedMap map = ReadMapBytes(bytes);
    // The header is passed beside the rooms because it can differ from their count, and the dump
    // has to show it as it was read.
    return MapToJson(map.Rooms, map.Report.Header);
}

struct WorkedExample {
    const char* Name;
    std::string Json;      // as an author might write it: exits left out, a header that is ignored
    std::string Hex;
    std::size_t Size;
    std::string DumpedJson; // the dump's own form
};

class WorkedExamples : public testing::TestWithParam<WorkedExample> {};

TEST_P(WorkedExamples, BuildToTheirBytesAndDumpBack)
{
    const WorkedExample& example = GetParam();
    const std::string bytes = Bytes(MapFromJson(example.Json));
    EXPECT_EQ(bytes.size(), example.Size);
    EXPECT_EQ(bytes, FromHex(example.Hex));
    EXPECT_EQ(Dumped(bytes), example.DumpedJson);
    // The dump spells out the exits and header that the author's form may omit, yet it has to
    // build the same bytes.
    EXPECT_EQ(Bytes(MapFromJson(example.DumpedJson)), bytes);
}

// The sizes follow from the layout: an 8-byte header, then for each room a 4-byte length, the
// description and four 8-byte exits, with the lowest byte first. One room with "abc" takes 8 + 4 +
// 3 + 32 = 47 bytes, and two rooms without text take 8 + 2 * 36 = 80. Exits are stored as north,
// west, south, east, so the 2 of the first room's east exit starts its last eight bytes.
INSTANTIATE_TEST_SUITE_P(Maps, WorkedExamples, testing::Values(
    WorkedExample{"OneRoomAbc", R"({"header": 99, "rooms": [{"description": "abc"}]})",
        "01 00 00 00 00 00 00 00  03 00 00 00  61 62 63"
        "  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00",
        47,
        "{\n  \"header\": 1,\n  \"rooms\": [\n"
        "    {\"description\": \"abc\", \"north\": 0, \"west\": 0, \"south\": 0, \"east\": 0}\n  ]\n}\n"},
    WorkedExample{"TwoRoomsEastWest", R"({"rooms": [{"east": 2}, {"west": 1}]})",
        "02 00 00 00 00 00 00 00"
        "  00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  02 00 00 00 00 00 00 00"
        "  00 00 00 00  00 00 00 00 00 00 00 00  01 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00",
        80,
        "{\n  \"header\": 2,\n  \"rooms\": [\n"
        "    {\"description\": \"\", \"north\": 0, \"west\": 0, \"south\": 0, \"east\": 2},\n"
        "    {\"description\": \"\", \"north\": 0, \"west\": 1, \"south\": 0, \"east\": 0}\n  ]\n}\n"}),
    test_support::CaseName());

std::string EveryByte()
{
    std::string bytes;
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int byte = 0; byte < 256; ++byte)
        bytes.push_back(static_cast<char>(byte));
    return bytes;
}

struct RoundTrip {
    const char* Name;
    std::vector<RoomSpec> Rooms;
};

class RoundTrips : public testing::TestWithParam<RoundTrip> {};

TEST_P(RoundTrips, DumpThenBuildGivesTheSameBytesAndTheSameJson)
{
    const std::vector<RoomSpec>& rooms = GetParam().Rooms;
    // The header is set to the room count because building from JSON writes the count. With a
    // different header the rebuilt bytes could not equal the original.
    const std::string original = MapFileBytes(rooms, static_cast<std::int64_t>(rooms.size()));
    const std::string json = Dumped(original);
    const std::string rebuilt = Bytes(MapFromJson(json));
    EXPECT_EQ(rebuilt, original);
    EXPECT_EQ(Dumped(rebuilt), json);
}

// The first description is split after \xF0 because a hexadecimal escape takes in the hex digits
// that follow it, and the "a" of "ak" is one. Byte 81 has no character assigned in Windows-1250
// but still has to survive the trip. The exit 4294967297 is 2^32 + 1, which would come back as 1
// if it passed through 32 bits.
INSTANTIATE_TEST_SUITE_P(Maps, RoundTrips,
    testing::Values(RoundTrip{"CrLfAndLettersWithDiacritics",
                        {{.Description = "Ko\xE8ni\x8Ai\r\nstep \xF0"
                                         "ak",
                             .North = 2},
                            {.Description = "", .South = 1}}},
        RoundTrip{"QuotesBackslashesAndControls", {{.Description = "say \"hi\" \\ tab\there \x01\x7F\x81"}}},
        RoundTrip{"EveryByteOfTheCodePage", {{EveryByte(), 1, 1, 1, 1}}},
        RoundTrip{"ExtremeExits", {{"edge", Largest, Smallest, -1, 4294967297}}}),
    test_support::CaseName());

TEST(MapJson, DecodesDescriptionsFromTheCodePageIntoUtf8)
{
    const std::string json = Dumped(MapFileBytes({{.Description = "\xE8\x8A\xF0\r\n"}}, 1));
    // E8, 8A and F0 stand for U+010D, U+0160 and U+0111, two bytes each in UTF-8. The line break
    // is expected as the JSON escapes \r\n, not as raw control characters.
    EXPECT_NE(json.find("\"description\": \"\xC4\x8D\xC5\xA0\xC4\x91\\r\\n\""), std::string::npos) << json;
}

TEST(MapJson, WritesTheHeaderAsReadAndNoRoomsForAnEmptyMap)
{
    EXPECT_EQ(Dumped(MapFileBytes({}, 0)), "{\n  \"header\": 0,\n  \"rooms\": []\n}\n");
    // 4294967298 is 2^32 + 2, so its low 32 bits match the two rooms that follow. The dump has to
    // keep the full 64-bit value, while the list built from it counts two rooms.
    const std::string json = Dumped(MapFileBytes({{"a"}, {"b"}}, 4294967298));
    EXPECT_NE(json.find("\"header\": 4294967298,"), std::string::npos) << json;
    EXPECT_EQ(MapFromJson(json).RoomCount, 2);
}

// One malformed map and the error expected for it. Line and Column count from 1 and point at the
// offending value, at the key when the key is unknown, or at the start of the map when "rooms" is
// absent. ReasonPart needs to match only a part of the reason.
struct ShapeFault {
    const char* Name;
    std::string Json;
    std::size_t Line;
    std::size_t Column;
    const char* ReasonPart;
};

class ShapeFaults : public testing::TestWithParam<ShapeFault> {};

TEST_P(ShapeFaults, NameTheRoomTheFieldAndThePlace)
{
    const ShapeFault& fault = GetParam();
    try {
        MapFromJson(fault.Json);
        // Reached only when nothing was thrown. Without it, input that is wrongly accepted would
        // pass the test.
        FAIL() << "no error for " << fault.Json;
    } catch (const JsonError& error) {
        EXPECT_EQ(error.Position().Line, fault.Line) << error.what();
        EXPECT_EQ(error.Position().Column, fault.Column) << error.what();
        EXPECT_NE(error.Reason().find(fault.ReasonPart), std::string::npos) << error.what();
    }
}

// The range cases lie one step outside 64 bits: 9223372036854775808 is 2^63, and the negative one
// is a step below -2^63. 1e2 is refused although its value is the whole number 100, because an
// exit has to be spelled as a plain integer, and the message repeats the author's spelling.
INSTANTIATE_TEST_SUITE_P(Maps, ShapeFaults, testing::Values(
    ShapeFault{.Name = "ExitAsString", .Json = "{\"rooms\": [{},\n {\"north\": \"2\"}]}", .Line = 2, .Column = 12,
               .ReasonPart = "room 2 north: expected an integer room number, found a string"},
    ShapeFault{.Name = "ExitWithFraction", .Json = "{\"rooms\": [{\"east\": 2.5}]}", .Line = 1, .Column = 21,
               .ReasonPart = "room 1 east: exit 2.5 is not an integer"},
    ShapeFault{.Name = "ExitWithExponent", .Json = "{\"rooms\": [{\"west\": 1e2}]}", .Line = 1, .Column = 21,
               .ReasonPart = "room 1 west: exit 1e2 is not an integer"},
    ShapeFault{.Name = "ExitAboveRange", .Json = "{\"rooms\": [{\"south\": 9223372036854775808}]}", .Line = 1,
               .Column = 22, .ReasonPart = "room 1 south: exit 9223372036854775808 is outside"},
    ShapeFault{.Name = "ExitBelowRange", .Json = "{\"rooms\": [{\"south\": -9223372036854775809}]}", .Line = 1,
               .Column = 22, .ReasonPart = "outside the signed 64-bit range"},
    ShapeFault{.Name = "ExitNull", .Json = "{\"rooms\": [{\"north\": null}]}", .Line = 1, .Column = 22,
               .ReasonPart = "found null"},
    ShapeFault{.Name = "DescriptionNotString", .Json = "{\"rooms\": [{\"description\": 5}]}", .Line = 1, .Column = 28,
               .ReasonPart = "room 1 description: expected a string, found the number 5"},
    ShapeFault{.Name = "RoomsNotArray", .Json = "{\"rooms\": {}}", .Line = 1, .Column = 11,
               .ReasonPart = "rooms: expected an array, found an object"},
    ShapeFault{.Name = "RoomNotObject", .Json = "{\"rooms\": [{}, {}, 7]}", .Line = 1, .Column = 20,
               .ReasonPart = "room 3: expected an object"},
    ShapeFault{.Name = "UnknownRoomKey", .Json = "{\"rooms\": [{\"nort\": 1}]}", .Line = 1, .Column = 13,
               .ReasonPart = "room 1: unknown key \"nort\""},
    ShapeFault{.Name = "UnknownMapKey", .Json = "{\"room\": []}", .Line = 1, .Column = 2,
               .ReasonPart = "unknown key \"room\""},
    ShapeFault{.Name = "NoRooms", .Json = "{\"header\": 1}", .Line = 1, .Column = 1, .ReasonPart = "no \"rooms\""},
    ShapeFault{.Name = "MapNotObject", .Json = "[]", .Line = 1, .Column = 1,
               .ReasonPart = "the map: expected an object"}),
    test_support::CaseName());

// However long the input, a message repeats only its start: an exit, a key or
// a number of megabytes gives a line of a few dozen characters.
TEST(MapJson, MessagesQuoteLongInputShort)
{
    const std::string digits(4'000'000, '7');
    const std::string key(4'000'000, 'k');
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"exit outside the range", "{\"rooms\": [{\"north\": " + digits + "}]}"},
        {"exit with a fraction", "{\"rooms\": [{\"north\": " + digits + ".5}]}"},
        {"description a number", "{\"rooms\": [{\"description\": " + digits + "}]}"},
        {"unknown room key", "{\"rooms\": [{\"" + key + "\": 1}]}"},
        {"unknown map key", "{\"" + key + "\": 1}"},
    };
    for (const auto& [label, json] : cases) {
        try {
            MapFromJson(json);
            ADD_FAILURE() << label << ": no error";
        } catch (const JsonError& error) {
            const std::string message = error.what();
            EXPECT_LT(message.size(), 200u) << label;
            // The long input is made of sevens or of the letter k, and a seven in the message
            // tells which of them was quoted.
            const std::string start = message.find('7') != std::string::npos ? std::string(40, '7') : std::string(40, 'k');
            // At least forty characters of the input have to stand before the ellipsis, so the
            // message still shows what it is about.
            EXPECT_NE(message.find(start + "\u2026"), std::string::npos) << label << ": " << message;
        }
    }
}

// A character with no place in the map's code page, and the code point by which the error has to
// name it.
struct ForeignCharacter {
    const char* Name;
    std::string Description; // UTF-8, as in the JSON
    const char* CodePoint;
};

class ForeignCharacters : public testing::TestWithParam<ForeignCharacter> {};

TEST_P(ForeignCharacters, AreNamedWithTheirRoom)
{
    const ForeignCharacter& character = GetParam();
    const std::string json = "{\"rooms\": [{\"description\": \"fine \xC4\x8D\"},\n  {\"description\": \"" + character.Description + "\"}]}";
    try {
        MapFromJson(json);
        FAIL() << "no error for " << character.Description;
    } catch (const JsonError& error) {
        EXPECT_EQ(error.Position().Line, 2u);
        EXPECT_NE(error.Reason().find("room 2 description"), std::string::npos) << error.what();
        EXPECT_NE(error.Reason().find(character.CodePoint), std::string::npos) << error.what();
        EXPECT_NE(error.Reason().find("Windows-1250"), std::string::npos) << error.what();
    }
}

// EscapedEmoji writes the same character as Emoji as a surrogate pair. The two halves have to be
// joined before the check, since D83D and DE00 together mean U+1F600.
INSTANTIATE_TEST_SUITE_P(Texts, ForeignCharacters, testing::Values(
    ForeignCharacter{"Chinese", "the \xE4\xB8\xAD gate", "U+4E2D"},
    ForeignCharacter{"Emoji", "\xF0\x9F\x98\x80", "U+1F600"},
    ForeignCharacter{"EscapedEmoji", "\\ud83d\\ude00", "U+1F600"},
    ForeignCharacter{"Cyrillic", "\xD0\x96", "U+0416"}),
    test_support::CaseName());

} // namespace
} // namespace roommap
