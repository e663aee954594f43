// The table of the game's menu operations, which every front end builds from:
// what a new row must keep so that the window, the terminal and the page still agree.
#include "game/core/menu_operations.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

namespace game::fixtures {
namespace {

TEST(MenuOperations, NamesAndTerminalFormsAreEachOnce)
{
    std::set<std::string_view> names;
    std::set<std::string_view> terminalForms;
    for (const MenuOperation& operation : MenuOperations) {
        EXPECT_TRUE(names.insert(operation.Name).second) << operation.Name;
        EXPECT_EQ(FindMenuOperation(operation.Name), &operation) << operation.Name;
        EXPECT_FALSE(operation.Caption.empty()) << operation.Name;
        if (!operation.Terminal.empty()) {
            EXPECT_TRUE(terminalForms.insert(operation.Terminal).second) << operation.Terminal;
            EXPECT_FALSE(operation.Help.empty()) << operation.Name;
        }
    }
    EXPECT_EQ(FindMenuOperation("itmNoSuchItem"), nullptr);
    EXPECT_EQ(FindMenuOperation("New Game"), nullptr); // a caption is no name
}

// The specified items keep their order, the added ones are grouped above Exit, and
// Exit, which each front end closes its own way, is the Game menu's last.
TEST(MenuOperations, TheGameMenuEndsInExit)
{
    std::vector<std::string_view> game;
    for (const MenuOperation& operation : MenuOperations)
        if (operation.Menu == GameMenu::Game)
            game.push_back(operation.Name);
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(game.back(), "itmExit");
    EXPECT_EQ(FindMenuOperation("itmExit")->Run, nullptr);
    EXPECT_TRUE(FindMenuOperation("itmExit")->StartsGroup);
    const std::vector<std::string_view> specified = {"itmNewGame", "itmSaveGame", "itmOpenGame", "itmSaveTranscript"};
    EXPECT_EQ(std::vector<std::string_view>(game.begin(), game.begin() + 4), specified);
    // The Options menu's rows come after the Game menu's, as the menu bar has them.
    bool inOptions = false;
    for (const MenuOperation& operation : MenuOperations) {
        EXPECT_FALSE(inOptions && operation.Menu == GameMenu::Game) << operation.Name;
        inOptions = inOptions || operation.Menu == GameMenu::Options;
    }
}

} // namespace
} // namespace game::fixtures
