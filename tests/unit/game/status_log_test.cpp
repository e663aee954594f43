// The status log's line rules, and that its viewer always sees the same text.
#include "game/core/status_log.h"
#include "tests/unit/game/game_fixture.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace game::fixtures {
namespace {

using Step = std::function<void(StatusLog&)>;

// Each of these makers takes its text by value and captures a copy, so a step can sit in the case
// table and run long after the call that built it.
Step Add(std::string line) { return [line](StatusLog& log) { log.AddLogLine(line); }; }
Step SetLast(std::string line) { return [line](StatusLog& log) { log.SetLastLogLine(line); }; }
Step SetText(std::string text) { return [text](StatusLog& log) { log.SetLogText(text); }; }
Step AppendText(std::string text) { return [text](StatusLog& log) { log.AppendLogText(text); }; }
Step Clear() { return [](StatusLog& log) { log.ClearLog(); }; }
Step Echo(std::string typed)
{
    // The last line is read when the step runs, not when the table is built. On "A\r\nP\r\n" with
    // "C" typed, "PC" takes the place of "P" and the break after the line stays.
    return [typed](StatusLog& log) { log.SetLastLogLine(log.GetLastLogLine() + typed); };
}

struct LogCase {
    const char* Name;
    std::vector<Step> Steps;
    std::string Text;
    std::string LastLine;
    // Byte offset into Text. A break at the very end opens no new line, so "A\r\nPC\r\n" gives 3,
    // the start of "PC", not 7.
    std::size_t LastLineStart;
};

class StatusLogRules : public testing::TestWithParam<LogCase> {};

TEST_P(StatusLogRules, TextLastLineAndViewerAgree)
{
    const LogCase& c = GetParam();
    StatusLog log;
    LogMirror mirror;
    // The mirror joins while the log is still empty, because a viewer is told only of what happens
    // after it is added.
    log.AddViewer(&mirror);
    for (const Step& step : c.Steps)
        step(log);
    EXPECT_EQ(log.GetLogText(), c.Text);
    EXPECT_EQ(log.GetLastLogLine(), c.LastLine);
    EXPECT_EQ(log.LastLineStart(), c.LastLineStart);
    EXPECT_EQ(log.EndsWithLineBreak(), c.Text.ends_with("\r\n"));
    EXPECT_EQ(mirror.Text, c.Text);
}

// A line added to an empty or ended log gets its break after it; added to an open line it gets the
// break before it and stays open itself: "A" and then "B" gives "A\r\nB", with the last line at 1
// + 2 = 3. Replacing the last line keeps the break behind it. Emptying an open line leaves no such
// line: "A\r\nP" becomes "A\r\n", whose last line is "A", so the next replacement hits "A".
INSTANTIATE_TEST_SUITE_P(
    Operations, StatusLogRules,
    testing::Values(
        LogCase{.Name = "Empty", .Steps = {}, .Text = "", .LastLine = "", .LastLineStart = 0},
        LogCase{.Name = "EmptyLineOnEmptyLog", .Steps = {Add("")}, .Text = "\r\n", .LastLine = "", .LastLineStart = 0},
        LogCase{.Name = "LineOnEmptyLog", .Steps = {Add("A")}, .Text = "A\r\n", .LastLine = "A", .LastLineStart = 0},
        LogCase{.Name = "LineAfterOpenLine", .Steps = {SetText("A"), Add("B")}, .Text = "A\r\nB", .LastLine = "B",
                .LastLineStart = 3},
        LogCase{.Name = "EmptyLineEndsOpenLine", .Steps = {SetText("A"), Add("B"), Add("")}, .Text = "A\r\nB\r\n",
                .LastLine = "B", .LastLineStart = 3},
        LogCase{.Name = "EmptyLineAfterTerminated", .Steps = {Add("A"), Add("")}, .Text = "A\r\n\r\n", .LastLine = "",
                .LastLineStart = 3},
        LogCase{.Name = "EchoOnPrompt", .Steps = {Add("A"), Add("P"), Echo("C")}, .Text = "A\r\nPC\r\n",
                .LastLine = "PC", .LastLineStart = 3},
        LogCase{.Name = "EchoThenBlankLine", .Steps = {Add("A"), Add("P"), Echo("C"), Add("")},
                .Text = "A\r\nPC\r\n\r\n", .LastLine = "", .LastLineStart = 7},
        LogCase{.Name = "SetLastOnOpenLine", .Steps = {SetText("A\r\nP"), SetLast("S")}, .Text = "A\r\nS",
                .LastLine = "S", .LastLineStart = 3},
        LogCase{.Name = "SetLastOnEmptyLog", .Steps = {SetLast("S")}, .Text = "S", .LastLine = "S", .LastLineStart = 0},
        LogCase{.Name = "EmptyingAnOpenLineMakesTheLineBeforeLast", .Steps = {SetText("A\r\nB\r\nP"), SetLast("")},
                .Text = "A\r\nB\r\n", .LastLine = "B", .LastLineStart = 3},
        LogCase{.Name = "SetLastAfterEmptyingAnOpenLine", .Steps = {SetText("A\r\nP"), SetLast(""), SetLast("X")},
                .Text = "X\r\n", .LastLine = "X", .LastLineStart = 0},
        LogCase{.Name = "SetLastOnEmptyLastLine", .Steps = {Add("A"), Add(""), SetLast("S")}, .Text = "A\r\nS\r\n",
                .LastLine = "S", .LastLineStart = 3},
        LogCase{.Name = "SetLastWithItsOwnLineBreak", .Steps = {Add("A"), SetLast("X\r\nY")}, .Text = "X\r\nY\r\n",
                .LastLine = "Y", .LastLineStart = 3},
        LogCase{.Name = "SetTextEqualChangesNothing", .Steps = {Add("A"), SetText("A\r\n")}, .Text = "A\r\n",
                .LastLine = "A", .LastLineStart = 0},
        LogCase{.Name = "SetTextExtends", .Steps = {Add("A"), SetText("A\r\nD")}, .Text = "A\r\nD", .LastLine = "D",
                .LastLineStart = 3},
        LogCase{.Name = "SetTextReplaces", .Steps = {Add("A"), Add("B"), SetText("C\r\nD\r\n")}, .Text = "C\r\nD\r\n",
                .LastLine = "D", .LastLineStart = 3},
        LogCase{.Name = "SetTextShorter", .Steps = {Add("A"), Add("B"), SetText("A")}, .Text = "A", .LastLine = "A",
                .LastLineStart = 0},
        LogCase{.Name = "AppendCompletesLineBreak", .Steps = {SetText("A\r"), AppendText("\nB")}, .Text = "A\r\nB",
                .LastLine = "B", .LastLineStart = 3},
        LogCase{.Name = "LoneCrAndLfStayInTheLine", .Steps = {Add("a\rb\nc")}, .Text = "a\rb\nc\r\n",
                .LastLine = "a\rb\nc", .LastLineStart = 0},
        LogCase{.Name = "DescriptionWithLineBreakThenEmptyLine",
                .Steps = {Add("P"), AppendText("D1\r\nD2\r\n"), Add("")}, .Text = "P\r\nD1\r\nD2\r\n\r\n",
                .LastLine = "", .LastLineStart = 11},
        LogCase{.Name = "ClearEmpties", .Steps = {Add("A"), Add("B"), Clear()}, .Text = "", .LastLine = "",
                .LastLineStart = 0},
        LogCase{.Name = "ClearThenAdd", .Steps = {Add("A"), Clear(), Add("B")}, .Text = "B\r\n", .LastLine = "B",
                .LastLineStart = 0}),
    test_support::CaseName());

// The viewer is told of changes only: equal text is no change, and a text that
// only grows arrives as the appended bytes, never as a clear.
TEST(StatusLogViewer, GrowthIsToldAsAppend)
{
    struct Counter final : LogViewer {
        void LogCleared() override { ++Clears; }
        // The bytes are gathered instead of the calls counted, as the test fixes what is told, not
        // in how many pieces.
        void LogAppended(std::string_view bytes) override { Appended += bytes; }
        void LastLineReplaced(std::string_view) override { ++Replacements; }
        int Clears = 0;
        int Replacements = 0;
        std::string Appended;
    } counter;
    StatusLog log;
    log.AddLogLine("A");
    // Added after "A", so that line must not show up in Appended; only later growth may.
    log.AddViewer(&counter);
    log.SetLogText(log.GetLogText());
    // The present text "A\r\n" is the start of the new one, so just the four bytes behind it are
    // told.
    log.SetLogText("A\r\nmore");
    log.AppendLogText("");
    EXPECT_EQ(counter.Clears, 0);
    EXPECT_EQ(counter.Replacements, 0);
    EXPECT_EQ(counter.Appended, "more");
}

// The last line's start is kept as the text grows, from the new bytes alone: it
// must be where a search of the whole text puts it, however the line breaks,
// lone CRs and LFs fall across the appends.
TEST(StatusLogLastLine, KeptAsTheWholeTextWouldGiveIt)
{
    // Halves of a break stand at the ends of pieces, so that one can be completed by a later
    // append: "ab\r" and then "\nc" makes a break, while "\r\r" and then "\n\n" makes one only in
    // the middle.
    const std::vector<std::string> pieces = {"\r", "\n", "\r\n", "a", "\r\r", "\n\n", "ab\r", "\nc", ""};
    // The seed is fixed and the numbers are reduced with %, so every run of the test takes the
    // same steps.
    std::mt19937 random(29);
    for (int run = 0; run < 200; ++run) {
        StatusLog log;
        for (int step = 0; step < 12; ++step) {
            const std::string& piece = pieces[random() % pieces.size()];
            // Cases 2 and 3 both fall to default, so about half of the steps are plain appends.
            switch (random() % 4) {
            case 0: log.AddLogLine(piece); break;
            case 1: log.SetLastLogLine(log.GetLastLogLine() + piece); break;
            default: log.AppendLogText(piece); break;
            }
            // Checked after each step, so a failure shows the text at the first step that went
            // wrong. PrintToString makes its CRs and LFs visible.
            ASSERT_EQ(log.LastLineStart(), LastLineStartOf(log.GetLogText())) << testing::PrintToString(log.GetLogText());
        }
    }
}

} // namespace
} // namespace game::fixtures
