// Undo of moves, the last game kept and continued, and the kept transcripts.
#include "tests/unit/game/game_fixture.h"
#include "game/core/kept_transcripts.h"
#include "game/core/last_game.h"
#include "game/core/log_zoom.h"
#include "game/core/player_settings.h"
#include "runtime/errors.h"
#include "runtime/excerpt.h"
#include "tests/support/case_name.h"
#include "tests/support/file_times.h"
#include "tests/support/private_user_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sys/stat.h>

namespace game::fixtures {
namespace {

// What the player does, one step a string: a typed command line, or one of the
// menu's "<new>", "<save>", "<open>", "<undo>".
void Do(Game& game, RecordingHost& host, const std::string& step, const std::string& savedGame)
{
    if (step == "<new>")
        game.NewGame();
    else if (step == "<undo>")
        game.UndoMove();
    else if (step == "<save>" || step == "<open>") {
        // One path serves both steps, so an open reads what an earlier save in the same case
        // wrote. A case that opens without saving has no such file, which is how
        // AFailedOpenKeepsTheHistory gets its one error.
        host.FileToChoose = savedGame;
        step == "<save>" ? game.SaveGameChosen() : game.OpenGameChosen();
    } else
        game.EnterCommand(step);
}

// Each case is a whole game from the first room of ThreeRooms, and only the outcome of its last
// step is checked against the log.
struct UndoCase {
    const char* Name;
    std::vector<std::string> Steps; // the last one is an undo
    std::int64_t Room;              // where the player stands afterwards
    bool Undone;                    // the last undo took back a move
    std::deque<bool> Answers{};     // to the play-again question
    std::size_t Errors = 0;         // reported by the steps
};

// GameTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class UndoMove : public GameTest, public testing::WithParamInterface<UndoCase> {};

TEST_P(UndoMove, TakesBackOnlyMovesOfThisGame)
{
    const UndoCase& c = GetParam();
    // The answers must be in place before the steps run, because the move into the final room is
    // what raises the question.
    host.Answers = c.Answers;
    Game& game = Play(ThreeRooms);
    for (const std::string& step : c.Steps)
        Do(game, host, step, folder.File("game.sav"));
    EXPECT_EQ(CurrentId(), c.Room);
    // Indexed by room number, which starts at 1, so the first entry is only a filler.
    const std::string shown[] = {"", HallLines, CellarLines, ExitLines};
    // An undone move prints its message, a blank line, the room returned to and a new prompt. A
    // refusal prints no room, and in room 3, where the game is over, no prompt either.
    const std::string tail = c.Undone ? Lines({"Move undone: you are back where you were before it.", ""}) + shown[c.Room] + Lines({Prompt})
                                      : Lines({"There is no move to undo in this game.", ""}) + (c.Room == 3 ? "" : Lines({Prompt}));
    // Checked first because the subtraction below is unsigned: with a log shorter than the tail it
    // would wrap round and substr would throw.
    ASSERT_GE(LogText().size(), tail.size());
    EXPECT_EQ(LogText().substr(LogText().size() - tail.size()), tail) << LogText();
    EXPECT_EQ(mirror.Text, LogText());
    EXPECT_EQ(host.Errors.size(), c.Errors);
}

// In EveryMoveInTurn the player walks 1, 2, 1, 2 and the three undos lead to 1, 2, 1, the last
// still taking back a move. NoFurtherThanTheFirstMove has only two moves for its three undos, so
// it ends in room 1 as well, but with a refusal. Playing again, a new game and an opened game each
// empty the history; an open that fails must leave it alone.
INSTANTIATE_TEST_SUITE_P(
    Moves, UndoMove,
    testing::Values(UndoCase{"AMove", {"go east", "<undo>"}, 1, true},
                    UndoCase{"ALookIsNoMove", {"look", "<undo>"}, 1, false},
                    UndoCase{"AFailedMoveIsNoMove", {"go north", "go", "<undo>"}, 1, false},
                    UndoCase{"AnUnknownDirectionIsNoMove", {"go east", "go up", "<undo>"}, 1, true},
                    UndoCase{"EveryMoveInTurn", {"go east", "go west", "go east", "<undo>", "<undo>", "<undo>"}, 1, true},
                    UndoCase{"NoFurtherThanTheFirstMove", {"go east", "go west", "<undo>", "<undo>", "<undo>"}, 1, false},
                    UndoCase{"AMoveAfterAnUndoIsTakenBackToo", {"go east", "<undo>", "go east", "go west", "<undo>"}, 2, true},
                    UndoCase{"NeverBackOutOfTheFinalRoom", {"go east", "go south", "<undo>"}, 3, false, {false}},
                    UndoCase{"NeverIntoTheGameBeforePlayingAgain", {"go east", "go south", "<undo>"}, 1, false, {true}},
                    UndoCase{"NewGameStartsAFreshHistory", {"go east", "<new>", "<undo>"}, 1, false},
                    UndoCase{"OpenGameStartsAFreshHistory", {"go east", "<save>", "go west", "<open>", "<undo>"}, 2, false},
                    UndoCase{"AFailedOpenKeepsTheHistory", {"go east", "<open>", "<undo>"}, 1, true, {}, 1}),
    test_support::CaseName());

// The keywords are written but the map is not, so the map is the only thing that can fail. The
// sentence is expected twice: once from the start and once in answer to the undo.
TEST_F(GameTest, UndoWithoutAGameSaysWhy)
{
    WriteControls(StandardKeywords);
    Game& game = Start();
    game.UndoMove();
    EXPECT_EQ(LogText(), Lines({"There is no game to play: the room map " + runtime::FullPath(MapFile()) + " cannot be read: No such file or directory.",
                                "There is no game to play: the room map " + runtime::FullPath(MapFile()) + " cannot be read: No such file or directory."}));
}

// How a game ends, and what is kept of it for Continue Last Game.
enum class Ending { Quit, ConfirmedClose, RefusedClose, EndOfInput, WonAndLeft };

struct EndingCase {
    const char* Name;
    Ending How;
    std::vector<std::string> Commands;
    std::optional<std::int64_t> KeptRoom; // nothing: no game kept
};

class LastGameKept : public GameTest, public testing::WithParamInterface<EndingCase> {
protected:
    std::string Kept() const { return folder.File("state"); }
};

// An earlier game in room 1 is kept beforehand, so each ending must either replace it, leave it or
// remove it, and the files show which happened.
TEST_P(LastGameKept, WhenTheGameEndsWithoutAWin)
{
    const EndingCase& c = GetParam();
    // A game kept before, which a won game must not leave behind either.
    LastGame(Kept()).Keep(1, runtime::FullPath(MapFile()));
    Game& game = Play(ThreeRooms);
    game.KeepLastGameIn(Kept());
    for (const std::string& command : c.Commands)
        game.EnterCommand(command);
    // Set after the commands so that none of them can use the answer up. It is yes for the
    // confirmed close alone.
    host.Answers = {c.How == Ending::ConfirmedClose};
    switch (c.How) {
    case Ending::Quit: game.EnterCommand("quit"); break;
    case Ending::ConfirmedClose:
    case Ending::RefusedClose: EXPECT_EQ(game.CloseQuery(), c.How == Ending::ConfirmedClose); break;
    case Ending::EndOfInput: game.InputEnded(); break;
    case Ending::WonAndLeft: break;
    }
    const std::string roomFile = Kept() + "/last-game";
    // The player stands in room 2 by now, so a 1 in the file proves that nothing was written. The
    // case's KeptRoom is not consulted on this path.
    if (c.How == Ending::RefusedClose) {
        EXPECT_EQ(ReadFile(roomFile), LittleEndian(std::int64_t{1})) << "the game kept before stays";
        return;
    }
    // The room and the map are two files that must come and go together, as one without the other
    // does not describe a game.
    ASSERT_EQ(std::filesystem::exists(roomFile), c.KeptRoom.has_value());
    EXPECT_EQ(std::filesystem::exists(Kept() + "/last-game-map"), c.KeptRoom.has_value());
    if (!c.KeptRoom)
        return;
    // The room file holds the room number alone as a 64-bit little-endian integer; the map file
    // holds the full path and a line feed.
    EXPECT_EQ(ReadFile(roomFile), LittleEndian(*c.KeptRoom));
    EXPECT_EQ(ReadFile(Kept() + "/last-game-map"), runtime::FullPath(MapFile()) + "\n");
    // A later run goes on from there.
    RecordingHost later;
    Game again(later, MapFile(), ControlsFile());
    // The folder has to be given before the start, which looks for the kept game there.
    again.KeepLastGameIn(Kept());
    again.StartFromLastGame();
    EXPECT_EQ(again.Rooms().CurrentRoom->Id, *c.KeptRoom);
    EXPECT_TRUE(later.Errors.empty());
    // Two rooms are enough here: the third is the final one, and a game won there is not kept.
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

// Both tests below run every case, once at start-up and once from the menu of a game already under
// way.
struct ContinueCase {
    const char* Name;
    bool SameMap;
    std::optional<std::string> RoomBytes; // nothing: no game kept
    // The room after a start-up. When the kept game is refused this is room 1, where the new game
    // begins; the menu test then expects the player to stay in room 2 instead.
    std::int64_t Room;
    std::string WhyNot; // %MAP% and %ROOM% stand for the other map and the kept room's file
};

class ContinueLastGame : public GameTest, public testing::WithParamInterface<ContinueCase> {
protected:
    std::string Kept() const { return folder.File("state"); }
    // The cases are built before any test has its temporary folder, so they carry placeholders and
    // the real paths are put in here. Only the first occurrence of each placeholder is replaced.
    std::string Explained(std::string text) const
    {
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
        // Keep writes both files properly, and the room file is then overwritten with the case's
        // bytes. That way a damaged room can lie beside a sound map path, and only the room can be
        // the reason for a refusal.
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
    // Built by hand instead of through Play, which starts the game itself: here the folder must be
    // set between construction and start.
    game = std::make_unique<Game>(host, MapFile(), ControlsFile());
    game->KeepLastGameIn(Kept());
    game->StartFromLastGame();
    EXPECT_EQ(CurrentId(), c.Room);
    EXPECT_EQ(host.Errors, c.WhyNot.empty() ? std::vector<std::string>{} : std::vector<std::string>{Explained(c.WhyNot)});
}

// At start-up the reason goes to the host as an error; from the menu it goes into the log, and the
// host must hear nothing.
TEST_P(ContinueLastGame, FromTheMenuOrSaysWhyNotInTheLog)
{
    const ContinueCase& c = GetParam();
    KeepTheGame(c);
    Game& game = Play(ThreeRooms);
    game.KeepLastGameIn(Kept());
    // Moves to room 2 so that a refused continue, which leaves the player there, can be told from
    // a new game, which would begin in room 1.
    game.EnterCommand("go east");
    const std::string before = LogText();
    game.ContinueLastGame();
    EXPECT_TRUE(host.Errors.empty());
    if (!c.WhyNot.empty()) {
        EXPECT_EQ(CurrentId(), 2);
        EXPECT_EQ(LogText(), before + Lines({Explained(c.WhyNot), "", Prompt}));
        return;
    }
    EXPECT_EQ(CurrentId(), c.Room);
    const std::string shown[] = {"", HallLines, CellarLines, ExitLines};
    // The whole log is compared, not its end: a successful continue starts the log afresh, with no
    // trace of the move east.
    EXPECT_EQ(LogText(), Opening(shown[c.Room]) + (c.Room == 3 ? "" : Lines({Prompt})));
}

// InARoomTheMapNoLongerHas names room 7 of a map with three rooms, and CutShort holds one byte
// where eight are needed. Both get the same answer. The final room is accepted, and the game then
// shows it without a prompt.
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
    const std::string quoted = map.substr(0, runtime::NameExcerptCharacters);
    LastGame(folder.File("state")).Keep(1, map);
    WriteMap(ThreeRooms);
    WriteControls(StandardKeywords);
    game = std::make_unique<Game>(host, MapFile(), ControlsFile());
    game->KeepLastGameIn(folder.File("state"));
    game->StartFromLastGame();
    // The mark for the part left out is a single ellipsis, encoded differently in the two places:
    // three UTF-8 bytes in the host's error, and the one byte 0x85 of Windows-1252 in the log
    // below.
    EXPECT_EQ(host.Errors, std::vector<std::string>{"The last game was played on another map, " + quoted + "\xE2\x80\xA6."});
    game->ContinueLastGame();
    EXPECT_TRUE(LogText().ends_with(Lines({"The last game was played on another map, " + quoted + "\x85.", "", Prompt})));
}

TEST_F(GameTest, NothingIsKeptUnlessAFolderIsGiven)
{
    Game& game = Play(ThreeRooms);
    game.EnterCommand("go east");
    game.EnterCommand("quit");
    // Asked after the quit, so this also shows that the quit itself left nothing behind to
    // continue.
    game.ContinueLastGame();
    EXPECT_EQ(folder.Entries().size(), 2u) << "the map and the keywords alone";
    EXPECT_EQ(LogText().substr(LogText().size() - Lines({"There is no last game to continue.", "", Prompt}).size()),
              Lines({"There is no last game to continue.", "", Prompt}));
}

TEST_F(GameTest, AFolderThatCannotBeMadeIsReportedAndTheGameStillEnds)
{
    // A plain file takes the folder's name, so the folder inside it can be neither made nor
    // opened.
    WriteFile(folder.File("state"), "a file where the folder should be");
    Game& game = Play(ThreeRooms);
    game.KeepLastGameIn(folder.File("state") + "/quorrin");
    game.EnterCommand("quit");
    // The failure to keep the game is only reported; the request to end must still reach the host,
    // and just once.
    EXPECT_EQ(host.EndRequests, 1);
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_NE(host.Errors[0].find("Cannot create file"), std::string::npos) << host.Errors[0];
}

// A state folder another user may change is no place to keep a game: the keep
// at the end and the continue both say which folder, and nothing goes into it.
TEST_F(GameTest, AStateFolderAnyoneMayWriteIsRefusedNamingIt)
{
    test_support::PrivateUserFolders folders(folder.File(""));
    // The mode is set in a separate step because the one given at creation is cut down by the
    // process's umask.
    std::filesystem::create_directory(folder.File("state"));
    ::chmod(folder.File("state").c_str(), 0777);
    const std::string refused = "Cannot use folder \"" + folder.File("state") + "\". Anyone may write in it";
    Game& game = Play(ThreeRooms);
    game.KeepLastGameIn(LastGameFolder());
    game.ContinueLastGame();
    game.EnterCommand("quit");
    // Once for the continue and once for the keep at the quit, in the same words.
    EXPECT_EQ(host.Errors, (std::vector<std::string>{refused, refused}));
    EXPECT_EQ(host.EndRequests, 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("state")));
}

// A link loop where the last game is kept is said in the system's words, and
// the game that ends keeps itself there all the same.
TEST_F(GameTest, ALinkLoopAtTheLastGameIsSaidInTheSystemsWords)
{
    const std::string state = folder.File("state/quorrin");
    std::filesystem::create_directories(state);
    ::chmod(folder.File("state").c_str(), 0700);
    // Each round spoils one of the two files and leaves the other sound, so the error must name
    // the file that is really at fault.
    for (const char* loop : {"last-game", "last-game-map"}) {
        SCOPED_TRACE(loop);
        WriteFile(state + "/last-game-map", runtime::FullPath(MapFile()) + "\n");
        WriteFile(state + "/last-game", LittleEndian(std::int64_t{2}));
        std::filesystem::remove(state + "/" + loop);
        // The target is the link's own name, taken relative to its folder, so following it never
        // arrives anywhere.
        std::filesystem::create_symlink(loop, state + "/" + loop);
        // The host serves both rounds, so the errors of the first must go before the second is
        // counted.
        host.Errors.clear();
        Game& game = Play(ThreeRooms);
        game.KeepLastGameIn(state);
        game.ContinueLastGame();
        EXPECT_EQ(host.Errors, std::vector<std::string>{"Cannot open file \"" + state + "/" + loop
                                                        + "\". Too many levels of symbolic links"});
        game.EnterCommand("go east");
        game.EnterCommand("quit");
        // Still the one error from the continue: keeping the game at the quit added none, although
        // a link loop stood in its place.
        EXPECT_EQ(host.Errors.size(), 1u);
        EXPECT_EQ(ReadFile(state + "/last-game"), LittleEndian(std::int64_t{2}));
    }
}

// Kept transcripts: names by local time, the newest fifty kept.
using test_support::LocalTimeOf;

// The name of the n-th of many older sessions, one a minute.
std::string OlderSession(int n)
{
    // Minutes run over into hours, so 59 gives 2026-01-01_00-59-00.txt and 60 would give
    // 2026-01-01_01-00-00.txt. The leading zeros make the order of the names the order in time.
    char name[40];
    std::snprintf(name, sizeof name, "2026-01-01_%02d-%02d-00.txt", n / 60, n % 60);
    return name;
}

// OldestRemoved counts from session 0 upwards, so the survivors among the older sessions are those
// numbered from it on.
struct PruningCase {
    const char* Name;
    int OlderSessions;
    std::vector<std::string> Others;  // files beside them, of other names or of the same second
    std::string NewName;
    int OldestRemoved;                // how many of the older sessions go
    std::vector<std::string> Gone{};  // those of Others that go
};

// The sessions of one second: the first one's name and its numbered followers up to last.
std::vector<std::string> SameSecond(const std::string& time, int last)
{
    // The first session of a second has no number and the next is number 2, so a last of 3 gives
    // the plain name, -2 and -3.
    std::vector<std::string> names{time + ".txt"};
    for (int n = 2; n <= last; ++n)
        names.push_back(time + "-" + std::to_string(n) + ".txt");
    return names;
}

class KeptTranscriptsTest : public testing::TestWithParam<PruningCase> {};

TEST_P(KeptTranscriptsTest, NewFileAndTheNewestFiftyKept)
{
    const PruningCase& c = GetParam();
    TempFolder folder;
    const std::string kept = folder.File("transcripts");
    std::filesystem::create_directories(kept);
    for (int n = 0; n < c.OlderSessions; ++n)
        test_support::WriteFile(kept + "/" + OlderSession(n), "old");
    for (const std::string& other : c.Others)
        test_support::WriteFile(kept + "/" + other, "other");
    // The time is fixed so that the name can be foretold. Only the path is kept from the returned
    // object, and the file must outlast it.
    const std::string made = NewKeptTranscript(kept, LocalTimeOf(2026, 12, 25, 14, 3, 59)).FileName();
    EXPECT_EQ(made, kept + "/" + c.NewName);
    EXPECT_EQ(ReadFile(made), "");
    struct stat status {};
    ASSERT_EQ(::stat(made.c_str(), &status), 0);
    // Only the owner may read or write a transcript, whatever the folder itself allows.
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "readable by others";
    for (int n = 0; n < c.OlderSessions; ++n)
        EXPECT_EQ(std::filesystem::exists(kept + "/" + OlderSession(n)), n >= c.OldestRemoved) << OlderSession(n);
    for (const std::string& other : c.Others)
        EXPECT_EQ(std::filesystem::exists(kept + "/" + other), std::find(c.Gone.begin(), c.Gone.end(), other) == c.Gone.end())
            << other;
}

// The new file counts among the fifty: 49 before it make 50 and all stay, while 60 make 61 and
// eleven go. With 45 older sessions, ten of the same second and the new one there are 56, so six
// of the older go. Followers rank by number, not as text, where -10 would come before -2. The new
// file is never removed, even when the fifty others are all dated later; the oldest of those goes
// instead.
INSTANTIATE_TEST_SUITE_P(
    Folders, KeptTranscriptsTest,
    testing::Values(PruningCase{"FirstInAFolderNotYetMade", 0, {}, "2026-12-25_14-03-59.txt", 0},
                    PruningCase{"FortyNineBeforeAllStay", 49, {}, "2026-12-25_14-03-59.txt", 0},
                    PruningCase{"FiftyBeforeTheOldestGoes", 50, {}, "2026-12-25_14-03-59.txt", 1},
                    PruningCase{"SixtyBeforeElevenGo", 60, {}, "2026-12-25_14-03-59.txt", 11},
                    PruningCase{"OtherFilesAreNeverTouched", 50, {"notes.txt", "2026-01-01_00-00-00.txt.bak", "2026-1-1_0-0-0.txt"},
                                "2026-12-25_14-03-59.txt", 1},
                    PruningCase{"ASecondSessionInTheSameSecond", 0, {"2026-12-25_14-03-59.txt"}, "2026-12-25_14-03-59-2.txt", 0},
                    PruningCase{"SessionsOfOneSecondCountOnPastNine", 0, SameSecond("2026-12-25_14-03-59", 50),
                                "2026-12-25_14-03-59-51.txt", 0, {"2026-12-25_14-03-59.txt"}},
                    PruningCase{"OlderSecondsGoFirst", 45, SameSecond("2026-12-25_14-03-59", 10), "2026-12-25_14-03-59-11.txt", 6},
                    PruningCase{"TheNewOneStaysBesideFiftyFromTheFuture", 0, SameSecond("2099-01-01_00-00-00", 50),
                                "2026-12-25_14-03-59.txt", 0, {"2099-01-01_00-00-00.txt"}}),
    test_support::CaseName());

TEST(KeptTranscripts, AFolderThatCannotBeMadeIsAnError)
{
    TempFolder folder;
    test_support::WriteFile(folder.File("data"), "a file");
    // A file stands where the parent folder should be, so this must throw and not return a
    // transcript that goes nowhere.
    EXPECT_THROW(NewKeptTranscript(folder.File("data") + "/transcripts", std::chrono::system_clock::now()), runtime::InOutError);
}

struct SettingsCase {
    const char* Name;
    std::optional<std::string> File; // nothing: no file
    PlayerSettings Expected;
};

class PlayerSettingsRead : public testing::TestWithParam<SettingsCase> {};

// A missing file, an unknown value or a line about something else is no error: each setting is
// judged alone, and what cannot be used falls back to its default.
TEST_P(PlayerSettingsRead, TakeWhatTheyUnderstandAndDefaultTheRest)
{
    const SettingsCase& c = GetParam();
    TempFolder folder;
    const std::string file = folder.File("settings");
    if (c.File)
        test_support::WriteFile(file, *c.File);
    EXPECT_EQ(LoadPlayerSettings(file), c.Expected);
}

// Points turn into percent as a share of 8: 14 gives exactly 175; 9 gives 112.5, nearest to level
// 110; 60 gives 750, held at 500. A log-zoom must itself be a level, so 120 is dropped and not
// rounded, and 100 counts as no choice. When both lines are present the zoom wins, whichever comes
// first.
INSTANTIATE_TEST_SUITE_P(
    Files, PlayerSettingsRead,
    testing::Values(SettingsCase{"None", std::nullopt, {}},
                    SettingsCase{"Both", "keep-transcripts=yes\nlog-zoom=175\n", {true, 175}},
                    SettingsCase{"Off", "keep-transcripts=no\n", {false, std::nullopt}},
                    SettingsCase{"NotANumber", "log-zoom=125%\n", {}},
                    SettingsCase{"NoLevel", "log-zoom=120\n", {}},
                    SettingsCase{"TheDesignedSize", "log-zoom=100\n", {}},
                    SettingsCase{"Huge", "log-zoom=99999999999\n", {}},
                    SettingsCase{"UnknownYes", "keep-transcripts=YES\n", {}},
                    SettingsCase{"OtherSettingsBeside", "colour=blue\nlog-zoom=90\n", {false, 90}},
                    // Points of the designed 8, as earlier versions kept the size: the nearest level.
                    SettingsCase{"EarlierPoints", "keep-transcripts=yes\nlog-point-size=14\n", {true, 175}},
                    SettingsCase{"EarlierPointsBetweenLevels", "log-point-size=9\n", {false, 110}},
                    SettingsCase{"EarlierPointsBeyondTheLargest", "log-point-size=60\n", {false, 500}},
                    SettingsCase{"EarlierPointsNotANumber", "log-point-size=14pt\n", {}},
                    SettingsCase{"EarlierPointsZero", "log-point-size=0\n", {}},
                    SettingsCase{"TheZoomBeforeEarlierPoints", "log-point-size=14\nlog-zoom=80\n", {false, 80}}),
    test_support::CaseName());

TEST(LogZoom, StepsAsABrowserBetweenTheEnds)
{
    EXPECT_EQ(StepLogZoom(100, +1), 110);
    EXPECT_EQ(StepLogZoom(100, -1), 90);
    EXPECT_EQ(StepLogZoom(125, +1), 150);
    // At either end a step returns the level it was given, which callers can use to tell that
    // there is no further one.
    EXPECT_EQ(StepLogZoom(500, +1), 500);
    EXPECT_EQ(StepLogZoom(75, -1), 75);
    // From between two levels, to the nearer one on that side.
    EXPECT_EQ(StepLogZoom(120, +1), 125);
    EXPECT_EQ(StepLogZoom(120, -1), 110);
    int percent = DesignedLogZoom;
    std::vector<int> up;
    // Climbs until a step changes nothing, so the list below pins every level above the designed
    // size, in order.
    while (StepLogZoom(percent, +1) != percent)
        up.push_back(percent = StepLogZoom(percent, +1));
    EXPECT_EQ(up, (std::vector<int>{110, 125, 150, 175, 200, 250, 300, 400, 500}));
    // 112.5 is 2.5 from 110 and 12.5 from 125. 85 lies midway between 80 and 90, and the lower
    // level is taken.
    EXPECT_EQ(NearestLogZoom(112.5), 110);
    EXPECT_EQ(NearestLogZoom(85), 80);
}

TEST(PlayerSettingsWritten, KeepOtherSettingsAndReadBack)
{
    TempFolder folder;
    const std::string file = folder.File("config/quorrin/settings");
    std::filesystem::create_directories(folder.File("config/quorrin"));
    test_support::WriteFile(file, "colour=blue\nlog-point-size=9\n");
    // No zoom is set here, yet the old size in points goes all the same, while the unknown colour
    // line keeps its place.
    SavePlayerSettings(file, {true, std::nullopt});
    // The earlier size in points is dropped once the zoom is written.
    EXPECT_EQ(ReadFile(file), "colour=blue\nkeep-transcripts=yes\n");
    SavePlayerSettings(file, {false, 125});
    EXPECT_EQ(LoadPlayerSettings(file), (PlayerSettings{false, 125}));
}

} // namespace
} // namespace game::fixtures
