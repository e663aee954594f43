// The three-way merge: both sides' edits applied to BASE, conflicts exactly
// where both touched one field or one deleted what the other changed.

#include "mapdiff/map_merge.h"
#include "tests/support/case_name.h"
#include "tests/support/room_list.h"
#include "tests/unit/mapdiff/edit_scripts.h"

#include <gtest/gtest.h>

#include <random>

namespace mapdiff {
namespace {

using fixtures::EditedMap;
using fixtures::FreshTexts;
using fixtures::RoomSpec;
using fixtures::SpecsOf;
using test_support::PrintTo;
using test_support::RoomListOf;

// Tests MergeMaps in two ways: fixed cases on a four-room base, whose merged rooms and conflict
// sentences are written out in full, and seeded random edits, whose outcome is known from the edit
// scripts. For the fixed cases MergeOfSpecs turns three lists of specs into room lists, merges
// them and turns the result back into values that compare and print. The random tests start
// EditedMaps from one base and hand all the maps to MergeMaps by number. In a conflict ours is the
// side that is kept, so the order of the arguments matters throughout.
struct Merged {
    std::vector<RoomSpec> Rooms;
    std::vector<std::string> Conflicts;
};

// The order base, ours, theirs is MergeMaps' own. Swapping the last two would change the kept
// value of a conflict, the numbers in its text and which side's appended rooms come first.
Merged MergeOfSpecs(const std::vector<RoomSpec>& base, const std::vector<RoomSpec>& ours,
                    const std::vector<RoomSpec>& theirs)
{
    const rooms::RoomList baseList = RoomListOf(base);
    const rooms::RoomList ourList = RoomListOf(ours);
    const rooms::RoomList theirList = RoomListOf(theirs);
    const MergeResult result = MergeMaps(RoomsByNumber(baseList), RoomsByNumber(ourList), RoomsByNumber(theirList));
    // Only a conflict's text is taken here, so the fixed cases pin the wording; its BaseRoom and
    // Changed are compared in the test of two scripts.
    Merged merged{SpecsOf(result.Merged), {}};
    for (const MergeConflict& conflict : result.Conflicts)
        merged.Conflicts.push_back(conflict.Text);
    return merged;
}

// A corridor 1-2-3 from west to east with 4 south of 3, each exit answered by one back. The four
// descriptions differ, so a room can still be recognised after a deletion has renumbered it.
const std::vector<RoomSpec> Base{{.Description = "a", .East = 2}, {.Description = "b", .West = 1, .East = 3},
                                 {.Description = "c", .West = 2, .South = 4}, {.Description = "d", .North = 3}};

// Each map's exits are in that map's own numbers. With room 2 deleted, BASE's rooms 3 and 4 are 2
// and 3, so the exit south from "c" is written 3 in Ours though BASE has 4.
struct MergeCase {
    const char* Name;
    std::vector<RoomSpec> Ours;
    std::vector<RoomSpec> Theirs;
    std::vector<RoomSpec> Merged;
    std::vector<std::string> Conflicts;
};

class MergeCasesTest : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeCasesTest, TakeBothSidesEdits)
{
    const Merged merged = MergeOfSpecs(Base, GetParam().Ours, GetParam().Theirs);
    // Vectors compare in order, so this checks the rooms' numbers as well as their contents, and
    // the next line the order of the conflicts.
    EXPECT_EQ(merged.Rooms, GetParam().Merged);
    EXPECT_EQ(merged.Conflicts, GetParam().Conflicts);
}

// In the first case "a" loses its east exit and "c" its west one, for both led to the deleted room
// 2. Theirs' "e" leads north to 4, which is 3 in the merged map, while "D" takes its text from
// theirs and its exit, 2, from the renumbering. An exit changed only by renumbering is thus no
// edit and no conflict. A conflict's text gives the room's number in BASE first and then its
// number on ours, or says that ours deleted it.
INSTANTIATE_TEST_SUITE_P(Merge, MergeCasesTest, testing::Values(
    // Ours deleted room 2; theirs changed room 4 and appended a room leading to it.
    MergeCase{"DeletionAndChangeAndAppendedRoom",
              {{.Description = "a"}, {.Description = "c", .South = 3}, {.Description = "d", .North = 2}},
              {{.Description = "a", .East = 2}, {.Description = "b", .West = 1, .East = 3},
               {.Description = "c", .West = 2, .South = 4}, {.Description = "D", .North = 3}, {.Description = "e", .North = 4}},
              {{.Description = "a"}, {.Description = "c", .South = 3}, {.Description = "D", .North = 2},
               {.Description = "e", .North = 3}},
              {}},
    MergeCase{"TheSameChangeOnBothSidesIsOne",
              {{.Description = "x", .East = 2}, Base[1], Base[2], Base[3]},
              {{.Description = "x", .East = 2}, Base[1], {.Description = "c", .West = 2, .South = 1}, Base[3]},
              {{.Description = "x", .East = 2}, Base[1], {.Description = "c", .West = 2, .South = 1}, Base[3]},
              {}},
    MergeCase{"DifferentFieldsOfOneRoom",
              {Base[0], Base[1], {.Description = "c", .North = 1, .West = 2, .South = 4}, Base[3]},
              {Base[0], Base[1], {.Description = "C", .West = 2, .South = 4}, Base[3]},
              {Base[0], Base[1], {.Description = "C", .North = 1, .West = 2, .South = 4}, Base[3]},
              {}},
    MergeCase{"OneFieldChangedDifferently",
              {Base[0], Base[1], {.Description = "c", .West = 2, .South = 1}, Base[3]},
              {Base[0], Base[1], {.Description = "c", .West = 2, .South = 2}, Base[3]},
              {Base[0], Base[1], {.Description = "c", .West = 2, .South = 1}, Base[3]},
              {"conflict: room 3 (ours 3) south: ours 1 (ours 1), theirs 2 (ours 2); ours kept"}},
    // Ours deleted room 1 first, so its room 2 is BASE's room 3.
    MergeCase{"ConflictNamedInBothNumbers",
              {{.Description = "b", .East = 2}, {.Description = "C1", .West = 1, .South = 3}, {.Description = "d", .North = 2}},
              {Base[0], Base[1], {.Description = "C2", .West = 2, .South = 4}, Base[3]},
              {{.Description = "b", .East = 2}, {.Description = "C1", .West = 1, .South = 3}, {.Description = "d", .North = 2}},
              {"conflict: room 3 (ours 2) description: ours \"C1\", theirs \"C2\"; ours kept"}},
    MergeCase{"ChangedOnOursDeletedOnTheirs",
              {Base[0], {.Description = "B", .West = 1, .East = 3}, Base[2], Base[3]},
              {{.Description = "a"}, {.Description = "c", .South = 3}, {.Description = "d", .North = 2}},
              {Base[0], {.Description = "B", .West = 1, .East = 3}, Base[2], Base[3]},
              {"conflict: room 2 (ours 2): theirs deleted it, ours changed its description; ours kept: the room stays"}},
    MergeCase{"DeletedOnOursChangedOnTheirs",
              {{.Description = "a"}, {.Description = "c", .South = 3}, {.Description = "d", .North = 2}},
              {Base[0], {.Description = "b", .West = 1, .East = 4}, Base[2], Base[3]},
              {{.Description = "a"}, {.Description = "c", .South = 3}, {.Description = "d", .North = 2}},
              {"conflict: room 2 (deleted on ours): theirs changed its east; ours kept: the room stays deleted"}},
    // Ours' appended room comes first; theirs' leads to itself and to BASE's room 4.
    MergeCase{"BothSidesAppend",
              {Base[0], Base[1], Base[2], Base[3], {.Description = "o", .West = 1}},
              {Base[0], Base[1], Base[2], Base[3], {.Description = "t", .North = 5, .West = 4}},
              {Base[0], Base[1], Base[2], Base[3], {.Description = "o", .West = 1}, {.Description = "t", .North = 6, .West = 4}},
              {}},
    // Ours led room 1 north into room 4, which theirs deleted: the exit is cleared as Brisi clears it.
    MergeCase{"ExitIntoARoomTheOtherSideDeleted",
              {{.Description = "a", .North = 4, .East = 2}, Base[1], Base[2], Base[3]},
              {Base[0], Base[1], {.Description = "c", .West = 2}},
              {Base[0], Base[1], {.Description = "c", .West = 2}},
              {}}),
    test_support::CaseName());

// A base without rooms: every room of either side is appended, ours first, each
// exit into the other side's rooms moved past ours.
TEST(MergeMaps, OfABaseWithoutRoomsAppendsBothSidesRooms)
{
    // Ours has one room, so theirs' numbers all go up by one: "t" becomes room 2 and its exit to 2
    // becomes 3, "u" becomes room 3 and its exit to 1 becomes 2. The exit of "o" to itself stays
    // 1.
    const Merged merged = MergeOfSpecs({}, {{.Description = "o", .East = 1}},
                                       {{.Description = "t", .North = 2}, {.Description = "u", .South = 1}});
    EXPECT_EQ(merged.Rooms, (std::vector<RoomSpec>{{.Description = "o", .East = 1}, {.Description = "t", .North = 3},
                                                   {.Description = "u", .South = 2}}));
    EXPECT_TRUE(merged.Conflicts.empty());
    EXPECT_TRUE(MergeOfSpecs({}, {}, {}).Rooms.empty());
}

// Whatever the explanation the diff picks, applying it gives the side back:
// merged with an unedited side, a map comes out as it went in.
TEST(MergeMaps, WithOneSideUneditedGivesTheOther)
{
    // A fixed seed, so that a failing run comes again when the test is repeated.
    std::mt19937_64 random(29);
    FreshTexts texts("t");
    for (int run = 0; run < 2000; ++run) {
        // Three texts for up to twelve rooms make many descriptions repeat, so several
        // explanations of one edit can fit. A base of no rooms is drawn too.
        const rooms::RoomList base = fixtures::RandomMap(random, std::uniform_int_distribution<int>(0, 12)(random),
                                                         {"a", "b", "c"});
        EditedMap edited(base);
        // Zero edits are allowed: then all three maps are equal and the merge must give the base
        // back.
        edited.EditAtRandom(random, std::uniform_int_distribution<int>(0, 8)(random), texts);
        const RoomsByNumber baseRooms(base);
        const RoomsByNumber editedRooms(edited.Rooms());
        // A failure prints both maps, from which the case can be written out as a fixed one.
        SCOPED_TRACE(testing::Message() << "run " << run << ": " << testing::PrintToString(SpecsOf(base)) << " edited to "
                                        << testing::PrintToString(SpecsOf(edited.Rooms())));
        // The edited map is passed once as ours and once as theirs, since the two sides are not
        // treated alike where rooms are appended or values conflict.
        const MergeResult ours = MergeMaps(baseRooms, editedRooms, baseRooms);
        EXPECT_EQ(SpecsOf(ours.Merged), SpecsOf(edited.Rooms()));
        EXPECT_TRUE(ours.Conflicts.empty());
        const MergeResult theirs = MergeMaps(baseRooms, baseRooms, editedRooms);
        EXPECT_EQ(SpecsOf(theirs.Merged), SpecsOf(edited.Rooms()));
        EXPECT_TRUE(theirs.Conflicts.empty());
    }
}

// Two scripts of every kind of edit on one map: the merge is the map both
// scripts' edits make, and its conflicts are exactly where both touched one
// field differently or one deleted what the other changed.
TEST(MergeMaps, OfTwoScriptsIsTheMapBothScriptsMake)
{
    std::mt19937_64 random(3);
    int conflicts = 0;
    for (int run = 0; run < 60; ++run) {
        // The prefixes keep the three sources of text apart. If both scripts could write the same
        // description into one room, that would count as one change and not as a conflict.
        FreshTexts baseTexts("base " + std::to_string(run));
        FreshTexts ourTexts("ours " + std::to_string(run));
        FreshTexts theirTexts("theirs " + std::to_string(run));
        const rooms::RoomList base
            = fixtures::RandomMapOfOwnTexts(random, std::uniform_int_distribution<int>(60, 1500)(random), baseTexts);
        // Both scripts start from the same list, so a positive origin means the same base room in
        // each, which is what lets MergeOf match them.
        EditedMap ours(base);
        EditedMap theirs(base);
        ours.EditAtRandom(random, std::uniform_int_distribution<int>(1, 25)(random), ourTexts);
        theirs.EditAtRandom(random, std::uniform_int_distribution<int>(1, 25)(random), theirTexts);
        // Both sides touch a few rooms alike, so that some runs meet in one field.
        const std::int64_t shared = std::uniform_int_distribution<std::int64_t>(1, 50)(random);
        // The smallest base has 60 rooms and a script may make 25 edits, so as few as 35 rooms
        // could be left; a shared number of 40 would then name no room.
        if (shared <= ours.Rooms().RoomCount && shared <= theirs.Rooms().RoomCount) {
            // The number is read in each side's own map. If only ours has deleted a room below it,
            // it names two different base rooms and the exits do not meet, so not each run yields
            // this conflict.
            ours.SetExit(shared, rooms::West, 1);
            theirs.SetExit(shared, rooms::West, 2);
        }

        const MergeResult result = MergeMaps(RoomsByNumber(base), RoomsByNumber(ours.Rooms()), RoomsByNumber(theirs.Rooms()));
        const fixtures::ExpectedMerge expected = fixtures::MergeOf(base, ours, theirs);
        SCOPED_TRACE(testing::Message() << "run " << run << ", " << base.RoomCount << " rooms");
        EXPECT_TRUE(result.OursDerived);
        EXPECT_TRUE(result.TheirsDerived);
        EXPECT_EQ(SpecsOf(result.Merged), expected.Rooms);
        // Conflicts are reduced to the base room and the field, with no field for a deletion
        // against a change, and compared in order, which must be the start's room order.
        std::vector<fixtures::ExpectedConflict> found;
        for (const MergeConflict& conflict : result.Conflicts)
            found.push_back({conflict.BaseRoom, conflict.Changed});
        EXPECT_EQ(found, expected.Conflicts);
        conflicts += static_cast<int>(found.size());
    }
    // Guards the test itself: were the scripts hardly ever to meet, the comparisons above would
    // pass without having tried conflicts.
    EXPECT_GT(conflicts, 20);
}

} // namespace
} // namespace mapdiff
