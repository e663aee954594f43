// The terminal player's command line and its input lines, without starting the program.
#include "game/core/map_path.h"
#include "game/tty/arguments.h"
#include "game/tty/command_lines.h"
#include "game/tty/typed_line.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace game::tty {
namespace {

// Every mistake's text ends with exactly these two lines, while the help only has to begin with
// them and goes on from there.
const std::string UsageLine = "Usage: quorrin-tty [--raw] [MAP] [--transcript FILE] [--keep-transcripts]\n"
                              "                   [--restore FILE | --continue]\n";

// The cases leave out the program's name, which goes in front here because argument 0 is the
// program. The pointers lead into this function's own copy of the words, which lives until the
// parser has returned.
Arguments Parsed(std::vector<std::string> words)
{
    // This insertion has to come before any pointer is taken: it moves the strings, and earlier
    // pointers into them would dangle.
    words.insert(words.begin(), "quorrin-tty");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // A null pointer ends the array as it does for main, but the count leaves it out: for "--raw"
    // and "m" the count is 3 and the array holds 4 pointers.
    argv.push_back(nullptr);
    return ParseArguments(static_cast<int>(words.size()), argv.data());
}

// The defaults are what the parser must give when an option is absent, so a case names only what
// differs, and the test still checks every field.
struct PlayCase {
    std::string Name;
    std::vector<std::string> Words;
    std::optional<std::string> Map{}; // nothing: the default map beside the program
    bool Raw = false;
    bool Continue = false;
    bool KeepTranscripts = false;
    FileOptions Files{};
};

class PlayingArguments : public testing::TestWithParam<PlayCase> {};

TEST_P(PlayingArguments, NameTheMapAndTheOptions)
{
    const PlayCase& c = GetParam();
    const Arguments arguments = Parsed(c.Words);
    // The message reads ExitNow only when the assertion fails, which is just when it holds a
    // value.
    ASSERT_FALSE(arguments.ExitNow) << arguments.ExitNow->Text;
    // The default is worked out by the program's own functions, since it depends on where the test
    // program lies.
    EXPECT_EQ(arguments.Map, c.Map ? *c.Map : MapPathFor(RunningProgramPath(nullptr)));
    EXPECT_EQ(arguments.Raw, c.Raw);
    EXPECT_EQ(arguments.Continue, c.Continue);
    EXPECT_EQ(arguments.KeepTranscripts, c.KeepTranscripts);
    EXPECT_EQ(arguments.Files.Transcript, c.Files.Transcript);
    EXPECT_EQ(arguments.Files.Restore, c.Files.Restore);
}

// FileOptions gives one file as a separate word and the other after an equals sign, so both
// spellings are covered.
INSTANTIATE_TEST_SUITE_P(Cases, PlayingArguments, testing::Values(
    PlayCase{.Name = "Nothing", .Words = {}},
    PlayCase{.Name = "RawAndAMap", .Words = {"--raw", "m"}, .Map = "m", .Raw = true},
    PlayCase{.Name = "FlagsInAnyOrder", .Words = {"--keep-transcripts", "m", "--continue"}, .Map = "m",
             .Continue = true, .KeepTranscripts = true},
    PlayCase{.Name = "FileOptions", .Words = {"--transcript", "t", "--restore=s", "m"}, .Map = "m",
             .Files = {.Transcript = "t", .Restore = "s"}},
    PlayCase{.Name = "AfterTheEndOfOptionsAnOptionIsAMap", .Words = {"--", "--raw"}, .Map = "--raw"}),
    test_support::CaseName());

struct StopCase {
    std::string Name;
    std::vector<std::string> Words;
    std::string Mistake; // the first line on standard error
};

class StoppingArguments : public testing::TestWithParam<StopCase> {};

TEST_P(StoppingArguments, SayTheMistakeAndTheUsage)
{
    const Arguments arguments = Parsed(GetParam().Words);
    // An assertion, not an expectation: the lines below read through ExitNow and must not run when
    // it is empty.
    ASSERT_TRUE(arguments.ExitNow);
    EXPECT_TRUE(arguments.ExitNow->ToStandardError);
    EXPECT_EQ(arguments.ExitNow->Status, ExitUsage);
    EXPECT_EQ(arguments.ExitNow->Text, "quorrin-tty: " + GetParam().Mistake + "\n" + UsageLine);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoppingArguments, testing::Values(
    StopCase{"UnknownOption", {"--fast"}, "unknown option \"--fast\""},
    StopCase{"TwoMaps", {"a", "b"}, "only one map can be played at a time"},
    StopCase{"ContinueAndRestore", {"--continue", "--restore", "s"},
             "--continue and --restore each name the room to start in; give one"},
    StopCase{"FileOptionWithoutItsFile", {"--transcript"}, "--transcript needs a file name: --transcript FILE"}),
    test_support::CaseName());

// Plain tests keep the bare suite name, while the parameterized ones above run as
// Cases/StoppingArguments; a test filter has to allow for both.
TEST(StoppingArguments, HelpAndVersionGoToStandardOutput)
{
    const Arguments version = Parsed({"m", "--version"});
    ASSERT_TRUE(version.ExitNow);
    EXPECT_EQ(version.ExitNow->Text, "quorrin-tty " QUORRIN_VERSION "\n");
    for (const char* help : {"--help", "-h"}) {
        const Arguments arguments = Parsed({help});
        ASSERT_TRUE(arguments.ExitNow) << help;
        const EarlyExit& early = *arguments.ExitNow;
        EXPECT_FALSE(early.ToStandardError);
        EXPECT_EQ(early.Status, ExitOk);
        EXPECT_EQ(early.Text.substr(0, UsageLine.size()), UsageLine);
        EXPECT_NE(early.Text.find(MenuItemsHelp()), std::string::npos);
    }
    // After "--" the word is a map's name, so the same "--help" that ends the program above starts
    // a game here.
    EXPECT_FALSE(Parsed({"--", "--help"}).ExitNow);
}

// Every line of the help fits a terminal of 80 columns, but the one that names
// the maze's file, as long as its path.
TEST(StoppingArguments, HelpFitsEightyColumns)
{
    std::istringstream help(Parsed({"--help"}).ExitNow->Text);
    std::size_t lines = 0;
    for (std::string line; std::getline(help, line); ++lines) {
        if (!line.starts_with("The maze is ")) {
            EXPECT_LE(line.size(), 80u) << line;
        }
    }
    // Without this count an empty help text would pass, as the loop would have no line to measure.
    EXPECT_GT(lines, 20u);
}

// Lines from a pipe, with the printer's bytes recorded instead of shown.
class CommandLinesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::pipe2(pipe_, O_CLOEXEC), 0); }
    void TearDown() override { ::close(pipe_[0]); }

    // All bytes go in before anything is read, so they must fit the pipe's buffer or the write
    // would block. Closing the writing end is what lets the reader meet the end of input.
    void Type(const std::string& bytes)
    {
        ASSERT_EQ(::write(pipe_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(pipe_[1]);
    }

    // The lines typed into the pipe, read as from a terminal or not, once the game
    // has written its prompt.
    CommandLines& Typed(const std::string& bytes, bool terminal)
    {
        Type(bytes);
        input_.emplace(pipe_[0]);
        lines_.emplace(nullptr, *input_, terminal, nullptr);
        printer.LogAppended("Waiting for command: ");
        return *lines_;
    }

    int pipe_[2] = {-1, -1};
    std::string shown;
    TranscriptStream printer{[this](std::string_view bytes) { shown += bytes; }};
    // Declared before the lines that are built from it, so it is destroyed after them.
    std::optional<StandardInputLines> input_;
    std::optional<CommandLines> lines_;
};

TEST_F(CommandLinesTest, PipedInputShowsNoPrompt)
{
    // One line ends in CR LF and the other in LF alone; both must come out bare, and the closed
    // pipe then gives no line at all.
    CommandLines& lines = Typed("look\r\ngo east\n", false);
    EXPECT_EQ(lines.Next(printer), "look");
    EXPECT_EQ(lines.Next(printer), "go east");
    EXPECT_EQ(lines.Next(printer), std::nullopt);
    EXPECT_EQ(shown, "");
}

// The terminal shows the prompt before the line and has echoed what was typed,
// so the log's copy of the line is not printed again.
TEST_F(CommandLinesTest, TerminalInputShowsThePromptAndNotTheTypedLineAgain)
{
    CommandLines& lines = Typed("look\n", true);
    EXPECT_EQ(lines.Next(printer), "look");
    EXPECT_EQ(shown, "Waiting for command: ");
    printer.LastLineReplaced("Waiting for command: look");
    printer.LogAppended("\r\nHall\r\nWaiting for command: ");
    // The line end that followed the typed line is dropped along with it, and the second prompt is
    // still held back, since no further line has been asked for.
    EXPECT_EQ(shown, "Waiting for command: Hall\r\n");
}

} // namespace
} // namespace game::tty
