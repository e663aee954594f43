// The diff: NEW explained as edits of OLD with the fewest changes, in OLD's
// numbers, checked against edit scripts run by the room list's own code and,
// on small maps, against every explanation there is.

#include "mapdiff/diff_lines.h"
#include "mapdiff/explanation_search.h"
#include "mapdiff/map_diff.h"
#include "tests/support/case_name.h"
#include "tests/support/room_list.h"
#include "tests/unit/mapdiff/edit_scripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>

namespace mapdiff {
namespace {

using fixtures::EditedMap;
using fixtures::FreshTexts;
using fixtures::RoomSpec;
using test_support::PrintTo;
using test_support::RoomListOf;

std::vector<std::string> LinesOf(const std::vector<RoomSpec>& oldSpecs, const std::vector<RoomSpec>& newSpecs)
{
    const rooms::RoomList oldList = RoomListOf(oldSpecs);
    const rooms::RoomList newList = RoomListOf(newSpecs);
    const RoomsByNumber oldRooms(oldList);
    const RoomsByNumber newRooms(newList);
    std::vector<std::string> texts;
    for (const DiffLine& line : DiffLines(DiffMaps(oldRooms, newRooms), oldRooms, newRooms, {"OLD", "NEW"}))
        texts.push_back(line.Text);
    return texts;
}

struct LinesCase {
    const char* Name;
    std::vector<RoomSpec> Old;
    std::vector<RoomSpec> New;
    std::vector<std::string> Lines;
};

class DiffLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(DiffLinesTest, NameTheEditsInOldsNumbers)
{
    EXPECT_EQ(LinesOf(GetParam().Old, GetParam().New), GetParam().Lines);
}

const std::vector<RoomSpec> FourRooms{{.Description = "a", .East = 2}, {.Description = "b"},
                                      {.Description = "c", .West = 2}, {.Description = "d", .North = 3}};

INSTANTIATE_TEST_SUITE_P(Diff, DiffLinesTest, testing::Values(
    // Brisi of room 2 clears the exits into it and lowers those above it: no change beyond the deletion.
    LinesCase{"DeletionAlone", FourRooms,
              {{.Description = "a"}, {.Description = "c"}, {.Description = "d", .North = 2}},
              {"delete room 2", "summary: 1 change, the fewest of any explanation"}},
    LinesCase{"EqualMaps", FourRooms, FourRooms, {}},
    LinesCase{"NoRoomsOnEitherSide", {}, {}, {}},
    LinesCase{"DescriptionAndExitsOfKeptRooms", FourRooms,
              {{.Description = "a", .East = 3}, {.Description = "b, changed"}, {.Description = "c", .West = 2},
               {.Description = "d", .North = 3, .South = 1}},
              {"room 1 east: 2 \u2192 3", "room 2 description: \"b\" \u2192 \"b, changed\"",
               "room 4 south: 0 \u2192 1", "summary: 3 changes, the fewest of any explanation"}},
    // The appended room leads to a kept room and to itself: both in OLD's numbers.
    LinesCase{"DeletionAndAppendedRoom", FourRooms,
              {{.Description = "a"}, {.Description = "c"}, {.Description = "d", .North = 2},
               {.Description = "e\r\n\"new\"", .North = 3, .East = 4}},
              {"delete room 2", "add room 5 (new 4): \"e\\r\\n\\\"new\\\"\", north 4, west 0, south 0, east 5",
               "summary: 2 changes, the fewest of any explanation"}},
    // An exit that names no room moves down with each deletion; a negative one stays.
    LinesCase{"ExitsBeyondTheMap", {{.Description = "a", .North = 9, .West = -4}, {.Description = "b"}, {.Description = "c"}},
              {{.Description = "a", .North = 8, .West = -4}, {.Description = "c"}},
              {"delete room 2", "summary: 1 change, the fewest of any explanation"}},
    LinesCase{"EverythingAppended", {}, {{.Description = "a", .East = 2}, {.Description = "b", .West = 1}},
              {"add room 1 (new 1): \"a\", north 0, west 0, south 0, east 2",
               "add room 2 (new 2): \"b\", north 0, west 1, south 0, east 0",
               "summary: 2 changes, the fewest of any explanation"}},
    LinesCase{"EverythingDeleted", {{.Description = "a"}, {.Description = "b"}}, {},
              {"delete room 1", "delete room 2", "summary: 2 changes, the fewest of any explanation"}},
    // Either room could be the one deleted: the later goes, and the summary says another fits as well.
    LinesCase{"TwoExplanationsFit", {{.Description = "a"}, {.Description = "a"}}, {{.Description = "a"}},
              {"delete room 2", "summary: 1 change, the fewest of any explanation; another explanation has as few"}},
    // Nothing of OLD is left in NEW: shown room by room, each room whole.
    LinesCase{"NotDerived", {{.Description = "a", .East = 2}, {.Description = "b", .West = 1}, {.Description = "c"}},
              {{.Description = "x", .South = 2}, {.Description = "y", .North = 1}},
              {"note: NEW does not look derived from OLD: the explanation with the fewest changes keeps few of its "
               "rooms with their description or their exits; the maps are compared room by room",
               "room 1: \"a\", north 0, west 0, south 0, east 2 \u2192 \"x\", north 0, west 0, south 2, east 0",
               "room 2: \"b\", north 0, west 1, south 0, east 0 \u2192 \"y\", north 1, west 0, south 0, east 0",
               "delete room 3", "summary: 3 changes, room by room"}}),
    test_support::CaseName());

TEST(DiffLines, TellTheRoomsOfBothMapsAndCutLongDescriptionsWhenAsked)
{
    const rooms::RoomList oldList = RoomListOf(FourRooms);
    const rooms::RoomList newList = RoomListOf({{.Description = "a"}, {.Description = "c"},
        {.Description = "a description longer than the limit", .North = 2}, {.Description = "e"}});
    const RoomsByNumber oldRooms(oldList);
    const RoomsByNumber newRooms(newList);
    std::vector<std::tuple<std::string, std::int64_t, std::int64_t>> lines;
    for (const DiffLine& line : DiffLines(DiffMaps(oldRooms, newRooms), oldRooms, newRooms, {"OLD", "NEW", 12}))
        lines.emplace_back(line.Text, line.OldRoom, line.NewRoom);
    EXPECT_EQ(lines, (decltype(lines){{"delete room 2", 2, 0},
                                      {"room 4 description: \"d\" \u2192 \"a descriptio\u2026\"", 4, 3},
                                      {"add room 5 (new 4): \"e\", north 0, west 0, south 0, east 0", 0, 4},
                                      {"summary: 3 changes, the fewest of any explanation", 0, 0}}));
}

// What an explanation deleting these rooms costs, straight from the definition.
std::int64_t CostDeleting(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms, const std::vector<bool>& deleted)
{
    const std::int64_t n = oldRooms.Count();
    std::vector<std::int64_t> numberOf(static_cast<std::size_t>(n + 1), 0);
    std::int64_t kept = 0;
    for (std::int64_t i = 1; i <= n; ++i)
        if (!deleted[static_cast<std::size_t>(i)])
            numberOf[static_cast<std::size_t>(i)] = ++kept;
    if (kept > newRooms.Count())
        return -1;
    std::int64_t cost = (n - kept) + (newRooms.Count() - kept);
    for (std::int64_t i = 1; i <= n; ++i) {
        const std::int64_t j = numberOf[static_cast<std::size_t>(i)];
        if (j == 0)
            continue;
        const rooms::Tsoba& before = oldRooms.Room(i);
        const rooms::Tsoba& after = newRooms.Room(j);
        cost += before.Description.View() != after.Description.View();
        for (const rooms::Direction direction : rooms::Directions) {
            const std::int64_t t = rooms::Exit(before, direction);
            const std::int64_t renumbered = t < 1 ? t : t > n ? t - (n - kept) : numberOf[static_cast<std::size_t>(t)];
            cost += renumbered != rooms::Exit(after, direction);
        }
    }
    return cost;
}

struct EveryExplanation {
    std::int64_t Fewest = -1;
    int WithFewest = 0;
    std::vector<std::int64_t> Deleted; // of the only one with the fewest
};

EveryExplanation TryEveryExplanation(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms)
{
    const std::int64_t n = oldRooms.Count();
    EveryExplanation every;
    for (std::uint32_t set = 0; set < (1u << n); ++set) {
        std::vector<bool> deleted(static_cast<std::size_t>(n + 1), false);
        for (std::int64_t i = 1; i <= n; ++i)
            deleted[static_cast<std::size_t>(i)] = set & (1u << (i - 1));
        const std::int64_t cost = CostDeleting(oldRooms, newRooms, deleted);
        if (cost < 0 || (every.Fewest >= 0 && cost > every.Fewest))
            continue;
        if (cost < every.Fewest || every.Fewest < 0) {
            every = {cost, 0, {}};
            for (std::int64_t i = 1; i <= n; ++i)
                if (deleted[static_cast<std::size_t>(i)])
                    every.Deleted.push_back(i);
        }
        ++every.WithFewest;
    }
    return every;
}

std::vector<std::int64_t> DeletedBy(const Explanation& explanation)
{
    std::vector<std::int64_t> deleted;
    for (std::int64_t i = 1; i <= explanation.OldRooms(); ++i)
        if (explanation.NewNumber[static_cast<std::size_t>(i - 1)] == 0)
            deleted.push_back(i);
    return deleted;
}

std::vector<std::int64_t> AddedBy(const Explanation& explanation)
{
    std::vector<std::int64_t> added;
    for (std::int64_t j = explanation.Kept() + 1; j <= explanation.NewRooms(); ++j)
        added.push_back(j);
    return added;
}

bool SameChanges(const std::vector<ChangedRoom>& one, const std::vector<ChangedRoom>& other)
{
    return std::equal(one.begin(), one.end(), other.begin(), other.end(), [](const ChangedRoom& a, const ChangedRoom& b) {
        return a.OldRoom == b.OldRoom && a.NewRoom == b.NewRoom && a.Fields == b.Fields;
    });
}

// Small maps whose descriptions repeat, edited hard: many explanations fit, and
// the search must find the fewest changes of them all, and say when it is not alone.
TEST(FindExplanation, OfSmallMapsIsTheFewestOfEveryExplanation)
{
    std::mt19937_64 random(35);
    FreshTexts texts("t");
    int unique = 0;
    int script = 0;
    for (int run = 0; run < 3000; ++run) {
        const std::vector<std::string> pool{"a", "b", "c", "d", "e"};
        const rooms::RoomList start = fixtures::RandomMap(random, std::uniform_int_distribution<int>(0, 8)(random),
            {pool.begin(), pool.begin() + std::uniform_int_distribution<int>(1, 5)(random)});
        EditedMap edited(start);
        edited.EditAtRandom(random, std::uniform_int_distribution<int>(0, 5)(random), texts);
        const RoomsByNumber oldRooms(start);
        const RoomsByNumber newRooms(edited.Rooms());

        const FoundExplanation found = FindExplanation(oldRooms, newRooms);
        const EveryExplanation every = TryEveryExplanation(oldRooms, newRooms);
        SCOPED_TRACE(testing::Message() << "run " << run << ": " << testing::PrintToString(fixtures::SpecsOf(start))
                                        << " edited to " << testing::PrintToString(fixtures::SpecsOf(edited.Rooms())));
        ASSERT_EQ(found.Changes, every.Fewest);
        EXPECT_EQ(ChangeCount(oldRooms, newRooms, found.Explained), found.Changes);
        EXPECT_EQ(found.FewestPossible, found.Changes);
        EXPECT_EQ(found.AnotherAsFew, every.WithFewest > 1);
        if (every.WithFewest > 1)
            continue;
        ++unique;
        EXPECT_EQ(DeletedBy(found.Explained), every.Deleted);
        // Where the script's own edits are the one explanation with the fewest changes, the diff names them.
        const fixtures::ScriptEdits edits = fixtures::EditsOf(start, edited);
        if (edits.Deleted != every.Deleted)
            continue;
        ++script;
        EXPECT_TRUE(SameChanges(ChangedRooms(oldRooms, newRooms, found.Explained), edits.Changed));
        EXPECT_EQ(AddedBy(found.Explained), edits.Added);
    }
    // The comparisons above ran often enough to mean something.
    EXPECT_GT(unique, 1500);
    EXPECT_GT(script, 1000);
}

// The diff of a script's result against its start, checked to name exactly the
// rooms the script deleted, changed and appended.
MapDiff DiffNamingTheScript(const rooms::RoomList& start, const EditedMap& edited)
{
    const RoomsByNumber oldRooms(start);
    const RoomsByNumber newRooms(edited.Rooms());
    const MapDiff diff = DiffMaps(oldRooms, newRooms);
    const fixtures::ScriptEdits edits = fixtures::EditsOf(start, edited);
    EXPECT_TRUE(diff.Derived());
    EXPECT_EQ(DeletedBy(diff.Explained), edits.Deleted);
    EXPECT_TRUE(SameChanges(diff.Changed, edits.Changed));
    EXPECT_EQ(AddedBy(diff.Explained), edits.Added);
    return diff;
}

// Bigger maps, each description its own, edited by scripts of every kind: the
// diff names exactly the rooms the script deleted, changed and appended, and
// nearly always knows that no explanation takes fewer changes.
TEST(DiffMaps, NamesExactlyWhatAScriptDeletedChangedAndAppended)
{
    std::mt19937_64 random(3535);
    int proven = 0;
    for (int run = 0; run < 40; ++run) {
        FreshTexts texts("room " + std::to_string(run));
        const rooms::RoomList start
            = fixtures::RandomMapOfOwnTexts(random, std::uniform_int_distribution<int>(60, 3000)(random), texts);
        EditedMap edited(start);
        edited.EditAtRandom(random, std::uniform_int_distribution<int>(1, 40)(random), texts);
        SCOPED_TRACE(testing::Message() << "run " << run << ", " << start.RoomCount << " rooms");
        const MapDiff diff = DiffNamingTheScript(start, edited);
        const fixtures::ScriptEdits edits = fixtures::EditsOf(start, edited);
        std::int64_t fields = 0;
        for (const ChangedRoom& room : edits.Changed)
            fields += std::popcount(static_cast<unsigned>(room.Fields));
        EXPECT_EQ(diff.Changes, static_cast<std::int64_t>(edits.Deleted.size() + edits.Added.size()) + fields);
        EXPECT_LE(diff.FewestPossible, diff.Changes);
        proven += diff.FewestPossible == diff.Changes;
        EXPECT_FALSE(diff.AnotherAsFew);
    }
    EXPECT_GE(proven, 36);
}

// Rooms deleted in a block wider than the search's first band are found too,
// though as many were appended, so the maps have as many rooms.
TEST(DiffMaps, FindsABlockOfDeletedRooms)
{
    std::mt19937_64 random(5);
    FreshTexts texts("block");
    const rooms::RoomList start = fixtures::RandomMapOfOwnTexts(random, 2000, texts);
    EditedMap edited(start);
    for (int k = 0; k < 100; ++k)
        edited.Delete(700);
    for (int k = 0; k < 100; ++k)
        edited.Append(texts.Next(), {1, 0, 0, 1900});
    edited.Describe(1500, "changed");
    const MapDiff diff = DiffNamingTheScript(start, edited);
    EXPECT_EQ(diff.FewestPossible, diff.Changes);
}

// In a map so big that no plain band of its rows may be wider than about two
// hundred deletions, three hundred rooms deleted in one place are found all the same.
TEST(DiffMaps, FindsABlockWiderThanAnyBandOfABigMap)
{
    std::mt19937_64 random(300);
    FreshTexts texts("big");
    const rooms::RoomList start = fixtures::RandomMapOfOwnTexts(random, 300'000, texts);
    EditedMap edited(start);
    for (int k = 0; k < 300; ++k)
        edited.Delete(150'000);
    edited.Describe(200'000, "changed");
    const MapDiff diff = DiffNamingTheScript(start, edited);
    EXPECT_EQ(diff.Changes, 301);
    EXPECT_EQ(diff.FewestPossible, diff.Changes);
}

} // namespace
} // namespace mapdiff
