// The terminal player's printer: the log held back by its last line, and on a
// terminal the prompt shown early and the typed echo not printed twice.
#include "game/core/transcript_stream.h"
#include "game/tty/typed_line.h"
#include "tests/unit/game/game_fixture.h"

#include <gtest/gtest.h>

namespace game::fixtures {
namespace {

// Feeds a log to a TranscriptStream and looks at what has been printed after each step, then
// checks how typed lines are sorted into commands and menu items. The stream holds back the last
// line because the log may still replace it, and lets it go once another line follows, the log is
// cleared or Flush is called. On a terminal ShowHeldLine prints the held prompt early and
// TypedOnScreen names what the player has typed behind it, so that neither appears twice.
class Printer : public testing::Test {
protected:
    std::string printed;
    TranscriptStream printer{[this](std::string_view bytes) { printed += bytes; }};
};

TEST_F(Printer, HoldsTheLastLineUntilItCanNoLongerChange)
{
    StatusLog log;
    log.AddViewer(&printer);
    log.AddLogLine("A");
    log.AddLogLine(Prompt);
    // "A" is out because the prompt came after it; the prompt itself waits, since the echo will
    // replace it.
    EXPECT_EQ(printed, "A\r\n");
    log.SetLastLogLine(Prompt + "look");
    EXPECT_EQ(printed, "A\r\n");
    // This blank line settles the prompt line, which is printed with its echo, and is now the held
    // line itself.
    log.AddLogLine("");
    EXPECT_EQ(printed, "A\r\n" + Prompt + "look\r\n");
    log.AppendLogText("open");
    // Clearing settles the held "open", which is printed ahead of the form feed that parts the old
    // text from the new.
    log.ClearLog();
    log.AddLogLine("B");
    printer.Flush();
    EXPECT_EQ(printed, "A\r\n" + Prompt + "look\r\n\r\nopen\fB\r\n");
}

TEST_F(Printer, OnATerminalThePromptComesFirstAndTheEchoIsNotRepeated)
{
    StatusLog log;
    log.AddViewer(&printer);
    log.AddLogLine("Hall");
    log.AddLogLine(Prompt);
    printer.ShowHeldLine();
    EXPECT_EQ(printed, "Hall\r\n" + Prompt);
    printer.TypedOnScreen("look");
    log.SetLastLogLine(log.GetLastLogLine() + "look");
    log.AddLogLine("");
    log.AddLogLine("Hall");
    // The prompt line adds nothing more, not even its line break, as the player's typing has
    // already completed it on screen. The one break printed is the blank line's, and the second
    // "Hall" is still held.
    EXPECT_EQ(printed, "Hall\r\n" + Prompt + "\r\n");

    // A line the log never took (a menu line) leaves the prompt to be shown again.
    log.AddLogLine(Prompt);
    printer.ShowHeldLine();
    printer.TypedOnScreen("\\foo");
    printer.ShowHeldLine();
    EXPECT_EQ(printed, "Hall\r\n" + Prompt + "\r\nHall\r\n" + Prompt + Prompt);
}

// A menu line that the log answers (Undo Move, a refused close, a fresh game)
// leaves the prompt it was typed at as the log's unanswered prompt line.
TEST_F(Printer, OnATerminalAMenuLineStandsForTheBarePrompt)
{
    StatusLog log;
    log.AddViewer(&printer);
    log.AddLogLine(Prompt);
    printer.ShowHeldLine();
    printer.TypedOnScreen("\\undo");
    log.AddLogLine("Move undone");
    log.AddLogLine(Prompt);
    printer.ShowHeldLine();
    printer.TypedOnScreen("\\new");
    log.ClearLog();
    log.AddLogLine("Quorrin V1.0");
    printer.Flush();
    EXPECT_EQ(printed, Prompt + "Move undone\r\n" + Prompt + "\fQuorrin V1.0\r\n");
}

TEST(TypedLines, MenuItemsAndCommands)
{
    struct Case {
        std::string Line;
        tty::LineKind Kind;
        std::string Text;
    };
    // One leading backslash marks a menu item, and two stand for a command that starts with one.
    // The words are matched in lower case, so "\NEW" is invalid.
    const Case cases[] = {
        {"go north", tty::LineKind::Command, "go north"},
        {"", tty::LineKind::Command, ""},
        {"\\\\x", tty::LineKind::Command, "\\x"},
        {"\\new", tty::LineKind::NewGame, ""},
        {"\\new  ", tty::LineKind::NewGame, ""},
        {"\\save my game.sav", tty::LineKind::SaveGame, "my game.sav"},
        {"\\open\tg", tty::LineKind::OpenGame, "g"},
        {"\\close", tty::LineKind::Close, ""},
        {"\\controls", tty::LineKind::Controls, ""},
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
        // Text holds the reason when a line is invalid; a row with an empty reason, such as
        // "\NEW", checks the kind and leaves the wording open.
        if (c.Kind != tty::LineKind::Invalid || !c.Text.empty()) {
            EXPECT_EQ(typed.Text, c.Text) << c.Line;
        }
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
