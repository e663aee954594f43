// The keyword file: its reading rules, loading, atomic saving and the direction words.
#include "game/core/controls.h"
#include "tests/unit/game/game_fixture.h"
#include "runtime/block_input.h"
#include "runtime/errors.h"
#include "runtime/text_lines.h"
#include "tests/support/case_name.h"
#include "tests/support/failing_files.h"
#include "tests/support/stream_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace game::fixtures {
namespace {

// Lists the keywords in the order of the file's lines, so that one comparison covers all eight and
// a failure prints them together. West and East come before North and South here;
// BuildDirectionNames uses another order.
std::vector<std::string> Fields(const TKontrole& c)
{
    return {c.Help, c.Quit, c.Look, c.Go, c.West, c.East, c.North, c.South};
}

// A keyword file as raw bytes and the eight keywords it must give. A file with fewer lines still
// needs eight entries, with empty strings for the missing ones.
struct ReadCase {
    const char* Name;
    std::string File;
    std::vector<std::string> Keywords;
};

class ReadingKeywords : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadingKeywords, FollowsTheLineRules)
{
    // The old values make untouched keywords visible. After a normal end of file none may survive:
    // five lines give five keywords and three empty ones, not three times "old".
    TKontrole controls{"old", "old", "old", "old", "old", "old", "old", "old"};
    runtime::MemoryInput input(GetParam().File);
    ReadControls(input, controls);
    EXPECT_EQ(Fields(controls), GetParam().Keywords);
}

// Both CR LF and a bare LF end a line, and a CR elsewhere vanishes, so "NO\rRTH" reads as NORTH.
// The byte 0x1A ends the keyword but not the file: "HE\x1ALP" gives HE, the rest of that line is
// skipped, and Q is still the second keyword. Lines after the eighth are ignored. Blanks, tabs and
// lower case are kept as they stand.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadingKeywords,
    testing::Values(
        ReadCase{"CrLf", StandardKeywords, {"HELP", "QUIT", "LOOK", "GO", "WEST", "EAST", "NORTH", "SOUTH"}},
        ReadCase{"LfOnlyLastLineUnterminated", "H\nQ\nL\nG\nW\nE\nN\nS", {"H", "Q", "L", "G", "W", "E", "N", "S"}},
        ReadCase{"FiveLines", "H\r\nQ\r\nL\r\nG\r\nW\r\n", {"H", "Q", "L", "G", "W", "", "", ""}},
        ReadCase{"TenLines", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n", {"1", "2", "3", "4", "5", "6", "7", "8"}},
        ReadCase{"LowercaseWithBlanksKept", "h\nq\n  look \ng\n\tw\ne\nn\ns\n", {"h", "q", "  look ", "g", "\tw", "e", "n", "s"}},
        ReadCase{"LoneCrDropped", "H\nQ\nL\nG\nW\nE\nNO\rRTH\nS\n", {"H", "Q", "L", "G", "W", "E", "NORTH", "S"}},
        ReadCase{"CtrlZEndsTheKeyword", "HE\x1ALP\nQ\nL\nG\nW\nE\nN\nS\n", {"HE", "Q", "L", "G", "W", "E", "N", "S"}},
        ReadCase{"EmptyFile", "", {"", "", "", "", "", "", "", ""}},
        ReadCase{"EmptyLines", "\r\n\r\nLOOK\r\n", {"", "", "LOOK", "", "", "", "", ""}},
        ReadCase{"HighBytesKept", "\xE8\xE6\n", {"\xE8\xE6", "", "", "", "", "", "", ""}}),
    test_support::CaseName());

// A failing input differs from a short one. Two whole lines and the "LO" of the third arrive
// before the error, so the third keyword becomes "LO", while the five after it keep "old" instead
// of turning empty.
TEST(ReadingKeywords, ReadErrorKeepsWhatWasReadAndLeavesLaterKeywords)
{
    TKontrole controls{"old", "old", "old", "old", "old", "old", "old", "old"};
    const std::string bytes = "HELP\r\nQUIT\r\nLO";
    test_support::StreamInput input(bytes, bytes.size());
    EXPECT_THROW(ReadControls(input, controls), runtime::InOutError);
    EXPECT_EQ(Fields(controls), (std::vector<std::string>{"HELP", "QUIT", "LO", "old", "old", "old", "old", "old"}));
}

// GoogleTest builds a new fixture object for each test, so no test sees a keyword file left by
// another.
class KeywordFile : public testing::Test {
protected:
    std::string File() const { return folder.File("Controls.txt"); }
    TempFolder folder;
    // Handed to SaveControls in place of its default file access, to make a chosen step of a save
    // fail.
    test_support::FailingFiles files;
};

TEST_F(KeywordFile, MissingFileIsFileNotFoundAndChangesNothing)
{
    TKontrole controls{"a", "b", "c", "d", "e", "f", "g", "h"};
    TKontrole before = controls;
    // Caught by hand instead of with EXPECT_THROW, because the message is checked too.
    try {
        LoadControls(File(), controls);
        FAIL() << "no error for a missing file";
    } catch (const runtime::InOutError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + runtime::FullPath(File()) + "\". File not found");
    }
    // The file has to be opened before the first keyword is assigned; otherwise a missing file
    // would wipe the keywords in use.
    EXPECT_EQ(Fields(controls), Fields(before));
}

// A folder or a FIFO named Controls.txt is a file that cannot be opened: the
// open fails at once (a FIFO never blocks) and no keyword changes.
TEST_F(KeywordFile, FolderOrFifoCannotBeOpenedAndChangesNothing)
{
    struct Case {
        const char* Name;
        // Creates the obstacle at the given path and returns 0 on success, as mkdir and mkfifo do.
        // Lambdas without captures convert to this pointer type.
        int (*Make)(const char* path);
        std::string Message;
    };
    const std::vector<Case> cases = {
        {"folder", [](const char* path) { return ::mkdir(path, 0755); },
         "Cannot open file \"" + runtime::FullPath(File()) + "\". " + runtime::SystemReason(EISDIR)},
        {"fifo", [](const char* path) { return ::mkfifo(path, 0644); },
         "\"" + runtime::FullPath(File()) + "\" is not a regular file"},
    };
    for (const Case& c : cases) {
        // Clears the path for the next obstacle. On the first pass nothing is there, which remove
        // reports by its result and not by throwing.
        std::filesystem::remove(File());
        ASSERT_EQ(c.Make(File().c_str()), 0) << c.Name;
        TKontrole controls{"a", "b", "c", "d", "e", "f", "g", "h"};
        try {
            LoadControls(File(), controls);
            // ADD_FAILURE lets the loop go on to the next case, where FAIL would leave the test.
            ADD_FAILURE() << c.Name << " was read";
        } catch (const runtime::InOutError& error) {
            EXPECT_EQ(error.what(), c.Message) << c.Name;
        }
        EXPECT_EQ(Fields(controls), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h"})) << c.Name;
    }
}

// A keyword beyond 1 MiB is a read failure with a clear message: it keeps its
// first 1 MiB, the keywords before it their new values, the later ones their old.
TEST_F(KeywordFile, KeywordOverOneMebibyteIsCutAndReported)
{
    const std::size_t limit = runtime::LineReader::DefaultLineLimit;
    // The second line is ten bytes over the limit, with a valid line after it. Reading stops at
    // the long one: it keeps 1048576 bytes, and LOOK never replaces the old "c".
    WriteFile(File(), "HELP\r\n" + std::string(limit + 10, 'Q') + "\r\nLOOK\r\n");
    TKontrole controls{"a", "b", "c", "d", "e", "f", "g", "h"};
    try {
        LoadControls(File(), controls);
        FAIL() << "no error for an endless keyword";
    } catch (const runtime::InOutError& error) {
        EXPECT_NE(std::string(error.what()).find("A keyword is longer than 1048576 bytes"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(Fields(controls), (std::vector<std::string>{"HELP", std::string(limit, 'Q'), "c", "d", "e", "f", "g", "h"}));
}

TEST_F(KeywordFile, SavedKeywordsReadBackAndTheFileIsEightCrLfLines)
{
    // The values hold what a careless writer could lose: an empty keyword, a blank inside, a blank
    // at the end and a byte above 0x7F.
    TKontrole saved{"HELP", "", "LOOK AROUND", "GO ", "\xE8W", "E", "N", "S"};
    SaveControls(File(), saved);
    EXPECT_EQ(ReadFile(File()), Lines({"HELP", "", "LOOK AROUND", "GO ", "\xE8W", "E", "N", "S"}));
    TKontrole loaded;
    LoadControls(File(), loaded);
    EXPECT_EQ(Fields(loaded), Fields(saved));
}

// A save that breaks anywhere leaves the old file as it was and says so.
TEST_F(KeywordFile, FailedSaveKeepsTheOldFile)
{
    // The entries break a save at different steps: creating the file, transferring its bytes, and
    // the final commit. The old file may be replaced only once all of these have succeeded.
    const std::vector<test_support::WriteFaults> faults = {
        {.FailCreate = true}, {.ShortTransfer = 0}, {.ShortTransfer = 15}, {.FailingTransfer = 3}, {.FailCommit = true}};
    WriteFile(File(), "old\r\n");
    for (const test_support::WriteFaults& fault : faults) {
        files.FailWrites(fault);
        EXPECT_THROW(SaveControls(File(), TKontrole{"A", "B", "C", "D", "E", "F", "G", "H"}, files), runtime::InOutError);
        EXPECT_EQ(ReadFile(File()), "old\r\n");
    }
}

TEST_F(KeywordFile, UncreatableFileNamesItsFullPath)
{
    std::string file = folder.File("no such folder/Controls.txt");
    try {
        SaveControls(file, TKontrole{});
        FAIL() << "no error for a file that cannot be created";
    } catch (const runtime::InOutError& error) {
        EXPECT_NE(std::string(error.what()).find(runtime::FullPath(file)), std::string::npos) << error.what();
    }
}

TEST(Keywords, DirectionNamesAreNorthWestSouthEast)
{
    // Given in the order west, east, north, south, and expected back as north, west, south, east.
    // The lower case stays, since building the names does no upper-casing.
    TKontrole controls{"H", "Q", "L", "G", "west", "east", "north", "south"};
    EXPECT_EQ(BuildDirectionNames(controls), (DirectionWords{"north", "west", "south", "east"}));
}

TEST(Keywords, UpperCasingChangesTheLettersOfTheCodePage)
{
    // Letters above 0x7F change case too: 0xE8 becomes 0xC8 and 0xF0 becomes 0xD0. The byte 0xDF
    // stays as it is, as do digits and blanks.
    TKontrole typed{"help", " quit ", "Look", "go1", "\xE8west", "", "n\xF0", "SOUTH\xDF"};
    EXPECT_EQ(Fields(UpperCaseKeywords(typed)),
              (std::vector<std::string>{"HELP", " QUIT ", "LOOK", "GO1", "\xC8WEST", "", "N\xD0", "SOUTH\xDF"}));
}

} // namespace
} // namespace game::fixtures
