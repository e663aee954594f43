// The replies a screen reader speaks: after each command only what the game
// answered (no echo, no blank lines, no prompt), and the walk back through them.
#include "game/core/reply_history.h"
#include "tests/support/case_name.h"
#include "tests/unit/game/game_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace game::fixtures {
namespace {

struct ReplyCase {
    const char* Name;
    std::vector<std::string> Typed; // the last one's reply is the one checked
    std::optional<std::string> Reply;
};

class Replies : public GameTest, public testing::WithParamInterface<ReplyCase> {
protected:
    void SetUp() override
    {
        WriteMap(ThreeRooms);
        WriteControls(StandardKeywords);
        game = std::make_unique<Game>(host, MapFile(), ControlsFile());
        // The history is attached before Start, since the opening is itself a reply and would
        // otherwise be missed.
        game->Log().AddViewer(&replies);
    }
    // The history is a member of this class and is destroyed before the game held by the base
    // class, so it is taken off the log while both still exist.
    void TearDown() override { game->Log().RemoveViewer(&replies); }

    ReplyHistory replies;
};

TEST_P(Replies, AreWhatTheGameAnsweredAfterTheEcho)
{
    game->Start();
    // Taking the opening first gives the case without typed lines its answer. Each later reply is
    // taken as soon as it is written, so what is compared at the end belongs to the last line
    // alone.
    std::optional<std::string> reply = replies.TakeReply();
    for (const std::string& line : GetParam().Typed) {
        Type(line);
        reply = replies.TakeReply();
    }
    EXPECT_EQ(reply, GetParam().Reply);
}

// A line of blanks must give no reply at all, which differs from an empty one: a screen reader
// then has nothing to speak.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfAnswer, Replies,
    testing::Values(
        ReplyCase{"TheOpeningIsTheBannerAndTheFirstRoom", {}, "Quorrin V1.0\r\nHall\r\nAvailable exits: EAST"},
        ReplyCase{"AMoveIsTheNewRoom", {"go east"}, "Cellar\r\nDark\r\nAvailable exits: WEST, SOUTH, EAST"},
        ReplyCase{"NoExit", {"go north"}, "You can't go to the north."},
        ReplyCase{"UnknownCommand", {"dance now"}, "Unknown command DANCE NOW. Type HELP for command list."},
        ReplyCase{"TheCommandList",
                  {"help"},
                  "Command list\r\n  HELP - Display this text\r\n  QUIT - Quit game\r\n  LOOK - Look around you\r\n"
                  "  GO {NORTH | WEST | SOUTH | EAST} - move to other room"},
        ReplyCase{"TheFinalRoomHasNoPrompt", {"go east", "go south"}, "Exit\r\nYOU DID IT!!!\r\nYou have found the exit!"},
        ReplyCase{"AnEmptyLineAnswersNothing", {"   "}, std::nullopt}),
    test_support::CaseName());

// A note shown in place of the prompt (the play-test's) joins the reply it closes,
// and the next command's echo still starts a reply of its own.
TEST_F(Replies, ANoteBeforeThePromptJoinsTheReply)
{
    game->Start();
    game->ShowNote("Play-test: playing with the sample keywords.");
    EXPECT_EQ(replies.TakeReply(),
              std::optional<std::string>("Quorrin V1.0\r\nHall\r\nAvailable exits: EAST\r\nPlay-test: playing with the sample keywords."));
    Type("go north");
    EXPECT_EQ(replies.TakeReply(), std::optional<std::string>("You can't go to the north."));
}

TEST_F(Replies, EachIsGivenOnceAndNewGameStartsAfresh)
{
    game->Start();
    ASSERT_TRUE(replies.TakeReply());
    EXPECT_EQ(replies.TakeReply(), std::nullopt);
    // The reply to this move is deliberately left untaken. New Game must drop it, so the next
    // reply taken begins with the banner and holds nothing of the cellar.
    Type("go east");
    game->NewGame();
    EXPECT_EQ(replies.TakeReply(), "Quorrin V1.0\r\nHall\r\nAvailable exits: EAST");
}

TEST_F(Replies, ARefusedCloseAnswersWithItsLine)
{
    game->Start();
    // The opening is taken and thrown away, so that the cancel line is compared on its own.
    replies.TakeReply();
    host.Answers = {false};
    EXPECT_FALSE(game->CloseQuery());
    EXPECT_EQ(replies.TakeReply(), "QUIT - canceled!");
}

// One step of a walk: 'R' a reply of that text is written and taken, 'O' Older,
// 'N' Newer; Older and Newer expect what they give.
struct Step {
    char Key;
    // For Older and Newer, no value means that they are expected to give nothing; an 'R' step must
    // have a text, as it is read without a check.
    std::optional<std::string> Text;
};

struct WalkCase {
    const char* Name;
    std::vector<Step> Steps;
};

class Walk : public testing::TestWithParam<WalkCase> {};

TEST_P(Walk, StopsAtEitherEnd)
{
    StatusLog log;
    ReplyHistory replies;
    log.AddViewer(&replies);
    int index = 0;
    for (const Step& step : GetParam().Steps) {
        ++index;
        if (step.Key == 'R') {
            // These lines imitate one command in the log: the prompt completed with what was
            // typed, a blank line, the answer, and the next prompt. The reply taken must be the
            // answer alone.
            log.AddLogLine(Prompt + "typed");
            log.SetLastLogLine(Prompt + "typed");
            log.AddLogLine("");
            log.AddLogLine(*step.Text);
            log.AddLogLine(Prompt);
            EXPECT_EQ(replies.TakeReply(), step.Text) << "step " << index;
            continue;
        }
        EXPECT_EQ(step.Key == 'O' ? replies.Older() : replies.Newer(), step.Text) << "step " << index;
    }
}

// The first Older gives the newest reply, not the one before it, so after "a" and "b" it says "b"
// and then "a". At either end the same reply is repeated instead of nothing being given. A new
// reply puts the walk back at the newest, so Older after "c" says "c".
INSTANTIATE_TEST_SUITE_P(
    Walks, Walk,
    testing::Values(WalkCase{"NothingBeforeTheFirstReply", {{'O', std::nullopt}, {'N', std::nullopt}}},
                    WalkCase{"OlderFirstRepeatsTheNewest", {{'R', "a"}, {'R', "b"}, {'O', "b"}, {'O', "a"}}},
                    WalkCase{"OlderStopsAtTheOldest", {{'R', "a"}, {'R', "b"}, {'O', "b"}, {'O', "a"}, {'O', "a"}}},
                    WalkCase{"NewerStopsAtTheNewest",
                             {{'R', "a"}, {'R', "b"}, {'O', "b"}, {'O', "a"}, {'N', "b"}, {'N', "b"}}},
                    WalkCase{"NewerBeforeAWalkGivesTheNewest", {{'R', "a"}, {'R', "b"}, {'N', "b"}}},
                    WalkCase{"ANewReplyEndsTheWalk", {{'R', "a"}, {'R', "b"}, {'O', "b"}, {'O', "a"}, {'R', "c"}, {'O', "c"}}}),
    test_support::CaseName());

TEST(ReplyHistoryLimit, KeepsOnlyTheNewestReplies)
{
    StatusLog log;
    ReplyHistory replies;
    log.AddViewer(&replies);
    // The loop runs once more than the limit, so "reply 0" has to make room. With a limit of 3,
    // replies 0 to 3 are written and 1 to 3 remain.
    for (std::size_t i = 0; i <= ReplyHistory::KeptReplies; ++i) {
        log.AddLogLine("reply " + std::to_string(i));
        replies.TakeReply();
    }
    std::optional<std::string> oldest;
    // As the first Older gives the newest, the oldest is reached after as many calls as replies
    // are kept. The one call beyond that checks that the walk stays there.
    for (std::size_t i = 0; i <= ReplyHistory::KeptReplies; ++i)
        oldest = replies.Older();
    EXPECT_EQ(oldest, "reply 1");
}

// A reply is kept as far as a listener hears it: a huge description's start,
// an ellipsis, and the lines at its end, without the prompt.
TEST(HugeReplies, KeepTheirStartAndTheirLastLines)
{
    // The banner, the exits line and their line breaks add 37 characters to the description. The
    // first length therefore stays 63 below HeardStart and is kept whole, while the other two go
    // over it and are shortened.
    for (const std::size_t length : {ReplyHistory::HeardStart - 100, ReplyHistory::HeardStart + 1, std::size_t{3'000'000}}) {
        StatusLog log;
        ReplyHistory replies;
        log.AddViewer(&replies);
        log.AddLogLine("Quorrin V1.0");
        log.AddLogLine("");
        // The text is appended to the empty line just added, so it fills that line and no blank
        // one is left between the banner and the description.
        log.AppendLogText(std::string(length, 'w'));
        log.AddLogLine("");
        log.AddLogLine("Available exits: EAST");
        log.AddLogLine("");
        log.AddLogLine("Waiting for command: ");
        const std::optional<std::string> reply = replies.TakeReply();
        ASSERT_TRUE(reply);
        const std::string whole = "Quorrin V1.0\r\n" + std::string(length, 'w') + "\r\nAvailable exits: EAST";
        if (whole.size() <= ReplyHistory::HeardStart) {
            EXPECT_EQ(*reply, whole);
            continue;
        }
        // The bound covers the whole shortened reply, the ellipsis and its line breaks included.
        EXPECT_LE(reply->size(), ReplyHistory::HeardStart + ReplyHistory::HeardEnd);
        EXPECT_TRUE(reply->starts_with("Quorrin V1.0\r\nwwwww"));
        EXPECT_TRUE(reply->ends_with("ww\r\n\x85\r\nAvailable exits: EAST")) << reply->substr(reply->size() - 40);
        // The walk gives the same shortened text as was spoken, not the full description from the
        // log.
        EXPECT_EQ(replies.Older(), reply);
        log.RemoveViewer(&replies);
    }
}

} // namespace
} // namespace game::fixtures
