// The status log's line rules, and that its viewer always sees the same text.
#include "game/core/status_log.h"
#include "tests/unit/game/game_fixture.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game::fixtures {
namespace {

using Step = std::function<void(StatusLog&)>;

Step Add(std::string line) { return [line](StatusLog& log) { log.AddLogLine(line); }; }
Step SetLast(std::string line) { return [line](StatusLog& log) { log.SetLastLogLine(line); }; }
Step SetText(std::string text) { return [text](StatusLog& log) { log.SetLogText(text); }; }
Step AppendText(std::string text) { return [text](StatusLog& log) { log.AppendLogText(text); }; }
Step Clear() { return [](StatusLog& log) { log.ClearLog(); }; }
Step Echo(std::string typed)
{
    return [typed](StatusLog& log) { log.SetLastLogLine(log.GetLastLogLine() + typed); };
}

struct LogCase {
    const char* Name;
    std::vector<Step> Steps;
    std::string Text;
    std::string LastLine;
    std::size_t LastLineStart;
};

class StatusLogRules : public testing::TestWithParam<LogCase> {};

TEST_P(StatusLogRules, TextLastLineAndViewerAgree)
{
    const LogCase& c = GetParam();
    StatusLog log;
    LogMirror mirror;
    log.AddViewer(&mirror);
    for (const Step& step : c.Steps)
        step(log);
    EXPECT_EQ(log.GetLogText(), c.Text);
    EXPECT_EQ(log.GetLastLogLine(), c.LastLine);
    EXPECT_EQ(log.LastLineStart(), c.LastLineStart);
    EXPECT_EQ(log.EndsWithLineBreak(), c.Text.ends_with("\r\n"));
    EXPECT_EQ(mirror.Text, c.Text);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, StatusLogRules,
    testing::Values(
        LogCase{"Empty", {}, "", "", 0},
        LogCase{"EmptyLineOnEmptyLog", {Add("")}, "\r\n", "", 0},
        LogCase{"LineOnEmptyLog", {Add("A")}, "A\r\n", "A", 0},
        LogCase{"LineAfterOpenLine", {SetText("A"), Add("B")}, "A\r\nB", "B", 3},
        LogCase{"EmptyLineEndsOpenLine", {SetText("A"), Add("B"), Add("")}, "A\r\nB\r\n", "B", 3},
        LogCase{"EmptyLineAfterTerminated", {Add("A"), Add("")}, "A\r\n\r\n", "", 3},
        LogCase{"EchoOnPrompt", {Add("A"), Add("P"), Echo("C")}, "A\r\nPC\r\n", "PC", 3},
        LogCase{"EchoThenBlankLine", {Add("A"), Add("P"), Echo("C"), Add("")}, "A\r\nPC\r\n\r\n", "", 7},
        LogCase{"SetLastOnOpenLine", {SetText("A\r\nP"), SetLast("S")}, "A\r\nS", "S", 3},
        LogCase{"SetLastOnEmptyLog", {SetLast("S")}, "S", "S", 0},
        LogCase{"EmptyingAnOpenLineMakesTheLineBeforeLast", {SetText("A\r\nB\r\nP"), SetLast("")}, "A\r\nB\r\n", "B", 3},
        LogCase{"SetLastAfterEmptyingAnOpenLine", {SetText("A\r\nP"), SetLast(""), SetLast("X")}, "X\r\n", "X", 0},
        LogCase{"SetLastOnEmptyLastLine", {Add("A"), Add(""), SetLast("S")}, "A\r\nS\r\n", "S", 3},
        LogCase{"SetLastWithItsOwnLineBreak", {Add("A"), SetLast("X\r\nY")}, "X\r\nY\r\n", "Y", 3},
        LogCase{"SetTextEqualChangesNothing", {Add("A"), SetText("A\r\n")}, "A\r\n", "A", 0},
        LogCase{"SetTextExtends", {Add("A"), SetText("A\r\nD")}, "A\r\nD", "D", 3},
        LogCase{"SetTextReplaces", {Add("A"), Add("B"), SetText("C\r\nD\r\n")}, "C\r\nD\r\n", "D", 3},
        LogCase{"SetTextShorter", {Add("A"), Add("B"), SetText("A")}, "A", "A", 0},
        LogCase{"AppendCompletesLineBreak", {SetText("A\r"), AppendText("\nB")}, "A\r\nB", "B", 3},
        LogCase{"LoneCrAndLfStayInTheLine", {Add("a\rb\nc")}, "a\rb\nc\r\n", "a\rb\nc", 0},
        LogCase{"DescriptionWithLineBreakThenEmptyLine",
                {Add("P"), AppendText("D1\r\nD2\r\n"), Add("")}, "P\r\nD1\r\nD2\r\n\r\n", "", 11},
        LogCase{"ClearEmpties", {Add("A"), Add("B"), Clear()}, "", "", 0},
        LogCase{"ClearThenAdd", {Add("A"), Clear(), Add("B")}, "B\r\n", "B", 0}),
    test_support::CaseName());

// The viewer is told of changes only: equal text is no change, and a text that
// only grows arrives as the appended bytes, never as a clear.
TEST(StatusLogViewer, GrowthIsToldAsAppend)
{
    struct Counter final : LogViewer {
        void LogCleared() override { ++Clears; }
        void LogAppended(std::string_view bytes) override { Appended += bytes; }
        void LastLineReplaced(std::string_view) override { ++Replacements; }
        int Clears = 0;
        int Replacements = 0;
        std::string Appended;
    } counter;
    StatusLog log;
    log.AddLogLine("A");
    log.AddViewer(&counter);
    log.SetLogText(log.GetLogText());
    log.SetLogText("A\r\nmore");
    log.AppendLogText("");
    EXPECT_EQ(counter.Clears, 0);
    EXPECT_EQ(counter.Replacements, 0);
    EXPECT_EQ(counter.Appended, "more");
}

} // namespace
} // namespace game::fixtures
