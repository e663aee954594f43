// What a line of the terminal player's input asks for: a command line, or one of
// the game's menu operations, or the terminal's own items, with a backslash.
#include "game/tty/typed_line.h"

#include "game/core/menu_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace game::fixtures {
namespace {

TEST(TypedLines, MenuItemsAndCommands)
{
    struct Case {
        std::string Line;
        tty::LineKind Kind;
        std::string Text;
        std::string_view Operation = {}; // the row's name, for a menu operation
    };
    const Case cases[] = {
        {"go north", tty::LineKind::Command, "go north"},
        {"", tty::LineKind::Command, ""},
        {"\\\\x", tty::LineKind::Command, "\\x"},
        {"\\new", tty::LineKind::Operation, "", "itmNewGame"},
        {"\\new  ", tty::LineKind::Operation, "", "itmNewGame"},
        {"\\save my game.sav", tty::LineKind::Operation, "my game.sav", "itmSaveGame"},
        {"\\open\tg", tty::LineKind::Operation, "g", "itmOpenGame"},
        {"\\close", tty::LineKind::Operation, "", "itmExit"},
        {"\\controls", tty::LineKind::Operation, "", "Controls1"},
        {"\\undo", tty::LineKind::Operation, "", "itmUndoMove"},
        {"\\continue", tty::LineKind::Operation, "", "itmContinueLastGame"},
        {"\\transcript off", tty::LineKind::Transcript, "off"},
        {"\\help", tty::LineKind::Help, ""},
        {"\\help me", tty::LineKind::Invalid, "\\help takes nothing after it"},
        {"\\open", tty::LineKind::Invalid, "\\open needs a file name: \\open FILE"},
        {"\\new game", tty::LineKind::Invalid, "\\new takes nothing after it"},
        {"\\", tty::LineKind::Invalid, ""},
        {"\\NEW", tty::LineKind::Invalid, ""},
    };
    for (const Case& c : cases) {
        tty::TypedLine typed = tty::ParseTypedLine(c.Line);
        EXPECT_EQ(typed.Kind, c.Kind) << c.Line;
        if (c.Kind != tty::LineKind::Invalid || !c.Text.empty()) {
            EXPECT_EQ(typed.Text, c.Text) << c.Line;
        }
        EXPECT_EQ(typed.Operation ? typed.Operation->Name : std::string_view(), c.Operation) << c.Line;
    }
}

// Every operation the terminal has is one of its items, in help and in the message
// for an unknown item alike; the window's Save Transcript is the terminal's \transcript.
TEST(TypedLines, TheTerminalsItemsAreTheGamesOperations)
{
    const std::string help = tty::MenuItemsHelp();
    const std::string unknown = tty::ParseTypedLine("\\foo").Text;
    for (const MenuOperation& operation : MenuOperations) {
        if (operation.Terminal.empty())
            continue;
        const std::string written = "\\" + std::string(operation.Terminal) + (operation.TakesFile ? " FILE" : "");
        EXPECT_NE(help.find(written), std::string::npos) << written;
        EXPECT_NE(help.find(operation.Help), std::string::npos) << operation.Help;
        EXPECT_NE(unknown.find(written), std::string::npos) << written;
        EXPECT_EQ(tty::ParseTypedLine(written.substr(0, written.find(' ')) + (operation.TakesFile ? " f" : "")).Operation,
                  &operation);
    }
}

// A menu item the player never meant is quoted in part, however long the line.
TEST(TypedLines, AnUnknownMenuItemIsQuotedInPart)
{
    const tty::TypedLine typed = tty::ParseTypedLine("\\" + std::string(1 << 20, 'q'));
    EXPECT_EQ(typed.Kind, tty::LineKind::Invalid);
    EXPECT_TRUE(typed.Text.starts_with("unknown menu item \"\\" + std::string(40, 'q') + "\xE2\x80\xA6\"; ")) << typed.Text.substr(0, 80);
    EXPECT_LT(typed.Text.size(), 400u);
}

} // namespace
} // namespace game::fixtures
