// The last game kept when a game ends unwon, and Continue Last Game.
#include "tests/unit/game/game_fixture.h"
#include "game/core/last_game.h"
#include "runtime/errors.h"
#include "runtime/excerpt.h"
#include "tests/support/case_name.h"
#include "tests/support/private_user_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace game::fixtures {
namespace {

// How a game ends, and what is kept of it for Continue Last Game.
enum class Ending { Quit, ConfirmedClose, RefusedClose, EndOfInput, WonAndLeft };

// Commands are entered before the ending itself. The refused close returns before KeptRoom is
// read, since there the file must still hold the earlier game.
struct EndingCase {
    const char* Name;
    Ending How;
    std::vector<std::string> Commands;
    std::optional<std::int64_t> KeptRoom; // nothing: no game kept
};

// GameTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class LastGameKept : public GameTest, public testing::WithParamInterface<EndingCase> {
protected:
    std::string Kept() const { return folder.File("state"); }
};

TEST_P(LastGameKept, WhenTheGameEndsWithoutAWin)
{
    const EndingCase& c = GetParam();
    // A game kept before, which a won game must not leave behind either.
    LastGame(Kept()).Keep(1, runtime::FullPath(MapFile()));
    Game& game = Play(ThreeRooms);
    game.KeepLastGameIn(Kept());
    for (const std::string& command : c.Commands)
        game.EnterCommand(command);
    // The scripted answer is yes for the confirmed close alone, and CloseQuery must return that
    // same answer, which is why the two closes share one check below.
    host.Answers = {c.How == Ending::ConfirmedClose};
    switch (c.How) {
    case Ending::Quit: game.EnterCommand("quit"); break;
    case Ending::ConfirmedClose:
    case Ending::RefusedClose: EXPECT_EQ(game.CloseQuery(), c.How == Ending::ConfirmedClose); break;
    case Ending::EndOfInput: game.InputEnded(); break;
    // The commands have already led into the final room, so nothing more is done to end this game.
    case Ending::WonAndLeft: break;
    }
    const std::string roomFile = Kept() + "/last-game";
    if (c.How == Ending::RefusedClose) {
        // The player stands in room 2 by now, but the file must still hold the 1 kept at the top:
        // asking to close writes nothing until the close is confirmed.
        EXPECT_EQ(ReadFile(roomFile), LittleEndian(std::int64_t{1})) << "the game kept before stays";
        return;
    }
    // This is an assertion because the reads below make sense only if the file is there as
    // expected. The room and map files must exist together or be absent together.
    ASSERT_EQ(std::filesystem::exists(roomFile), c.KeptRoom.has_value());
    EXPECT_EQ(std::filesystem::exists(Kept() + "/last-game-map"), c.KeptRoom.has_value());
    if (!c.KeptRoom)
        return;
    // The room is kept as a 64-bit number, low byte first, so room 2 is the byte 2 followed by
    // seven zero bytes. The map is kept as its full path and a newline.
    EXPECT_EQ(ReadFile(roomFile), LittleEndian(*c.KeptRoom));
    EXPECT_EQ(ReadFile(Kept() + "/last-game-map"), runtime::FullPath(MapFile()) + "\n");
    // A later run goes on from there.
    RecordingHost later;
    // A second game with a host of its own shares only the files with the first, so the room can
    // reach it only through the kept folder. The folder has to be given before StartFromLastGame
    // looks there.
    Game again(later, MapFile(), ControlsFile());
    again.KeepLastGameIn(Kept());
    again.StartFromLastGame();
    EXPECT_EQ(again.Rooms().CurrentRoom->Id, *c.KeptRoom);
    EXPECT_TRUE(later.Errors.empty());
    // Indexed by room id, with an empty entry for 0 because the ids start at 1. A case that keeps
    // room 3 would need a fourth entry here.
    const std::string shown[] = {"", HallLines, CellarLines};
    EXPECT_EQ(again.Log().GetLogText(), Opening(shown[*c.KeptRoom]) + Lines({Prompt}));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, LastGameKept,
    testing::Values(EndingCase{"ByTheQuitCommand", Ending::Quit, {"go east"}, 2},
                    EndingCase{"ByAConfirmedClose", Ending::ConfirmedClose, {"go east"}, 2},
                    EndingCase{"ByTheEndOfInput", Ending::EndOfInput, {"go east", "go west"}, 1},
                    EndingCase{"NotByARefusedClose", Ending::RefusedClose, {"go east"}, 2},
                    EndingCase{"NotWhenWonAndNotPlayedAgain", Ending::WonAndLeft, {"go east", "go south"}, std::nullopt}),
    test_support::CaseName());

// Room is where a start-up must land: the kept room when WhyNot is empty, otherwise room 1 of a
// new game. RoomBytes are written raw, so a case can hold a damaged file.
struct ContinueCase {
    const char* Name;
    bool SameMap;
    std::optional<std::string> RoomBytes; // nothing: no game kept
    std::int64_t Room;
    std::string WhyNot; // %MAP% and %ROOM% stand for the other map and the kept room's file
};

class ContinueLastGame : public GameTest, public testing::WithParamInterface<ContinueCase> {
protected:
    std::string Kept() const { return folder.File("state"); }
    std::string Explained(std::string text) const
    {
        // The temporary folder's path is known only at run time, so the cases carry placeholders.
        // Only the first occurrence of each is replaced, and a text without them comes back
        // unchanged.
        for (auto [name, value] : {std::pair<std::string, std::string>{"%MAP%", runtime::FullPath(folder.File("Other"))},
                                   {"%ROOM%", runtime::FullPath(Kept() + "/last-game")}})
            if (std::size_t at = text.find(name); at != std::string::npos)
                text.replace(at, name.size(), value);
        return text;
    }
    void KeepTheGame(const ContinueCase& c)
    {
        if (!c.RoomBytes)
            return;
        // Keep writes a well-formed pair of files first; then the room file alone is overwritten
        // with the case's bytes. The map file thus stays valid and a damaged room is the only
        // thing wrong.
        LastGame(Kept()).Keep(1, runtime::FullPath(c.SameMap ? MapFile() : folder.File("Other")));
        WriteFile(Kept() + "/last-game", *c.RoomBytes);
    }
};

TEST_P(ContinueLastGame, AtStartUpOrSaysWhyNotAndStartsANewGame)
{
    const ContinueCase& c = GetParam();
    KeepTheGame(c);
    WriteMap(ThreeRooms);
    WriteControls(StandardKeywords);
    game = std::make_unique<Game>(host, MapFile(), ControlsFile());
    game->KeepLastGameIn(Kept());
    game->StartFromLastGame();
    EXPECT_EQ(CurrentId(), c.Room);
    // At start-up the reason goes to the host as an error, once, and a successful continue reports
    // nothing.
    EXPECT_EQ(host.Errors, c.WhyNot.empty() ? std::vector<std::string>{} : std::vector<std::string>{Explained(c.WhyNot)});
}

TEST_P(ContinueLastGame, FromTheMenuOrSaysWhyNotInTheLog)
{
    const ContinueCase& c = GetParam();
    KeepTheGame(c);
    Game& game = Play(ThreeRooms);
    game.KeepLastGameIn(Kept());
    // Moving to room 2 first tells a refused continue, which leaves the player there, from one
    // that starts a new game in room 1.
    game.EnterCommand("go east");
    const std::string before = LogText();
    game.ContinueLastGame();
    EXPECT_TRUE(host.Errors.empty());
    if (!c.WhyNot.empty()) {
        EXPECT_EQ(CurrentId(), 2);
        // The refusal is added to the running game's log, followed by a blank line and a fresh
        // prompt; c.Room is not used here, as it describes the start-up.
        EXPECT_EQ(LogText(), before + Lines({Explained(c.WhyNot), "", Prompt}));
        return;
    }
    EXPECT_EQ(CurrentId(), c.Room);
    const std::string shown[] = {"", HallLines, CellarLines, ExitLines};
    // A successful continue starts the log afresh, so "go east" no longer shows in it. In room 3
    // the game is already over and no prompt follows.
    EXPECT_EQ(LogText(), Opening(shown[c.Room]) + (c.Room == 3 ? "" : Lines({Prompt})));
}

// The map has rooms 1 to 3, so 7 is a whole number naming no room, while the cut-short file has
// one byte of the eight. Both get the same message.
INSTANTIATE_TEST_SUITE_P(
    KeptGames, ContinueLastGame,
    testing::Values(ContinueCase{"OfThisMap", true, LittleEndian(std::int64_t{2}), 2, ""},
                    ContinueCase{"InTheFinalRoom", true, LittleEndian(std::int64_t{3}), 3, ""},
                    ContinueCase{"NoneKept", true, std::nullopt, 1, "There is no last game to continue."},
                    ContinueCase{"OfAnotherMap", false, LittleEndian(std::int64_t{2}), 1, "The last game was played on another map, %MAP%."},
                    ContinueCase{"InARoomTheMapNoLongerHas", true, LittleEndian(std::int64_t{7}), 1, "\"%ROOM%\" is not a saved game of this map."},
                    ContinueCase{"CutShort", true, std::string("\x02", 1), 1, "\"%ROOM%\" is not a saved game of this map."}),
    test_support::CaseName());

// The map of the last game is quoted as a file name is: whole while it could name
// a file, in part when its file holds more (a 60 KB line, say), at start-up and in
// the log alike.
TEST_F(GameTest, ALongMapOfTheLastGameIsQuotedInPart)
{
    const std::string map = "/" + std::string(60'000, 'p');
    // The excerpt counts the leading slash, so it is the slash and NameExcerptCharacters - 1
    // letters.
    const std::string quoted = map.substr(0, runtime::NameExcerptCharacters);
    LastGame(folder.File("state")).Keep(1, map);
    WriteMap(ThreeRooms);
    WriteControls(StandardKeywords);
    game = std::make_unique<Game>(host, MapFile(), ControlsFile());
    game->KeepLastGameIn(folder.File("state"));
    game->StartFromLastGame();
    // The host gets the ellipsis as three UTF-8 bytes, while the log check below expects it as the
    // single byte 0x85. The full stop after it ends the sentence and is not part of the excerpt.
    EXPECT_EQ(host.Errors, std::vector<std::string>{"The last game was played on another map, " + quoted + "\xE2\x80\xA6."});
    game->ContinueLastGame();
    EXPECT_TRUE(LogText().ends_with(Lines({"The last game was played on another map, " + quoted + "\x85.", "", Prompt})));
}

TEST_F(GameTest, NothingIsKeptUnlessAFolderIsGiven)
{
    Game& game = Play(ThreeRooms);
    game.EnterCommand("go east");
    game.EnterCommand("quit");
    game.ContinueLastGame();
    EXPECT_EQ(folder.Entries().size(), 2u) << "the map and the keywords alone";
    // Only the tail is compared, because the opening and the commands stand before it in the log.
    EXPECT_EQ(LogText().substr(LogText().size() - Lines({"There is no last game to continue.", "", Prompt}).size()),
              Lines({"There is no last game to continue.", "", Prompt}));
}

TEST_F(GameTest, AFolderThatCannotBeMadeIsReportedAndTheGameStillEnds)
{
    WriteFile(folder.File("state"), "a file where the folder should be");
    Game& game = Play(ThreeRooms);
    // The folder's parent is a regular file, so making it must fail. Quitting still has to ask the
    // host to end, exactly once, with a single error.
    game.KeepLastGameIn(folder.File("state") + "/quorrin");
    game.EnterCommand("quit");
    EXPECT_EQ(host.EndRequests, 1);
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_NE(host.Errors[0].find("Cannot create file"), std::string::npos) << host.Errors[0];
}

// A state folder another user may change is no place to keep a game: the keep
// at the end and the continue both say which folder, and nothing goes into it.
TEST_F(GameTest, AStateFolderAnyoneMayWriteIsRefusedNamingIt)
{
    test_support::PrivateUserFolders folders(folder.File(""));
    // The umask trims the mode of a newly made directory, so the chmod that follows is what really
    // opens it to everyone.
    std::filesystem::create_directory(folder.File("state"));
    ::chmod(folder.File("state").c_str(), 0777);
    const std::string refused = "Cannot use folder \"" + folder.File("state") + "\". Anyone may write in it";
    Game& game = Play(ThreeRooms);
    game.KeepLastGameIn(LastGameFolder());
    game.ContinueLastGame();
    game.EnterCommand("quit");
    // One refusal comes from the continue and one from the keep at quitting; the end request still
    // goes through.
    EXPECT_EQ(host.Errors, (std::vector<std::string>{refused, refused}));
    EXPECT_EQ(host.EndRequests, 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("state")));
}

// A link loop where the last game is kept is said in the system's words, and
// the game that ends keeps itself there all the same.
TEST_F(GameTest, ALinkLoopAtTheLastGameIsSaidInTheSystemsWords)
{
    const std::string state = folder.File("state/quorrin");
    // The chmod after this closes the outer folder to others whatever the umask gave it, unlike
    // the folder refused in the test above.
    std::filesystem::create_directories(state);
    ::chmod(folder.File("state").c_str(), 0700);
    for (const char* loop : {"last-game", "last-game-map"}) {
        SCOPED_TRACE(loop);
        // Both files are written anew in each round, so that only the one replaced below is a
        // loop.
        WriteFile(state + "/last-game-map", runtime::FullPath(MapFile()) + "\n");
        WriteFile(state + "/last-game", LittleEndian(std::int64_t{2}));
        std::filesystem::remove(state + "/" + loop);
        // The target is the link's own name, resolved in its own folder, so the link points to
        // itself and opening it fails. The regular file had to be removed first, since a link
        // cannot be made over an existing name.
        std::filesystem::create_symlink(loop, state + "/" + loop);
        host.Errors.clear();
        Game& game = Play(ThreeRooms);
        game.KeepLastGameIn(state);
        game.ContinueLastGame();
        EXPECT_EQ(host.Errors, std::vector<std::string>{"Cannot open file \"" + state + "/" + loop
                                                        + "\". Too many levels of symbolic links"});
        game.EnterCommand("go east");
        game.EnterCommand("quit");
        // Still the one error from the continue, so the keep at quitting met no trouble. Reading
        // the room back in the "last-game" round also shows that the loop has given way to a
        // readable file.
        EXPECT_EQ(host.Errors.size(), 1u);
        EXPECT_EQ(ReadFile(state + "/last-game"), LittleEndian(std::int64_t{2}));
    }
}

} // namespace
} // namespace game::fixtures
