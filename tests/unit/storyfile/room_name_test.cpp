/*
 * Checks how a room description is split into leading blanks, a short name and the rest. Each row
 * is passed through SplitDescription, and the test compares the first two parts, then joins all
 * three to show that no character was lost or changed.
 */
#include "storyfile/room_name.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace storyfile::fixtures {

using test_support::PrintTo;

struct NameCase {
    const char* Name;
    std::string Description;
    std::string Lead;
    std::string RoomName; // the rest is what follows
};

class RoomNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(RoomNameTest, NameIsTheFirstWordsAndThePartsAreTheWholeDescription)
{
    const NameCase& row = GetParam();
    const DescriptionParts parts = SplitDescription(row.Description);
    EXPECT_EQ(parts.Lead, row.Lead);
    EXPECT_EQ(parts.Name, row.RoomName);
    // The rows count on a limit of 40: a name of exactly 40 characters is kept whole.
    EXPECT_LE(parts.Name.size(), LongestName);
    EXPECT_EQ(std::string(parts.Lead) + std::string(parts.Name) + std::string(parts.Rest), row.Description);
}

// A name stops at a sentence end, a line end or the last whole word that fits. "A dry well sinks
// into the floor of this" has 39 characters and "cellar" would make it 46, so that word goes to
// the rest. Only a first word that is too long is cut inside. The mark that ends a sentence is not
// part of the name, and the point in "3.5" ends nothing. After 40 blanks, Lead is empty too and
// the rest holds everything.
INSTANTIATE_TEST_SUITE_P(Descriptions, RoomNameTest, testing::Values(
    NameCase{"Empty", "", "", ""},
    NameCase{"OneSentence", "The hall.", "", "The hall"},
    NameCase{"FirstSentenceWithinForty", "A hall whose roof fell long ago. Ivy has swallowed the banners.", "",
             "A hall whose roof fell long ago"},
    NameCase{"QuestionEndsASentence", "Who goes there? A guard, by the look of him.", "", "Who goes there"},
    NameCase{"WholeWordsWithoutASentenceEnd", "A dry well sinks into the floor of this cellar and goes on", "",
             "A dry well sinks into the floor of this"},
    NameCase{"FortyCharactersExactly", "Forty characters of words make this name and more", "",
             "Forty characters of words make this name"},
    NameCase{"LongFirstWordCutInside", std::string(50, 'x'), "", std::string(40, 'x')},
    NameCase{"FirstLineOnly", "Cellar\r\nDark and wet.", "", "Cellar"},
    NameCase{"LineFeedEndsTheLineToo", "Cellar\nDark", "", "Cellar"},
    NameCase{"BlanksBeforeTheName", "  \tHall of mirrors", "  \t", "Hall of mirrors"},
    NameCase{"NoWordWithinForty", std::string(40, ' ') + "Hall", "", ""},
    NameCase{"FirstLineEmpty", "\r\nHall", "", ""},
    NameCase{"PointInsideAWord", "Room 3.5 of the tower", "", "Room 3.5 of the tower"},
    NameCase{"CodePageLetters", "\x8Auma je tamna. I hladna.", "", "\x8Auma je tamna"}),
    test_support::CaseName());

} // namespace storyfile::fixtures
