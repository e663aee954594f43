// Which directions a set of keywords lets the player walk, and why not.
#include "game/core/walk_commands.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Lines and WhyNotHas run parallel to the array WalkCommands returns, so their order must stay the
// same as its own. A way with an empty line needs a piece of its reason here, since a nullptr
// demands an empty WhyNot.
struct KeywordCase {
    const char* Name;
    TKontrole Keywords;
    std::array<std::string, 4> Lines;       // North, West, South, East
    std::array<const char*, 4> WhyNotHas{}; // a piece of each reason; nullptr where there is a line
};

// GoogleTest finds this by argument-dependent lookup and names the row in its messages instead of
// dumping its bytes.
void PrintTo(const KeywordCase& row, std::ostream* out)
{
    *out << row.Name;
}

class WalkCommandsTest : public testing::TestWithParam<KeywordCase> {};

TEST_P(WalkCommandsTest, LinesTheGameTakesOrWhyNone)
{
    const KeywordCase& row = GetParam();
    const std::array<WalkCommand, 4> commands = WalkCommands(row.Keywords);
    for (std::size_t way = 0; way < commands.size(); ++way) {
        EXPECT_EQ(commands[way].Line, row.Lines[way]) << way;
        // Reasons are searched for a piece, so their full wording may change without touching the
        // table. The null check also keeps a null pointer out of find.
        if (row.WhyNotHas[way])
            EXPECT_NE(commands[way].WhyNot.find(row.WhyNotHas[way]), std::string::npos) << commands[way].WhyNot;
        else
            EXPECT_EQ(commands[way].WhyNot, "");
    }
}

// Works on its own copy, so Standard stays as it is and calls can be nested to change several
// keywords, as WordsOfTheCodePage does with Go and South. The member pointer picks the field.
TKontrole With(TKontrole keywords, std::string TKontrole::*field, std::string word)
{
    keywords.*field = std::move(word);
    return keywords;
}

const TKontrole Standard = StandardKeywords();

// A bad direction word costs only its own way: with West set to "EAST", slot 1 loses its line
// while East in slot 3 keeps "GO EAST". A bad Go word, or a Look word that quits or walks, takes
// all four, which is why those rows leave Lines as {}, four empty strings.
INSTANTIATE_TEST_SUITE_P(Keywords, WalkCommandsTest,
    testing::Values(
        KeywordCase{"Standard", Standard, {"GO NORTH", "GO WEST", "GO SOUTH", "GO EAST"}},
        KeywordCase{"WordsOfTheCodePage", With(With(Standard, &TKontrole::Go, "IDI"), &TKontrole::South, "JUG\x8A"),
            {"IDI NORTH", "IDI WEST", "IDI JUG\x8A", "IDI EAST"}},
        KeywordCase{"LowercaseDirectionCannotBeTyped", With(Standard, &TKontrole::South, "sud"),
            {"GO NORTH", "GO WEST", "", "GO EAST"}, {nullptr, nullptr, "south keyword \"sud\" cannot be typed"}},
        KeywordCase{"DirectionWithABlank", With(Standard, &TKontrole::North, "UP HILL"),
            {"", "GO WEST", "GO SOUTH", "GO EAST"}, {"north keyword \"UP HILL\" cannot be typed"}},
        KeywordCase{"EmptyDirection", With(Standard, &TKontrole::East, ""), {"GO NORTH", "GO WEST", "GO SOUTH", ""},
            {nullptr, nullptr, nullptr, "east keyword \"\" cannot be typed"}},
        // The go command takes the last direction whose word matches.
        KeywordCase{"EqualDirectionsGoTheLaterWay", With(Standard, &TKontrole::West, "EAST"),
            {"GO NORTH", "", "GO SOUTH", "GO EAST"}, {nullptr, "west keyword \"EAST\" is also the east keyword"}},
        KeywordCase{"GoThatIsTheHelpKeyword", With(Standard, &TKontrole::Go, "HELP"), {},
            {"is also the help keyword", "is also the help keyword", "is also the help keyword",
                "is also the help keyword"}},
        KeywordCase{"GoInLowercase", With(Standard, &TKontrole::Go, "go"), {},
            {"go keyword \"go\" cannot be typed", "cannot be typed", "cannot be typed", "cannot be typed"}},
        KeywordCase{"LookThatQuitsAfterEveryMove", With(Standard, &TKontrole::Look, "QUIT"), {},
            {"which quits", "which quits", "which quits", "which quits"}},
        KeywordCase{"LookThatWalksOnAfterEveryMove", With(Standard, &TKontrole::Look, "GO NORTH"), {},
            {"which walks on", "which walks on", "which walks on", "which walks on"}},
        KeywordCase{"LookThatIsHelpIsHarmless", With(Standard, &TKontrole::Look, "HELP"),
            {"GO NORTH", "GO WEST", "GO SOUTH", "GO EAST"}}),
    test_support::CaseName());

// A keyword in a reason is quoted in part, however long the keyword file's line.
TEST(WalkCommands, ALongKeywordIsQuotedInPart)
{
    // About a million lowercase letters, so the word cannot be typed and a reason quoting it whole
    // would be just as long. Only North is changed, so the reason is in slot 0.
    const std::string keyword(1 << 20, 'x');
    const std::array<WalkCommand, 4> commands = WalkCommands(With(Standard, &TKontrole::North, keyword));
    // Compared in full, unlike the table's reasons: the first 40 characters, then an ellipsis in
    // UTF-8 (three bytes) inside the closing quote to show that the word goes on.
    EXPECT_EQ(commands[0].WhyNot, "the north keyword \"" + keyword.substr(0, 40) + "\xE2\x80\xA6\" cannot be typed as one word in capitals");
}

} // namespace
} // namespace game
