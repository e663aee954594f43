// The command history behind Up and Down: newest first, repeats kept once, and
// Down past the newest gives back what was being typed.
#include "game/core/command_history.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

// One step: 'E' enters the text, 'U' is Up with the text in the box, 'D' is Down.
// Up and Down expect what the box then shows; nothing means the box stays as it is.
struct Step {
    char Key;
    std::string Text;
    std::optional<std::string> Shown = std::nullopt;
};

struct HistoryCase {
    const char* Name;
    std::vector<Step> Steps;
};

class History : public testing::TestWithParam<HistoryCase> {};

TEST_P(History, WalksAsAShellDoes)
{
    CommandHistory history;
    int index = 0;
    for (const Step& step : GetParam().Steps) {
        ++index;
        if (step.Key == 'E') {
            history.Remember(step.Text);
            continue;
        }
        std::optional<std::string> shown = step.Key == 'U' ? history.Older(step.Text) : history.Newer();
        EXPECT_EQ(shown, step.Shown) << "step " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, History,
    testing::Values(
        HistoryCase{"NothingEnteredNothingToWalk", {{'U', "typing"}, {'D', ""}}},
        HistoryCase{"NewestFirstThenBack",
                    {{'E', "look"}, {'E', "go north"}, {'E', "help"},
                     {'U', "", "help"}, {'U', "help", "go north"}, {'U', "go north", "look"}, {'U', "look"},
                     {'D', "", "go north"}, {'D', "", "help"}, {'D', "", ""}, {'D', ""}}},
        HistoryCase{"DownPastTheNewestGivesBackWhatWasTyped",
                    {{'E', "look"}, {'U', "go ea", "look"}, {'D', "", "go ea"}, {'D', ""}, {'U', "go ea", "look"}}},
        HistoryCase{"RepeatsInARowAreKeptOnce",
                    {{'E', "look"}, {'E', "look"}, {'E', "help"}, {'E', "look"}, {'E', "look"},
                     {'U', "", "look"}, {'U', "look", "help"}, {'U', "help", "look"}, {'U', "look"}}},
        HistoryCase{"EmptyLinesAreNotKept", {{'E', "look"}, {'E', ""}, {'U', "", "look"}, {'U', "look"}}},
        HistoryCase{"EnteringEndsTheWalk",
                    {{'E', "a"}, {'E', "b"}, {'U', "x", "b"}, {'U', "b", "a"}, {'E', "a"}, {'D', ""},
                     {'U', "", "a"}, {'U', "a", "b"}, {'U', "b", "a"}, {'U', "a"}}},
        HistoryCase{"LinesAreKeptByteForByte",
                    {{'E', "go \xC4\x8D\t\"x y\""}, {'U', "", "go \xC4\x8D\t\"x y\""}}}),
    test_support::CaseName());

} // namespace
} // namespace game
