// The transcript of a whole visit: what the terminal's transcript writes for the
// same games, at any moment, across the runs that follow one another.
#include "game/core/visit_transcript.h"

#include "game/core/transcript_text.h"
#include "tests/unit/game/game_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace game::fixtures {
namespace {

// A terminal transcript of the same log, as a RunningTranscript writes it into its file.
struct TerminalTranscript {
    std::string text;
    TranscriptStream stream = TextTranscriptStream([this](std::string_view bytes) { text += bytes; });

    void Follow(StatusLog& log) { log.AddViewer(&stream); }
    const std::string& EndedOn(StatusLog& log)
    {
        log.RemoveViewer(&stream);
        stream.Flush();
        return text;
    }
};

// A description with a tab, a lone CR and an escape, and a move, a win, a game
// played again and a quit, then a second run of the game.
TEST_F(GameTest, AVisitReadsAsTheTerminalsTranscriptOfEveryGame)
{
    host.Answers = {true};
    WriteMap({{.Description = "Hall\tone\rtwo\x1B", .East = 2}, {.Description = "Exit"}});
    WriteControls(StandardKeywords);
    VisitTranscript visit;
    TerminalTranscript whole;
    TerminalTranscript untilSaved;
    Game first(host, MapFile(), ControlsFile());
    visit.Follow(first.Log());
    whole.Follow(first.Log());
    untilSaved.Follow(first.Log());
    first.Start();
    first.EnterCommand("go east");
    first.EnterCommand("look");
    EXPECT_EQ(visit.Text(), untilSaved.EndedOn(first.Log()));
    EXPECT_EQ(visit.Text(), visit.Text());
    first.EnterCommand("quit");
    visit.Leave();
    EXPECT_EQ(visit.Text(), whole.EndedOn(first.Log()));

    Game second(host, MapFile(), ControlsFile());
    visit.Follow(second.Log());
    whole.Follow(second.Log());
    second.Start();
    second.EnterCommand("dance");
    const std::string expected = whole.EndedOn(second.Log());
    EXPECT_EQ(visit.Text(), expected);
    // Left before its log goes, as every run's is.
    visit.Leave();
    EXPECT_EQ(visit.Text(), expected);
    // Three fresh games: each run's start and the game played again.
    std::size_t marks = 0;
    for (std::size_t at = expected.find(NewGameLine); at != std::string::npos; at = expected.find(NewGameLine, at + 1))
        ++marks;
    EXPECT_EQ(marks, 3U);
    EXPECT_NE(expected.find("Hall\tone?two?\n"), std::string::npos);
}

TEST(VisitTranscriptAlone, IsEmptyUntilALogIsFollowedAndKeepsWhatWasLeft)
{
    VisitTranscript visit;
    EXPECT_EQ(visit.Text(), "");
    {
        StatusLog log;
        visit.Follow(log);
        log.AddLogLine("A");
        log.AppendLogText("open");
        EXPECT_EQ(visit.Text(), "A\nopen");
        visit.Leave();
    }
    EXPECT_EQ(visit.Text(), "A\nopen");
}

} // namespace
} // namespace game::fixtures
