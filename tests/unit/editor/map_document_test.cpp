// The editor's map document: what each command leaves current and shown, and
// undo and redo giving back the map byte for byte.

#include "editor/document/map_document.h"
#include "mapcheck/map_lint.h"
#include "mapcheck/map_reading.h"
#include "rooms/room_file.h"
#include "runtime/errors.h"
#include "tests/support/file_bytes.h"
#include "tests/support/free_memory.h"
#include "tests/support/map_bytes.h"
#include "tests/support/room_spec.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace editor {
namespace {

using test_support::MapFileBytes;
using test_support::RoomSpec;
using Display = Update::Display;

const std::vector<RoomSpec> FiveRooms{
    {.Description = "Soba 1", .North = 2, .South = 3, .East = 5},
    {.Description = "Soba 2", .West = 1, .South = 4, .East = 3},
    {.Description = "Soba 3", .North = 1, .West = 2, .South = 5, .East = 4},
    {.Description = "Soba 4", .North = 3, .West = 5, .East = 2},
    {.Description = "Soba 5", .North = 4, .West = 3, .South = 1},
};

// Exits that DeleteRoom cannot give back by itself: past the end, negative, beyond 32 bits.
const std::vector<RoomSpec> OddExits{
    {.Description = "a", .North = 1, .West = 9, .South = -1, .East = 2},
    {.Description = "b\r\nc", .North = 1, .South = 3, .East = 8589934592},
    {.Description = "", .North = 2, .West = 2, .East = -8589934592},
    {std::string("\0\xe8", 2), 4, 1, 1, 1},
    {.Description = "e", .North = 5, .East = 3},
};

class MapDocumentTest : public testing::Test {
protected:
    void Load(const std::vector<RoomSpec>& rooms)
    {
        const LoadOutcome outcome = document.Load(folder.Write("map", MapFileBytes(rooms)));
        ASSERT_FALSE(outcome.Error);
    }
    // The map as Snimi writes it.
    std::string Bytes()
    {
        const std::string path = folder.File("saved");
        document.Save(path);
        return test_support::ReadFile(path);
    }
    std::int64_t Current() const { return document.CurrentRoom() ? document.CurrentRoom()->Id : 0; }

    test_support::TempFolder folder;
    MapDocument document;
};

TEST_F(MapDocumentTest, StartsEmptyWithNothingToUndo)
{
    EXPECT_FALSE(document.Rooms().FirstRoom);
    EXPECT_FALSE(document.CurrentRoom());
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.CanRedo());
    EXPECT_EQ(document.Undo(), Update{});
    EXPECT_EQ(document.Delete(0), Update{});
    EXPECT_EQ(document.Pick(1), Update{});
    EXPECT_FALSE(document.Confirm({"0", "0", "0", "0"}, "x"));
    EXPECT_FALSE(document.CanUndo());
}

TEST_F(MapDocumentTest, AddShowsTheNewRoomsNumbersOnly)
{
    Load(FiveRooms);
    document.Pick(2);
    EXPECT_EQ(document.Add(), (Update{Update::Lists::Follow, Display::Numbers, true}));
    EXPECT_EQ(Current(), 6);
    EXPECT_EQ(document.Rooms().RoomCount, 6);
}

struct DeleteCase {
    const char* name;
    std::int64_t current; // picked before Brisi
    std::int64_t k;       // the chooser's pick, 0 for none
    std::int64_t shown;   // current afterwards in the five rooms
};

class DeleteTest : public MapDocumentTest, public testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTest, ShowsTheRoomAfterTheCurrentOneAndUndoGivesBackEveryByte)
{
    const DeleteCase& row = GetParam();
    for (const std::vector<RoomSpec>& map : {FiveRooms, OddExits}) {
        Load(map);
        const std::string before = Bytes();
        document.Pick(row.current);
        const std::int64_t current = Current();
        EXPECT_EQ(document.Delete(row.k), (Update{Update::Lists::Follow, Display::Room, true}));
        if (&map == &FiveRooms) {
            EXPECT_EQ(Current(), row.shown);
        }
        const std::string after = Bytes();
        ASSERT_NE(after, before);

        document.Undo();
        EXPECT_EQ(Bytes(), before);
        EXPECT_EQ(Current(), current);
        EXPECT_EQ(document.Rooms().LastRoom->Id, document.Rooms().RoomCount);
        document.Redo();
        EXPECT_EQ(Bytes(), after);
        document.Undo();
        EXPECT_EQ(Bytes(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Brisi, DeleteTest,
                         testing::Values(DeleteCase{"middle", 3, 3, 3}, DeleteCase{"first_by_none", 2, 0, 2},
                                           DeleteCase{"room_after_current", 1, 2, 2},
                                           DeleteCase{"last_while_current", 5, 5, 1},
                                           DeleteCase{"first_after_last", 5, 1, 1},
                                           DeleteCase{"last_after_current", 4, 5, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapDocumentTest, DeletingTheOnlyRoomLeavesNoneCurrentAndUndoBringsItBack)
{
    Load({{.Description = "only", .North = 1, .East = 1}});
    const std::string before = Bytes();
    EXPECT_EQ(document.Delete(1).Show, Display::Clear);
    EXPECT_FALSE(document.CurrentRoom());
    EXPECT_FALSE(document.Rooms().LastRoom);
    EXPECT_EQ(document.Undo().Show, Display::Room);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Current(), 1);
}

TEST_F(MapDocumentTest, UndoOfAddKeepsExitsThatNamedItsNumberBeforeIt)
{
    Load({{.Description = "a", .North = 4, .West = 3, .East = 9}, {.Description = "b", .South = 4}, {"c"}});
    const std::string before = Bytes();
    document.Pick(2);
    document.Add();
    ASSERT_TRUE(document.Confirm({"1", "2", "3", "4"}, "new"));
    document.Undo();
    document.Undo();
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Current(), 2);
    document.Redo();
    EXPECT_EQ(document.Rooms().RoomCount, 4);
    EXPECT_EQ(Current(), 4);
    document.Redo();
    EXPECT_EQ(document.Rooms().LastRoom->Room.Description, "new");
    EXPECT_FALSE(document.CanRedo());
}

TEST_F(MapDocumentTest, ConfirmConvertsEveryTextBeforeStoringAny)
{
    Load(FiveRooms);
    const std::string before = Bytes();
    document.Pick(2);
    EXPECT_THROW(document.Confirm({"1", "8589934592", "3", "4"}, "x"), std::exception);
    EXPECT_THROW(document.Confirm({"", "1", "1", "1"}, "x"), std::exception);
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(document.CanUndo()); // the load
    document.Undo();
    EXPECT_FALSE(document.CanUndo());
}

// A description the map's 32-bit length cannot hold is refused as the exits
// are: with a message, and nothing stored.
TEST_F(MapDocumentTest, ConfirmRefusesADescriptionTooLongForAMapFile)
{
    if (test_support::MemoryAvailable() < (std::uint64_t{8} << 30))
        GTEST_SKIP() << "a 2 GiB description needs 8 GiB of free memory";
    Load(FiveRooms);
    const std::string before = Bytes();
    document.Pick(2);
    try {
        document.Confirm({"1", "2", "3", "4"}, std::string(rooms::MaxDescriptionLength + 1, 'x'));
        FAIL() << "a description of 2^31 bytes was stored";
    } catch (const runtime::Error& error) {
        EXPECT_NE(std::string(error.what()).find("najvise 2147483647 bajtova"), std::string::npos) << error.what();
    }
    EXPECT_EQ(Bytes(), before);
    document.Undo();
    EXPECT_FALSE(document.CanUndo()) << "the refused Potvrdi was recorded";
}

TEST_F(MapDocumentTest, ConfirmIsUndoneAndRedoneAndShowsItsRoom)
{
    Load(FiveRooms);
    const std::string before = Bytes();
    document.Pick(2);
    const auto update = document.Confirm({"-1", "0", "5", "2147483647"}, "nova\r\nsoba");
    ASSERT_TRUE(update);
    EXPECT_EQ(*update, (Update{Update::Lists::Keep, Display::Keep, true}));
    const std::string after = Bytes();
    document.Pick(4);
    EXPECT_EQ(document.Undo().Show, Display::Room);
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(Bytes(), before);
    document.Redo();
    EXPECT_EQ(Bytes(), after);
}

TEST_F(MapDocumentTest, LoadIsAStepThatGivesBackTheMapItReplaced)
{
    Load(FiveRooms);
    document.Pick(2);
    const std::string five = Bytes();
    Load(OddExits);
    EXPECT_EQ(Current(), 5);
    const std::string odd = Bytes();
    EXPECT_EQ(document.Undo(), (Update{Update::Lists::Follow, Display::Room, true}));
    EXPECT_EQ(Bytes(), five);
    EXPECT_EQ(Current(), 2);
    document.Redo();
    EXPECT_EQ(Bytes(), odd);
    EXPECT_EQ(Current(), 5);
}

TEST_F(MapDocumentTest, LoadShowsTheLastRoomOrKeepsTheDisplayOfAnEmptyEditor)
{
    const std::string empty = folder.Write("empty", MapFileBytes({}));
    LoadOutcome outcome = document.Load(empty);
    EXPECT_EQ(outcome.Changes.Show, Display::Keep);
    Load(FiveRooms);
    outcome = document.Load(empty);
    EXPECT_EQ(outcome.Result, 0);
    EXPECT_EQ(outcome.Changes, (Update{Update::Lists::Rebuild, Display::Clear, true}));
    EXPECT_FALSE(document.CurrentRoom());
}

TEST_F(MapDocumentTest, LoadThatFailsBeforeTheFirstRoomChangesNoRoomAndIsNoStep)
{
    Load(FiveRooms);
    document.Undo();
    Load(FiveRooms);
    const std::string before = Bytes();
    document.Pick(2);
    for (const std::string& damaged : {std::string("\x01\0\0", 3), MapFileBytes({{"Soba 1"}}).substr(0, 10),
                                       MapFileBytes({{"Soba 1"}}, -5)}) {
        const LoadOutcome outcome = document.Load(folder.Write("damaged", damaged));
        EXPECT_EQ(outcome.Result, -1);
        EXPECT_EQ(outcome.Changes, Update{});
        EXPECT_EQ(Current(), 2);
        EXPECT_EQ(Bytes(), before);
    }
    const LoadOutcome missing = document.Load(folder.File("missing"));
    EXPECT_TRUE(missing.Error);
    EXPECT_EQ(missing.Changes, Update{});
    document.Undo();
    EXPECT_FALSE(document.Rooms().FirstRoom);
}

TEST_F(MapDocumentTest, ADamagedLoadReplacesTheMapWithTheRoomsRead)
{
    Load(FiveRooms);
    const std::string five = Bytes();
    const LoadOutcome outcome
        = document.Load(folder.Write("damaged", MapFileBytes({{.Description = "x", .East = 2}, {"y"}}, 3)));
    EXPECT_EQ(outcome.Result, -1);
    EXPECT_TRUE(outcome.Changes.MapChanged);
    EXPECT_EQ(document.Rooms().RoomCount, 2);
    document.Undo();
    EXPECT_EQ(Bytes(), five);
}

// Random commands, each undone and redone: after every undo the map is the one
// before the step, byte for byte, across a save too.
TEST_F(MapDocumentTest, EveryStepOfALongEditIsUndoneAndRedoneByteForByte)
{
    Load(OddExits);
    std::mt19937 random(12);
    std::vector<std::string> history{Bytes()};
    for (int command = 0; command < 200; ++command) {
        const std::int64_t count = document.Rooms().RoomCount;
        const auto room = std::uniform_int_distribution<std::int64_t>(0, count)(random);
        switch (random() % 4) {
        case 0: document.Add(); break;
        case 1:
            document.Pick(room);
            if (document.Delete(std::uniform_int_distribution<std::int64_t>(0, count)(random)) == Update{})
                continue;
            break;
        case 2: {
            document.Pick(room);
            const auto exit = [&] { return std::to_string(std::uniform_int_distribution<int>(-1, 12)(random)); };
            if (!document.Confirm({exit(), exit(), exit(), exit()}, "opis " + std::to_string(command)))
                continue;
            break;
        }
        default: continue;
        }
        history.push_back(Bytes());
    }
    for (auto state = history.rbegin() + 1; state != history.rend(); ++state) {
        ASSERT_TRUE(document.CanUndo());
        document.Undo();
        ASSERT_EQ(Bytes(), *state);
    }
    document.Undo(); // the first load
    EXPECT_FALSE(document.CanUndo());
    document.Redo();
    for (auto state = history.begin() + 1; state != history.end(); ++state) {
        document.Redo();
        ASSERT_EQ(Bytes(), *state);
    }
    EXPECT_FALSE(document.CanRedo());
}

TEST_F(MapDocumentTest, OnlyTheNewestReplacedMapsAreKept)
{
    document.Add();
    for (std::size_t load = 0; load <= MapDocument::MostReplacedMapsKept; ++load) {
        Load({{"map " + std::to_string(load)}});
        document.Add();
    }
    std::size_t undone = 0;
    while (document.CanUndo()) {
        document.Undo();
        ++undone;
    }
    // The first Add and the first load went with the oldest replaced map, the empty one.
    EXPECT_EQ(undone, 2 * MapDocument::MostReplacedMapsKept + 1);
    EXPECT_EQ(document.Rooms().FirstRoom->Room.Description, "map 0");
    EXPECT_EQ(document.Rooms().RoomCount, 1);
    while (document.CanRedo())
        document.Redo();
    EXPECT_EQ(document.Rooms().RoomCount, 2);
    EXPECT_EQ(document.Rooms().FirstRoom->Room.Description, "map " + std::to_string(MapDocument::MostReplacedMapsKept));
}

TEST_F(MapDocumentTest, ACommandAfterUndoDropsWhatCouldBeRedone)
{
    Load(FiveRooms);
    document.Add();
    document.Undo();
    EXPECT_TRUE(document.CanRedo());
    document.Pick(1);
    EXPECT_TRUE(document.CanRedo()); // picking a room is no step
    document.Delete(1);
    EXPECT_FALSE(document.CanRedo());
    EXPECT_EQ(document.Redo(), Update{});
}

TEST_F(MapDocumentTest, CheckGivesRoommapsFindingsWithTheRoomEachNames)
{
    Load({{.Description = "a", .West = 9, .East = 2}, {.Description = "b"}, {.Description = "c", .North = -1}});
    const std::string before = Bytes();
    std::vector<std::string> roommapTexts;
    for (const mapcheck::Finding& finding : mapcheck::CheckMap(mapcheck::LoadMap(folder.File("map"))))
        roommapTexts.push_back(mapcheck::FormatFinding(finding));

    const std::vector<MapFinding> findings = document.Check();
    std::vector<std::string> texts;
    for (const MapFinding& finding : findings) {
        texts.push_back(finding.Text);
        EXPECT_EQ(finding.Summary, finding.Text.starts_with("summary: ")) << finding.Text;
        if (!finding.Summary)
            EXPECT_EQ(finding.Room, finding.Text.substr(finding.Text.find("room ") + 5, 1)[0] - '0') << finding.Text;
        else
            EXPECT_EQ(finding.Room, 0) << finding.Text;
    }
    EXPECT_EQ(texts, roommapTexts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "error: room 1 west: exit 9 names no room (the map has 3 rooms)"),
              texts.end());
    // The map was lent to the check, not lost.
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Current(), 3);
}

TEST_F(MapDocumentTest, CheckOfAnEmptyMapNamesNoRoom)
{
    const std::vector<MapFinding> findings = document.Check();
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Text, "error: the map has no rooms");
    EXPECT_EQ(findings[0].Room, 0);
}

TEST(RoomNamedBy, ReadsTheNumberThatStartsTheText)
{
    const struct {
        const char* text;
        std::int64_t room;
    } rows[] = {{"room 12 north: one-way exit to room 3", 12}, {"room 4: cannot be reached from room 1", 4},
                {"header: room count 3 is not the number of rooms read (2)", 0}, {"room x", 0}, {"room ", 0}};
    for (const auto& row : rows)
        EXPECT_EQ(RoomNamedBy({mapcheck::Finding::Severity::Warning, row.text}), row.room) << row.text;
}

} // namespace
} // namespace editor
