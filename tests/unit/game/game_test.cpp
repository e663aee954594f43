// Start-up, New Game, the close query, saved games and the keyword reload; the
// cases where there is no game to play.
#include "tests/unit/game/game_fixture.h"
#include "rooms/room_file.h"
#include "runtime/errors.h"
#include "tests/support/case_name.h"
#include "tests/support/failing_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <unistd.h>

namespace game::fixtures {
namespace {

// The complete log of a game that has just started in the Hall, prompt included. Comparing against
// it also proves that a new game cleared whatever stood in the log before.
const std::string HallOpening = Opening(HallLines) + Lines({Prompt});

using Operation = void (*)(Game&);
// The ways of using a game that must be refused while there is none. NewGame is kept apart,
// because it is refused in some of those states and starts a game in another.
const std::vector<Operation> PlayOperations = {[](Game& g) { g.EnterCommand("look"); },
                                               [](Game& g) { g.OpenGameChosen(); },
                                               [](Game& g) { g.SaveGameChosen(); }};

// Each operation answers with the line alone, and asks the host nothing.
void EveryOperationAnswers(Game& game, RecordingHost& host, const std::string& line, bool newGameToo = true)
{
    // A copy, so that adding NewGame for one caller leaves the shared list alone.
    std::vector<Operation> operations = PlayOperations;
    if (newGameToo)
        operations.push_back([](Game& g) { g.NewGame(); });
    for (Operation operation : operations) {
        // The text is copied before the operation, because the log grows under it. The comparison
        // then shows that one line was added, with no echo and no prompt around it.
        std::string before = game.Log().GetLogText();
        operation(game);
        EXPECT_EQ(game.Log().GetLogText(), before + Lines({line}));
    }
    // A refused Open or Save must stop before its file chooser appears; asking for a file that
    // cannot be used would mislead the player.
    EXPECT_EQ(host.ChooserCalls, 0);
    EXPECT_TRUE(host.Questions.empty());
    EXPECT_EQ(game.Rooms().CurrentRoom, nullptr);
}

struct BadMapCase {
    const char* Name;
    std::optional<std::string> Bytes; // nothing: no file at all
    // The rest of the log line after the map's path, so it begins with a blank.
    std::string Reason;
    // True where the system could not deliver the file. A file that was read but holds no usable
    // map is explained in the log, with no error box.
    bool ErrorReported;
};

class BadMap : public GameTest, public testing::WithParamInterface<BadMapCase> {};

TEST_P(BadMap, SaysWhyThereIsNoGameAndTouchesNoRoom)
{
    const BadMapCase& c = GetParam();
    if (c.Bytes)
        WriteFile(MapFile(), *c.Bytes);
    // The keywords are good in these cases, which leaves the map as the one possible cause.
    WriteControls(StandardKeywords);
    Game& game = Start();
    const std::string line = "There is no game to play: the room map " + runtime::FullPath(MapFile()) + c.Reason;
    // Asserted, not expected, because the next line dereferences the result.
    ASSERT_TRUE(game.WhyNoGame());
    EXPECT_EQ(game.WhyNoGame()->Why, NoGame::Cause::NoMap);
    EXPECT_EQ(LogText(), Lines({line}));
    EXPECT_EQ(host.Errors.size(), c.ErrorReported ? 1u : 0u);
    EveryOperationAnswers(game, host, line);
    // The count is the same as before the operations: being refused again must not bring up the
    // error box again.
    EXPECT_EQ(host.Errors.size(), c.ErrorReported ? 1u : 0u);
}

// The room count is the first four bytes, read as a signed number. That is why FF FF FF FF
// followed by four zero bytes means -1 and holds no rooms; read as eight bytes it would be
// 4294967295, and the file would end early instead. The picture's first bytes FF D8 FF E0 are
// negative in the same way. In the last case one room claims a description of 1073741824 bytes
// while a single byte follows, which must be noticed as an early end.
INSTANTIATE_TEST_SUITE_P(
    Maps, BadMap,
    testing::Values(
        BadMapCase{"Missing", std::nullopt, " cannot be read: No such file or directory.", true},
        BadMapCase{"EmptyFile", "", " ends early.", false},
        BadMapCase{"ShortHeader", Bytes({1, 0, 0}), " ends early.", false},
        BadMapCase{"NoRooms", MapFileBytes({}), " holds no rooms.", false},
        BadMapCase{"CountOfMinusOne", LittleEndian(std::int64_t{0xFFFFFFFF}), " holds no rooms.", false},
        BadMapCase{"NegativeCount", LittleEndian(std::int64_t{-5}), " holds no rooms.", false},
        BadMapCase{"APicture", Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'}), " holds no rooms.", false},
        BadMapCase{"EndsInTheSecondRoom", MapBytes().Header(3).Room({"A"}).Bytes() + MapBytes().Room({"B"}).Bytes().substr(0, 10),
                   " ends early.", false},
        BadMapCase{"DescriptionLongerThanTheFile", LittleEndian(std::int64_t{1}) + LittleEndian(std::int32_t{1 << 30}) + "x",
                   " ends early.", false}),
    test_support::CaseName());

// File names are native text, UTF-8; the log holds the code page, and what the
// code page lacks shows as "?". The error boxes keep the native name.
TEST_F(GameTest, FileNamesInTheLogAreInItsCodePage)
{
    // Two letters that the log's code page has and one character that it lacks. The first two
    // become the bytes 0x9E and 0xE8 and the third becomes "?", as inLog spells out.
    const std::string native = "\u017E\u010D\u65E5";
    const std::string inLog = "\x9E\xE8?";
    const auto logged = [&](const std::string& name) {
        return runtime::FullPath(folder.File(name + inLog));
    };

    // These two games are built directly, because Start would use the fixture's own paths. They
    // share the host, so its errors add up over the test.
    Game missingMap(host, folder.File("Sobe" + native), ControlsFile());
    missingMap.Start();
    EXPECT_EQ(missingMap.Log().GetLogText(),
              Lines({"There is no game to play: the room map " + logged("Sobe") + " cannot be read: No such file or directory."}));
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_NE(host.Errors[0].find(folder.File("Sobe" + native)), std::string::npos) << host.Errors[0];

    // With a good map in place, start-up gets past the map and stops at the keyword file.
    WriteMap(ThreeRooms);
    Game missingKeywords(host, MapFile(), folder.File("Controls" + native));
    missingKeywords.Start();
    EXPECT_EQ(missingKeywords.Log().GetLogText(),
              Lines({"No game has started: the keyword file " + logged("Controls") + " could not be read: File not found.",
                     "The Controls dialog's \"Ok\" writes one; New Game then starts the game."}));

    WriteControls(StandardKeywords);
    Game& game = Start();
    // The file exists but is empty. Opening it therefore succeeds and the complaint goes to the
    // log, where the name has to be converted.
    WriteFile(folder.File("igra" + native), "");
    host.FileToChoose = folder.File("igra" + native);
    game.OpenGameChosen();
    EXPECT_TRUE(LogText().ends_with(Lines({"\"" + logged("igra") + "\" is not a saved game of this map.", "", Prompt})))
        << LogText();
}

TEST_F(GameTest, MapThatIsAFolderCannotBeRead)
{
    // A folder exists under the map's name, so the failure is not "No such file" but the system's
    // reason for being unable to read it.
    std::filesystem::create_directory(MapFile());
    WriteControls(StandardKeywords);
    Game& game = Start();
    ASSERT_EQ(host.Errors.size(), 1u);
    ASSERT_TRUE(game.WhyNoGame());
    EXPECT_EQ(game.WhyNoGame()->Why, NoGame::Cause::NoMap);
    EXPECT_EQ(LogText(), Lines({"There is no game to play: the room map " + runtime::FullPath(MapFile())
                                + " cannot be read: Is a directory."}));
}

TEST_F(GameTest, MissingKeywordFileWaitsForNewGameAfterTheReload)
{
    WriteMap(ThreeRooms);
    Game& game = Start();
    ASSERT_EQ(host.Errors, std::vector<std::string>{"Cannot open file \"" + runtime::FullPath(ControlsFile()) + "\". File not found"});
    // Built separately because it serves twice: start-up writes it together with a hint about the
    // Controls dialog, while a refused operation repeats this line without the hint.
    const std::string line = "No game has started: the keyword file " + runtime::FullPath(ControlsFile())
        + " could not be read: File not found.";
    EXPECT_EQ(LogText(), Lines({line, "The Controls dialog's \"Ok\" writes one; New Game then starts the game."}));
    ASSERT_TRUE(game.WhyNoGame());
    EXPECT_EQ(game.WhyNoGame()->Why, NoGame::Cause::KeywordsMissing);
    EveryOperationAnswers(game, host, line);

    WriteControls(StandardKeywords);
    // A reload supplies the keywords but starts nothing. The cause moves from KeywordsMissing to
    // NotStarted, and the refusal text changes with it.
    game.ReloadControls();
    EXPECT_EQ(game.DirectionNames(), (DirectionWords{"NORTH", "WEST", "SOUTH", "EAST"}));
    // NewGame is left out here, since in this state it would start the game and not answer with
    // the line.
    EveryOperationAnswers(game, host, "No game has started yet: New Game starts one.", false);
    ASSERT_TRUE(game.WhyNoGame());
    EXPECT_EQ(game.WhyNoGame()->Why, NoGame::Cause::NotStarted);
    game.NewGame();
    EXPECT_FALSE(game.WhyNoGame());
    // The refusals logged so far are gone, because a new game begins with an empty log.
    EXPECT_EQ(LogText(), HallOpening);
    EXPECT_EQ(CurrentId(), 1);
    EXPECT_EQ(host.Errors.size(), 1u);
}

TEST_F(GameTest, FailedReloadKeepsTheKeywordsInForce)
{
    // One-letter directions differ from the standard words, so it is visible which set is in force
    // after each reload.
    Play(ThreeRooms, Lines({"HELP", "QUIT", "LOOK", "GO", "W", "E", "N", "S"}));
    std::filesystem::remove(ControlsFile());
    game->ReloadControls();
    EXPECT_EQ(host.Errors, std::vector<std::string>{"Cannot open file \"" + runtime::FullPath(ControlsFile()) + "\". File not found"});
    EXPECT_EQ(game->DirectionNames(), (DirectionWords{"N", "W", "S", "E"}));

    WriteControls(StandardKeywords);
    game->ReloadControls();
    // EAST became a keyword with the second reload, so reaching room 2 shows that new keywords
    // apply to the running game without a New Game.
    Type("go east");
    EXPECT_EQ(CurrentId(), 2);
}

// No front end can forget the end of a game: entering the command asks, after
// telling the host that the command was answered.
TEST_F(GameTest, EnteringACommandChecksForTheEndOfTheGame)
{
    host.Answers = {true};
    Play(ThreeRooms);
    EXPECT_FALSE(game->WhyNoGame());
    EXPECT_TRUE(game->EnterCommand("go east"));
    EXPECT_TRUE(game->EnterCommand("go south"));
    // Calls holds notices and questions in one sequence, which fixes their order: the host hears
    // that the second command was answered before it is asked anything.
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"answered", "answered", "Do you want to play again?"}));
    EXPECT_EQ(LogText(), HallOpening);
    EXPECT_EQ(CurrentId(), 1);
}

// A front end that checks later gets the question only from the check it runs
// itself, and only while it is due: once per game won, never after the quit command.
TEST_F(GameTest, AHostThatChecksLaterAsksInItsOwnCheck)
{
    host.ChecksLater = true;
    // The first win is answered with yes and starts a new game; the second is answered with no and
    // asks the host to end.
    host.Answers = {true, false};
    Play(ThreeRooms);
    // No game has been won yet, so this check must do nothing. If it asked, it would use up the
    // yes meant for the first win.
    game->EndOfGameCheck();
    Type("go east");
    EXPECT_FALSE(game->EndOfGameDue());
    Type("go south");
    // The exit has been reached, but EnterCommand left the question to the host. All that stands
    // here are the two notices.
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"answered", "answered"}));
    EXPECT_TRUE(game->EndOfGameDue());

    game->EndOfGameCheck();
    EXPECT_EQ(host.Calls.back(), "Do you want to play again?");
    EXPECT_EQ(LogText(), HallOpening);
    EXPECT_FALSE(game->EndOfGameDue());

    Type("go east");
    Type("go south");
    game->EndOfGameCheck();
    EXPECT_EQ(host.Questions.size(), 2U);
    EXPECT_EQ(host.EndRequests, 1);
    EXPECT_FALSE(game->EndOfGameDue());
    // The refusal has settled this win, so a repeated check finds nothing due and the number of
    // questions stays at two.
    game->EndOfGameCheck();
    EXPECT_EQ(host.Questions.size(), 2U);
}

TEST_F(GameTest, AfterTheQuitCommandNoEndOfGameIsDue)
{
    host.ChecksLater = true;
    Play(ThreeRooms);
    Type("go east");
    Type("go south");
    // Makes sure a question really is pending; otherwise the check after "quit" would prove
    // nothing.
    ASSERT_TRUE(game->EndOfGameDue());
    // Quitting withdraws the pending question, so the player who has chosen to leave is not asked
    // to play again. The request to end comes from the command itself.
    Type("quit");
    EXPECT_FALSE(game->EndOfGameDue());
    game->EndOfGameCheck();
    EXPECT_TRUE(host.Questions.empty());
    EXPECT_EQ(host.EndRequests, 1);
}

TEST_F(GameTest, NewGameDuringAGameStartsAfreshInTheFirstRoom)
{
    Play(ThreeRooms);
    Type("go east");
    // Called in the middle of a game, New Game does not ask for confirmation.
    game->NewGame();
    EXPECT_EQ(LogText(), HallOpening);
    EXPECT_EQ(CurrentId(), 1);
    EXPECT_TRUE(host.Questions.empty());
}

TEST_F(GameTest, CloseQueryYesAllowsTheCloseAndNoCarriesOn)
{
    Play(ThreeRooms);
    // The first close is refused and the second allowed, which shows that a refusal is not
    // remembered.
    host.Answers = {false, true};
    EXPECT_FALSE(game->CloseQuery());
    EXPECT_EQ(LogText(), HallOpening + Lines({"QUIT - canceled!", "", Prompt}));
    EXPECT_TRUE(game->CloseQuery());
    EXPECT_EQ(host.Questions, (std::vector<std::string>{"Do you want to quit game?", "Do you want to quit game?"}));
    EXPECT_EQ(LogText(), HallOpening + Lines({"QUIT - canceled!", "", Prompt}));
    // CloseQuery answers whether the window may close and leaves the closing to its caller. A
    // request to end from here would ask for what is already under way.
    EXPECT_EQ(host.EndRequests, 0);
}

TEST_F(GameTest, RefusedCloseInTheFinalRoomStillShowsThePrompt)
{
    // A map with one room opens in its final room, where no prompt is shown. The refused close
    // must then add the prompt itself, so that the player can see that the game goes on.
    Play({{"Only"}});
    host.Answers = {false};
    EXPECT_FALSE(game->CloseQuery());
    EXPECT_TRUE(LogText().ends_with(Lines({"You have found the exit!", "", "QUIT - canceled!", "", Prompt})));
}

TEST_F(GameTest, AfterQuitTheCloseGoesAheadUnasked)
{
    Play(ThreeRooms);
    Type("quit");
    // The quit command has already decided, so the close is allowed without a question that would
    // ask for the same decision twice.
    EXPECT_TRUE(game->CloseQuery());
    EXPECT_TRUE(host.Questions.empty());
    EXPECT_EQ(host.EndRequests, 1);
}

// Eight rooms in a row, each one's east exit leading to the next.
std::vector<RoomSpec> Corridor()
{
    std::vector<RoomSpec> rooms;
    // The numbers after the name are the north, west, south and east exits, and 0 means none. Room
    // 1 has just east to 2, room 4 has west to 3 and east to 5, and room 8 has just west to 7.
    // Being last, room 8 is the final room.
    for (int k = 1; k <= 8; ++k)
        rooms.push_back({"Room " + std::to_string(k), 0, k > 1 ? k - 1 : 0, 0, k < 8 ? k + 1 : 0});
    return rooms;
}

// The whole log after a game begins in room k or is restored into it. Room 8 shows the winning
// text in place of its exits and has no prompt.
std::string RoomOpening(int k)
{
    std::string exits = k == 1 ? "EAST" : "WEST, EAST";
    if (k == 8)
        return Lines({"Quorrin V1.0", "", "Room 8", "YOU DID IT!!!", "You have found the exit!", ""});
    return Lines({"Quorrin V1.0", "", "Room " + std::to_string(k), "Available exits: " + exits, "", Prompt});
}

class SavedGame : public GameTest {
protected:
    // Runs before each test body, so every SavedGame test begins in room 1 of the corridor with a
    // game in progress.
    void SetUp() override { Play(Corridor()); }
    // Takes k - 1 steps east, so it reaches room k only from room 1. A test that has already
    // walked calls NewGame first.
    void WalkTo(int k)
    {
        for (int i = 1; i < k; ++i)
            Type("go east");
    }
    // The path given to the host is what its file chooser will return, so the save runs through
    // the same handler as a player's choice.
    void Save(const std::string& name)
    {
        host.FileToChoose = folder.File(name);
        game->SaveGameChosen();
    }
    void Open(const std::string& name)
    {
        host.FileToChoose = folder.File(name);
        game->OpenGameChosen();
    }
};

TEST_F(SavedGame, SaveWritesTheRoomAndOpenRestoresIt)
{
    // The first room, one in the middle of the corridor and the final one, where the game is
    // already won when it is saved.
    for (int k : {1, 7, 8}) {
        game->NewGame();
        // Needed for room 8, where arriving brings up the question. A no keeps the player there; a
        // yes would start a new game, and room 1 would be saved.
        host.Answers = {false};
        WalkTo(k);
        std::string log = LogText();
        Save("game.sav");
        // A saved game is just the room's id as eight bytes, lowest byte first. Room 7 is 07
        // followed by seven zero bytes.
        EXPECT_EQ(ReadFile(folder.File("game.sav")), LittleEndian(std::int64_t{k}));
        EXPECT_EQ(LogText(), log);

        // Moves the player away from the saved room, so that being in it afterwards can be due to
        // the file alone.
        game->NewGame();
        Open("game.sav");
        EXPECT_EQ(CurrentId(), k);
        // Opening replaces the log with that room's opening; it does not add to the text of the
        // game that was left.
        EXPECT_EQ(LogText(), RoomOpening(k));
    }
    EXPECT_TRUE(host.Errors.empty());
}

// Start-up with a saved game starts in its room, as Open Game does; a file that
// gives no room of this map is reported and a New Game starts.
TEST_F(SavedGame, StartUpRestoresASavedGame)
{
    WalkTo(5);
    Save("five.sav");
    WriteFile(folder.File("short.sav"), "ab");
    struct Case {
        std::string File;
        std::string Log;
        std::int64_t Room;
        std::string Error;
    };
    // At start-up a file that gives no room goes to the host as an error, also when it was
    // readable. Open Game writes the same sentence into the log instead. Here the log belongs to
    // the New Game that follows, so it shows nothing but the opening of room 1.
    const Case cases[] = {
        {"five.sav", RoomOpening(5), 5, ""},
        {"short.sav", RoomOpening(1), 1, "\"" + runtime::FullPath(folder.File("short.sav")) + "\" is not a saved game of this map."},
        {"missing.sav", RoomOpening(1), 1, "Cannot open file \"" + runtime::FullPath(folder.File("missing.sav")) + "\". No such file or directory"},
    };
    for (const Case& c : cases) {
        // The host outlives the games made in this loop, so errors of the previous case have to go
        // first.
        host.Errors.clear();
        game = std::make_unique<Game>(host, MapFile(), ControlsFile());
        game->Start(folder.File(c.File));
        EXPECT_EQ(LogText(), c.Log) << c.File;
        EXPECT_EQ(CurrentId(), c.Room) << c.File;
        EXPECT_EQ(host.Errors, c.Error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Error}) << c.File;
    }
    EXPECT_TRUE(host.Questions.empty());
}

TEST_F(SavedGame, OpenReadsTheFirstFourBytes)
{
    struct Case {
        std::string Bytes;
        std::int64_t Room;
    };
    // The first four bytes count, as a signed number, and the rest is ignored. 0x100000002 has 2
    // in its low half and gives room 2; a 6 followed by FF FF FF 7F gives room 6. Four bytes are
    // enough for a whole file. Zero and negative numbers are accepted and lead to room 1.
    const Case cases[] = {
        {LittleEndian(std::int64_t{0}), 1},
        {LittleEndian(std::int64_t{-4}), 1},
        {LittleEndian(std::int32_t{3}), 3},
        {LittleEndian(std::int64_t{5}) + "trailing bytes", 5},
        {LittleEndian(std::int32_t{6}) + Bytes({0xFF, 0xFF, 0xFF, 0x7F}), 6},
        {LittleEndian(std::int64_t{0x100000002}), 2},
    };
    for (const Case& c : cases) {
        WriteFile(folder.File("case.sav"), c.Bytes);
        Open("case.sav");
        EXPECT_EQ(CurrentId(), c.Room);
        EXPECT_EQ(LogText(), RoomOpening(static_cast<int>(c.Room)));
    }
}

TEST_F(SavedGame, FileThatIsNoSavedGameOfThisMapChangesNothing)
{
    // Rejected are files with fewer than four bytes and ids past the last room: 9 in a map of
    // eight, and the largest 32-bit number. Low ids are not in this list, since zero and below
    // lead to room 1.
    for (std::string bytes : {std::string(), Bytes({7, 0, 0}), LittleEndian(std::int64_t{9}), LittleEndian(std::int32_t{0x7FFFFFFF})}) {
        game->NewGame();
        WalkTo(3);
        std::string log = LogText();
        WriteFile(folder.File("odd.sav"), bytes);
        Open("odd.sav");
        EXPECT_EQ(CurrentId(), 3);
        // The running game goes on, so its log is kept and the message is added to it, with a new
        // prompt at the end.
        EXPECT_EQ(LogText(),
                  log + Lines({"\"" + runtime::FullPath(folder.File("odd.sav")) + "\" is not a saved game of this map.", "", Prompt}));
    }
    EXPECT_TRUE(host.Errors.empty());
}

TEST_F(SavedGame, MissingFileIsReportedAndChangesNothing)
{
    WalkTo(2);
    std::string log = LogText();
    Open("missing.sav");
    ASSERT_EQ(host.Errors.size(), 1u);
    // Searches for the beginning of the message, so the system's reason after the path is not
    // fixed here.
    EXPECT_NE(host.Errors[0].find("Cannot open file \"" + runtime::FullPath(folder.File("missing.sav")) + "\""), std::string::npos)
        << host.Errors[0];
    EXPECT_EQ(CurrentId(), 2);
    EXPECT_EQ(LogText(), log);
}

TEST_F(SavedGame, CancelledChoosersChangeNothing)
{
    WalkTo(2);
    std::string log = LogText();
    // An empty choice stands for a cancelled dialog. Both choosers must have been shown, yet
    // nothing is logged or reported.
    host.FileToChoose.reset();
    game->SaveGameChosen();
    game->OpenGameChosen();
    EXPECT_EQ(host.ChooserCalls, 2);
    EXPECT_EQ(CurrentId(), 2);
    EXPECT_EQ(LogText(), log);
    EXPECT_TRUE(host.Errors.empty());
}

TEST_F(SavedGame, FailedSaveKeepsTheOldFileAndIsReported)
{
    WalkTo(2);
    // The old file names room 5 while the player stands in room 2, so even a complete but unwanted
    // write would be noticed.
    const std::string old = LittleEndian(std::int64_t{5});
    const std::vector<test_support::WriteFaults> faults = {{.FailCreate = true}, {.ShortTransfer = 0}, {.FailingTransfer = 0}, {.FailCommit = true}};
    for (const test_support::WriteFaults& fault : faults) {
        WriteFile(folder.File("old.sav"), old);
        host.SavedFiles.FailWrites(fault);
        Save("old.sav");
        EXPECT_EQ(ReadFile(folder.File("old.sav")), old);
    }
    EXPECT_EQ(host.Errors.size(), faults.size());
    // With the faults removed the same save goes through, which shows that the earlier failures
    // left nothing behind that blocks the file.
    host.SavedFiles.Clear();
    Save("old.sav");
    EXPECT_EQ(ReadFile(folder.File("old.sav")), LittleEndian(std::int64_t{2}));
}

TEST_F(SavedGame, UncreatableFileNamesItsFullPath)
{
    std::string file = folder.File("no folder/game.sav");
    host.FileToChoose = file;
    game->SaveGameChosen();
    // Checked before indexing, since Errors[0] on an empty list would be undefined behaviour.
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_NE(host.Errors[0].find("Cannot create file \"" + runtime::FullPath(file) + "\""), std::string::npos) << host.Errors[0];
}

// Save Game and Save Transcript never write over what the game reads: its map
// (by any name) or its keyword file.
TEST_F(SavedGame, NeverOverTheMapOrTheKeywordsOfTheGame)
{
    ::symlink("Sobe", folder.File("link").c_str());
    const std::string map = ReadFile(MapFile());
    // Chosen is the name picked in the dialog and Read is the game's own input that it turns out
    // to be. They differ for "link", a symbolic link to the map: the check must follow the link,
    // and the message names both files.
    const struct {
        const char* Chosen;
        const char* Read;
        bool Transcript;
    } rows[] = {{"Sobe", "Sobe", false}, {"link", "Sobe", false}, {"Controls.txt", "Controls.txt", false},
                {"Sobe", "Sobe", true}, {"Controls.txt", "Controls.txt", true}};
    for (const auto& row : rows) {
        host.Errors.clear();
        host.FileToChoose = folder.File(row.Chosen);
        row.Transcript ? game->SaveTranscriptChosen() : game->SaveGameChosen();
        EXPECT_EQ(host.Errors, std::vector<std::string>{"Cannot create file \"" + folder.File(row.Chosen)
                                                        + "\". It is also the input \"" + folder.File(row.Read) + "\""})
            << row.Chosen;
    }
    // An error message alone is not enough, so the map's bytes are compared with those read before
    // the first attempt.
    EXPECT_EQ(ReadFile(MapFile()), map);
    EXPECT_EQ(ReadFile(ControlsFile()), StandardKeywords);
}

TEST_F(SavedGame, SavingReplacesAnExistingFile)
{
    // The old content has 36 bytes and a saved game has 8. Writing over the start without dropping
    // the rest would leave 28 bytes behind.
    WriteFile(folder.File("game.sav"), "a much longer file than a saved game");
    WalkTo(4);
    Save("game.sav");
    EXPECT_EQ(ReadFile(folder.File("game.sav")), LittleEndian(std::int64_t{4}));
}

// The viewer's events, replayed onto a string, give the log's text at every step
// of a long game with every kind of change.
TEST_F(GameTest, ViewerMirrorsTheLogThroughALongGame)
{
    host.Answers = {true, true, true};
    Play(ThreeRooms);
    // The lines cover moves, refusals, unknown words, an empty line, help and quitting. In the
    // first round "go south" reaches the Exit twice, which uses two of the three yes answers and
    // clears the log each time.
    const std::vector<std::string> script = {"look", "help", "go east", "", "go north", "go east", "go east", "go",
                                             "\"\"", "x \"y z\"", "go east", "go south", "go east", "go south", "go east", "quit"};
    for (int round = 0; round < 20; ++round) {
        for (const std::string& line : script) {
            Type(line);
            // Asserted after each line, so the test stops at the first command whose events and
            // text disagree.
            ASSERT_EQ(mirror.Text, LogText()) << "after " << line;
            // The log keeps the start of its last line as a position of its own; here it is
            // compared with one worked out afresh from the text.
            ASSERT_EQ(game->Log().LastLineStart(), LastLineStartOf(LogText()));
        }
        game->CloseQuery();
        game->NewGame();
        ASSERT_EQ(mirror.Text, LogText());
    }
}

// Memory that runs out in a handler ends it, and the host hears "Out of memory."
// (which a front end may take to end the program), never the exception's name.
TEST_F(GameTest, MemoryRunningOutIsToldAsSuch)
{
    // A viewer that throws when the Cellar's text arrives, which puts the failure inside the
    // handler, in the middle of writing the room.
    struct Exhausted final : LogViewer {
        void LogCleared() override {}
        void LogAppended(std::string_view bytes) override
        {
            if (bytes.find("Cellar") != std::string_view::npos)
                throw std::bad_alloc();
        }
        void LastLineReplaced(std::string_view) override {}
    } exhausted;
    Play(ThreeRooms);
    game->Log().AddViewer(&exhausted);
    // The exception must not leave EnterCommand; the caller gets false instead of the usual true.
    EXPECT_FALSE(game->EnterCommand("go east"));
    EXPECT_EQ(host.Errors, std::vector<std::string>{"Out of memory."});
    // The viewer is a local object and is destroyed before the fixture's game. Left registered, it
    // would leave the log with a dangling pointer.
    game->Log().RemoveViewer(&exhausted);
}

struct HeldStartCase {
    const char* Name;
    // The room to start in. It may be an id that the map does not have, which falls back to room
    // 1.
    std::int64_t Room;
    std::string Opening; // the room lines shown first
};

class HeldGameStart : public testing::TestWithParam<HeldStartCase> {};

// A map and keywords that the caller holds, as the editor's play-test hands them
// over: nothing is read from a file, and start-up goes into the room asked for.
TEST_P(HeldGameStart, PlaysTheHeldMapFromTheRoomAskedFor)
{
    TempFolder folder;
    // A decoy: if the game read MapPath after all, the log would show "other" instead of a room of
    // the held map.
    WriteFile(folder.File("Sobe"), MapFileBytes({{.Description = "other", .East = 2}, {"elsewhere"}}));
    rooms::RoomList held;
    WriteFile(folder.File("maze"), MapFileBytes(ThreeRooms));
    // Loading returns the number of rooms, so 3 confirms that the held map is complete before it
    // is handed over.
    ASSERT_EQ(rooms::LoadRooms(folder.File("maze"), held, rooms::RoomReader::Game), 3);
    RecordingHost host;
    // The room list is moved into the game, so held must not be used after this. The keyword path
    // names a file that does not exist, and any attempt to read it would show up as an error in
    // the host.
    Game game(host, GameSources{.MapPath = folder.File("Sobe"), .ControlsFile = folder.File("missing"),
                                .Map = std::move(held), .Keywords = game::StandardKeywords()});
    game.StartInRoom(GetParam().Room);
    EXPECT_EQ(game.Log().GetLogText(), Opening(GetParam().Opening) + Lines({Prompt}));
    EXPECT_TRUE(host.Errors.empty());
    // A reload keeps the held keywords: the keyword file named is never read.
    game.ReloadControls();
    EXPECT_TRUE(host.Errors.empty());
    game.ShowNote("a note");
    // The note goes in ahead of the prompt, which stays the last line, so the next command's echo
    // still has its place.
    EXPECT_EQ(game.Log().GetLastLogLine(), Prompt);
    EXPECT_NE(game.Log().GetLogText().find(Lines({"a note", "", Prompt})), std::string::npos);
}

// Ids 7 and 0 both start in room 1 without an error, unlike a start-up with an unusable saved
// game, which is reported.
INSTANTIATE_TEST_SUITE_P(Rooms, HeldGameStart,
    testing::Values(HeldStartCase{"RoomOne", 1, HallLines}, HeldStartCase{"TheRoomShown", 2, CellarLines},
        HeldStartCase{"NoSuchRoomStartsInRoomOne", 7, HallLines}, HeldStartCase{"NoRoomStartsInRoomOne", 0, HallLines}),
    test_support::CaseName());

} // namespace
} // namespace game::fixtures
