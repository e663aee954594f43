// quorrin-tty run as a program: piped input in, the status log out, byte for byte
// (--raw), as scripts and comparison tools use it.
#include "tests/unit/game/game_fixture.h"
#include "runtime/errors.h"
#include "tests/support/case_name.h"
#include "tests/support/child_process.h"
#include "tests/support/memory_limit.h"
#include "tests/support/private_user_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <csignal>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <string_view>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace game::fixtures {
namespace {

using test_support::RunChild;
using test_support::StartChild;
using test_support::WaitForChild;

// What one finished run left behind, as Play gathers it. A run sent to another output than the
// file out leaves Out empty, unless an earlier run of the same test made that file.
struct Outcome {
    std::string Out;
    std::string Err;
    int Status = -1;
};

// The player started in folder, in a UTF-8 locale, its errors into the file err.
test_support::ChildProgram PlayerRun(const TempFolder& folder, const std::vector<std::string>& arguments,
                                     const std::string& program, const test_support::ChildStream& in,
                                     const test_support::ChildStream& out)
{
    // The program's own path comes first in the command, as it does in an argument vector, and the
    // options follow in the order given.
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // The user's folders are put inside the test's folder, so a kept game (state) and kept
    // transcripts (data/quorrin/transcripts) come from this test's runs alone and not from the
    // home of whoever runs the tests.
    std::vector<std::string> settings = test_support::PrivateUserFolderSettings(folder.File(""));
    // The tests that leave out --raw compare with UTF-8 text, so the locale is fixed here and does
    // not depend on the machine.
    settings.push_back("LC_ALL=C.UTF-8");
    return {.Arguments = command, .Folder = folder.File(""), .In = in, .Out = out, .Err = {"err"}, .Set = settings};
}

// Every test starts with a new folder holding one map and one keyword file. The runs inside a test
// share that folder, which the tests of --continue, \save and --restore depend on: the second run
// finds what the first one left.
class TerminalPlayer : public testing::Test {
protected:
    void SetUp() override
    {
        WriteFile(folder.File("Sobe"), MapFileBytes(ThreeRooms));
        WriteFile(folder.File("Controls.txt"), StandardKeywords);
    }

    // Runs the player in the folder with input on standard input and standard
    // output into the file output.
    Outcome Play(const std::string& input, const std::vector<std::string>& arguments = {"--raw", "Sobe"},
                 const std::string& program = QUORRIN_TTY, const std::string& output = "out")
    {
        // Standard input is a file, so a run whose lines do not end the game meets the end of
        // input after the last of them. No test that uses Play has to close anything to make the
        // player stop.
        WriteFile(folder.File("input"), input);
        Outcome run;
        run.Status = RunChild(PlayerRun(folder, arguments, program, {.Path = "input"}, {.Path = output}));
        // With output sent elsewhere, such as /dev/full, no file out need exist, and reading it
        // unconditionally would fail for a reason that has nothing to do with the test.
        if (std::filesystem::exists(folder.File("out")))
            run.Out = ReadFile(folder.File("out"));
        run.Err = ReadFile(folder.File("err"));
        return run;
    }

    TempFolder folder;
};

// What a new game on the map ThreeRooms prints before its first prompt. The prompt is not part of
// it: Typed(...) follows when a line is answered, Lines({Prompt}) when the prompt is left open.
const std::string HallOpening = Opening(HallLines);

TEST_F(TerminalPlayer, WalksToTheExitAndDeclinesToPlayAgain)
{
    // One line ends with CR LF and the others with LF; the expected log is the same for both, so
    // the CR must not become part of the command.
    Outcome run = Play("go east\r\ngo south\nno\n");
    EXPECT_EQ(run.Status, 0);
    // No prompt follows ExitLines, since the game is over. The question goes to standard error,
    // which keeps the log on standard output byte for byte that of the game.
    EXPECT_EQ(run.Out, "\f" + HallOpening + Typed("go east") + CellarLines + Typed("go south") + ExitLines);
    EXPECT_EQ(run.Err, "Do you want to play again?\n");
}

TEST_F(TerminalPlayer, EachNewGameStartsAPageWithAFormFeed)
{
    // Three pages come out of this: the start, \new, and the answer "Yes". The menu line is not
    // echoed in the log, so the prompt it was typed at stands there unanswered before the second
    // form feed.
    Outcome run = Play("go east\n\\new\ngo east\ngo south\nYes\nquit\n");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "\f" + HallOpening + Typed("go east") + CellarLines + Lines({Prompt}) + "\f" + HallOpening + Typed("go east")
                           + CellarLines + Typed("go south") + ExitLines + "\f" + HallOpening + Typed("quit") + Lines({Prompt}));
}

TEST_F(TerminalPlayer, EndOfInputEndsTheGameWithTheLogComplete)
{
    // The last line has no line feed and must still be played. The end of input then closes the
    // open prompt's line and asks no question, hence the empty standard error.
    Outcome run = Play("look");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "\f" + HallOpening + Typed("look") + Lines({"Hall", "Available exits: EAST", "", Prompt}));
    EXPECT_EQ(run.Err, "");
}

TEST_F(TerminalPlayer, MenuLinesSaveOpenAndClose)
{
    // Go to room 2, save, start anew, open the save and be in room 2 again. Two backslashes give
    // the command \look, which the game does not know. \foo and a bare \save are refused. The
    // first \close is answered n and cancelled, the second y, so the final look must leave no
    // trace.
    Outcome run = Play("go east\n\\save game.sav\n\\new\n\\open game.sav\n\\\\look\n\\foo\n\\save\n\\close\nn\n\\close\ny\nlook\n");
    EXPECT_EQ(run.Status, 0);
    // A saved game is the number of the room as eight little-endian bytes; the cellar is room 2.
    EXPECT_EQ(ReadFile(folder.File("game.sav")), LittleEndian(std::int64_t{2}));
    EXPECT_EQ(run.Out, "\f" + HallOpening + Typed("go east") + CellarLines + Lines({Prompt}) + "\f" + HallOpening + Lines({Prompt})
                           + "\f" + Opening(CellarLines) + Typed("\\look")
                           + Lines({"Unknown command \\LOOK. Type HELP for command list.", "", Prompt, "QUIT - canceled!", "", Prompt}));
    // Only what concerns the terminal is here: the save, the two refused menu lines and the two
    // questions. The unknown command \look is a reply of the game and belongs to the log.
    EXPECT_EQ(run.Err, "quorrin-tty: the game was saved in \"" + runtime::FullPath(folder.File("game.sav")) + "\"\n"
                       "quorrin-tty: unknown menu item \"\\foo\"; the menu items are \\new, \\save FILE, \\open FILE, "
                       "\\close, \\controls, \\transcript FILE, \\undo, \\continue, \\hint, \\map and \\help; \\\\ starts a command with a backslash\n"
                       "quorrin-tty: \\save needs a file name: \\save FILE\n"
                       "Do you want to quit game?\nDo you want to quit game?\n");
}

// A name in a message is the name used: quoted, blanks kept, controls escaped.
TEST_F(TerminalPlayer, NamesInMessagesAreShownAsTheyWereUsed)
{
    struct Case {
        std::string Line;
        std::string File;       // that the line makes, or "" for none
        std::string Message;    // on standard error, with %1 for the folder
    };
    // The path keeps the slash at its end, so that a file name can be appended to it directly
    // below.
    const std::string here = runtime::FullPath(folder.File(""));
    // In turn: blanks at the end of a name belong to it; an escape byte in a name is written to
    // the disk as it is but shown as the four characters \x1B; a name that cannot be opened is
    // escaped the same way; and so is an unknown menu item, whose first backslash is the one that
    // was typed.
    const Case cases[] = {
        {"\\save lead  ", "lead  ", "quorrin-tty: the game was saved in \"" + here + "lead  \""},
        {"\\save a\x1B[2Jb", "a\x1B[2Jb", "quorrin-tty: the game was saved in \"" + here + "a\\x1B[2Jb\""},
        {"\\open x\x1B]0;owned\a", "",
         "quorrin-tty: Cannot open file \"" + here + "x\\x1B]0;owned\\x07\". No such file or directory."},
        {"\\\x1B[2J", "", "quorrin-tty: unknown menu item \"\\\\x1B[2J\"; the menu items are"},
    };
    for (const Case& c : cases) {
        Outcome run = Play(c.Line + "\n");
        EXPECT_EQ(run.Status, 0) << c.Line;
        // Only the beginning is compared, because the message for an unknown menu item goes on
        // with the list of items.
        EXPECT_TRUE(run.Err.starts_with(c.Message)) << run.Err;
        EXPECT_EQ(run.Err.find('\x1B'), std::string::npos) << run.Err;
        if (!c.File.empty()) {
            // Nothing was played before the save, so the file holds the first room, 1. Reading it
            // under the raw name shows that escaping touches the message and not the file.
            EXPECT_EQ(ReadFile(folder.File(c.File)), LittleEndian(std::int64_t{1})) << c.Line;
        }
    }
}

TEST_F(TerminalPlayer, ErrorsGoToStandardErrorNamedAndWithAFullStop)
{
    // The name is all that follows the menu word, inner blank included: "no folder/a.sav" is one
    // file in a folder that does not exist.
    Outcome run = Play("\\open missing.sav\n\\save no folder/a.sav\n");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "quorrin-tty: Cannot open file \"" + runtime::FullPath(folder.File("missing.sav")) + "\". No such file or directory.\n"
                       "quorrin-tty: Cannot create file \"" + runtime::FullPath(folder.File("no folder/a.sav"))
                           + "\". No such file or directory.\n");
    // Neither failure adds anything to the log: one prompt, still open at the end of input.
    EXPECT_EQ(run.Out, "\f" + HallOpening + Lines({Prompt}));
}

TEST_F(TerminalPlayer, MapThatCannotBeReadEndsWithStatusOne)
{
    Outcome run = Play("look\n", {"--raw", "NoSuchMap"});
    std::string map = runtime::FullPath(folder.File("NoSuchMap"));
    EXPECT_EQ(run.Status, 1);
    // No form feed comes first, since no game was started. The log explains in a sentence why
    // there is nothing to play, while standard error names the failed file; both are needed by
    // someone who sees only one of the streams.
    EXPECT_EQ(run.Out, Lines({"There is no game to play: the room map " + map + " cannot be read: No such file or directory."}));
    EXPECT_EQ(run.Err, "quorrin-tty: Cannot open file \"" + map + "\". No such file or directory.\n");
}

TEST_F(TerminalPlayer, MapBesideTheProgramsFolderIsTheDefault)
{
    std::filesystem::create_directories(folder.File("x/game"));
    std::filesystem::create_directories(folder.File("x/Fajl"));
    // The program is copied because its default map is found from where the program lies: from
    // x/game it is x/Fajl/Sobe. The folder's own Sobe opens with "Hall", so "Elsewhere" in the
    // output proves which of the two was read.
    std::filesystem::copy_file(QUORRIN_TTY, folder.File("x/game/quorrin-tty"));
    WriteFile(folder.File("x/Fajl/Sobe"), MapFileBytes({{.Description = "Elsewhere", .East = 2}, {"End"}}));
    Outcome run = Play("", {"--raw"}, folder.File("x/game/quorrin-tty"));
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "\f" + Lines({"Quorrin V1.0", "", "Elsewhere", "Available exits: EAST", "", Prompt}));
}

TEST_F(TerminalPlayer, StrangeCommandLinesAreRefused)
{
    struct Case {
        std::vector<std::string> Arguments;
        int Status;
        bool UsageOnError;
    };
    // A refused command line gives status 2 and its usage on standard error; --help was asked for,
    // so it gives status 0 and the usage on standard output. Both streams are looked at in each
    // case, so usage on the wrong one, or on both, fails.
    for (const Case& c : {Case{{"--verbose"}, 2, true}, Case{{"Sobe", "other"}, 2, true}, Case{{"-x", "Sobe"}, 2, true}, Case{{"--help"}, 0, false}}) {
        Outcome run = Play("", c.Arguments);
        EXPECT_EQ(run.Status, c.Status) << testing::PrintToString(c.Arguments);
        EXPECT_EQ(run.Err.find("Usage: quorrin-tty [--raw] [MAP]") != std::string::npos, c.UsageOnError) << testing::PrintToString(c.Arguments);
        EXPECT_EQ(run.Out.find("Usage: quorrin-tty [--raw] [MAP]") != std::string::npos, !c.UsageOnError) << testing::PrintToString(c.Arguments);
    }
}

TEST_F(TerminalPlayer, GiganticLineIsCutAndPlayGoesOn)
{
    // The line is 3145728 bytes and the cut is at 1048576. The remaining 2097152 bytes must be
    // thrown away up to the line feed: were they read as further lines, more "Unknown command"
    // replies would stand before the look.
    Outcome run = Play(std::string(3 << 20, 'x') + "\nlook\n");
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Err.find("was cut to its first 1048576 bytes"), std::string::npos) << run.Err;
    const std::string cut(1 << 20, 'x');
    EXPECT_EQ(run.Out, "\f" + HallOpening + Typed(cut)
                           + Lines({"Unknown command " + std::string(1 << 20, 'X') + ". Type HELP for command list.", ""})
                           + Typed("look") + Lines({"Hall", "Available exits: EAST", "", Prompt}));
}

TEST_F(TerminalPlayer, BytesPassThroughUnchanged)
{
    // The literal is given its length, 6, and the NUL is appended as a character, since a NUL
    // inside a plain literal would end the string there. With the tab that makes eight bytes.
    const std::string typed = std::string("\xE8\xC8 \x01 q", 6) + '\0' + "\t";
    Outcome run = Play(typed + "\n");
    // The echo has the eight bytes as typed. The reply shows the command as the game reads it: in
    // capitals (E8 became C8), the blanks and the control byte between the words come to one
    // blank, the tab at the end gone, the NUL kept.
    EXPECT_EQ(run.Out, "\f" + HallOpening + Typed(typed)
                           + Lines({"Unknown command \xC8\xC8 Q" + std::string(1, '\0') + ". Type HELP for command list.", "", Prompt}));
}

// The player on a pseudo-terminal, typed at as a player would.
class PseudoTerminal {
public:
    // columns: the terminal's width, 0 for one that does not say.
    PseudoTerminal(const std::string& folder, const std::string& program, const char* locale = "C.UTF-8",
                   unsigned short columns = 0, const char* transcript = nullptr)
    {
        // Given to the terminal only when columns is not 0. Otherwise forkpty gets a null pointer
        // and the terminal reports no width, which is the case the \map test needs.
        winsize size{.ws_row = 24, .ws_col = columns, .ws_xpixel = 0, .ws_ypixel = 0};
        // The child gets the terminal as its standard streams and its controlling terminal; the
        // parent keeps the other end in terminal_, to type into and to read the screen from.
        pid_ = ::forkpty(&terminal_, nullptr, nullptr, columns ? &size : nullptr);
        if (pid_ == 0) {
            if (::chdir(folder.c_str()) == 0) {
                for (const std::string& setting : test_support::PrivateUserFolderSettings(folder)) {
                    // Each setting reads NAME=value and is split at the first equals sign, so a
                    // value may hold further ones.
                    const std::size_t equals = setting.find('=');
                    ::setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
                }
                ::setenv("LC_ALL", locale, 1);
                ::setenv("TERM", "xterm", 1);
                // execl returns only when it fails. The child then leaves through _exit with 127,
                // so it never goes on running the tests of its parent or flushing the parent's
                // buffers a second time.
                if (transcript)
                    ::execl(program.c_str(), program.c_str(), "Sobe", "--transcript", transcript, static_cast<char*>(nullptr));
                else
                    ::execl(program.c_str(), program.c_str(), "Sobe", static_cast<char*>(nullptr));
            }
            ::_exit(127);
        }
    }

    ~PseudoTerminal()
    {
        // Closing this end hangs up the terminal, so a program left waiting at its prompt by a
        // failed assertion is told that its terminal is gone.
        if (terminal_ >= 0)
            ::close(terminal_);
    }

    // Reads what the terminal shows until needle appears after what was waited for
    // before; false after ten seconds without it.
    bool WaitFor(std::string_view needle)
    {
        // The ten seconds are for the whole call and not for each read, so a program that keeps
        // printing other things cannot stretch the wait.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            // The search starts after the last match, so a prompt already waited for does not
            // count again. All the text is kept and searched anew after each read, so a needle
            // split between two reads is found too.
            std::size_t at = screen_.find(needle, seen_);
            if (at != std::string::npos) {
                // What stood before the needle is passed over as well: a later call cannot go back
                // for it, so waits must come in the order in which the texts appear.
                seen_ = at + needle.size();
                return true;
            }
            pollfd ready{terminal_, POLLIN, 0};
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // The time left is checked before poll, because poll takes a negative timeout as no
            // timeout and would wait without end.
            if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                return false;
            char buffer[4096];
            ssize_t got = ::read(terminal_, buffer, sizeof buffer);
            // Nothing more can be read once the program has closed its side of the terminal, which
            // Linux reports as an error rather than an end of file. Either way the needle cannot
            // come any more.
            if (got <= 0)
                return false;
            screen_.append(buffer, static_cast<std::size_t>(got));
        }
    }

    // Types once the line editor has the terminal: keys sent while it is still in
    // line mode would be taken as plain text, not as editing keys.
    void Type(std::string_view keys)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // ICANON is the terminal's line mode, and its settings can be read from this end too. The
        // loop looks every millisecond until the line editor has cleared it; after ten seconds the
        // keys are sent regardless and the next WaitFor decides.
        termios mode{};
        while (::tcgetattr(terminal_, &mode) == 0 && (mode.c_lflag & ICANON) != 0
               && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // A fatal failure here leaves only this method, not the test that called it; the test then
        // fails at its next WaitFor.
        ASSERT_EQ(::write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Waits for the program and collects its status, which can be done once for a child: a test
    // calls either this or EndedByInterrupt, and once. Nothing is read from the terminal here, so
    // Screen() stays as the last WaitFor left it.
    int Status() { return WaitForChild(pid_); }
    void Resize(unsigned short columns)
    {
        // Setting a new size makes the kernel send SIGWINCH to the program in the foreground, as a
        // resized terminal window does.
        winsize size{.ws_row = 24, .ws_col = columns, .ws_xpixel = 0, .ws_ypixel = 0};
        ::ioctl(terminal_, TIOCSWINSZ, &size);
    }
    // Whether the program ended by the interrupt's signal.
    bool EndedByInterrupt()
    {
        int status = 0;
        // Dying of SIGINT is told apart from exiting with some status, because a shell that
        // started the program sees that difference too.
        return ::waitpid(pid_, &status, 0) == pid_ && WIFSIGNALED(status) && WTERMSIG(status) == SIGINT;
    }

    // Holds what WaitFor has read so far, not all that the program printed; output after the last
    // wait is absent.
    const std::string& Screen() const { return screen_; }

private:
    pid_t pid_ = -1;
    int terminal_ = -1;
    std::string screen_;
    // Where the next WaitFor begins in screen_, just after the last match; never beyond its end.
    std::size_t seen_ = 0;
};

TEST_F(TerminalPlayer, OnATerminalLinesAreEditedWithHistory)
{
    PseudoTerminal terminal(folder.File(""), QUORRIN_TTY);
    const std::string saved = "the game was saved in \"" + runtime::FullPath(folder.File("a.sav")) + "\"";
    // Each key sequence is sent only after the prompt it answers has appeared. Without these waits
    // the test would race the program, and a later wait could match text of an earlier step.
    ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
    // Enter sends a carriage return, not a line feed, to an editor that has taken the terminal out
    // of line mode.
    terminal.Type("\\save a.sav\r");
    ASSERT_TRUE(terminal.WaitFor(saved)) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
    terminal.Type("go east\r");
    ASSERT_TRUE(terminal.WaitFor("Cellar")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
    // Up twice brings back the \save line, which saves the cellar now.
    terminal.Type("\x1B[A\x1B[A\r");
    // This needs a second message: the first one lies before seen_ since the wait above. The file
    // held room 1 after the first save and must hold room 2 now.
    ASSERT_TRUE(terminal.WaitFor(saved)) << terminal.Screen();
    EXPECT_EQ(ReadFile(folder.File("a.sav")), LittleEndian(std::int64_t{2}));
    // Ctrl+R searches back: "go" finds "go east", which in the cellar leads nowhere.
    ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
    terminal.Type("\x12go\r");
    ASSERT_TRUE(terminal.WaitFor("You can't go to the east.")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
    // Ctrl+D on an empty line is the end of input for the line editor, so the game ends as it does
    // when piped input runs out, with status 0.
    terminal.Type("\x04");
    EXPECT_EQ(terminal.Status(), 0) << terminal.Screen();
}

// A question is answered on the line editor too: an editing key is no answer.
TEST_F(TerminalPlayer, OnATerminalQuestionsAreAnsweredWithTheLineEditor)
{
    PseudoTerminal terminal(folder.File(""), QUORRIN_TTY);
    ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
    terminal.Type("go east\r");
    ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
    terminal.Type("go south\r");
    ASSERT_TRUE(terminal.WaitFor("Do you want to play again? ")) << terminal.Screen();
    // Up and Left edit the answer's line; "maybe" asks again.
    terminal.Type("\x1B[A\x1B[D\r");
    ASSERT_TRUE(terminal.WaitFor("Do you want to play again? ")) << terminal.Screen();
    terminal.Type("maybe\r");
    ASSERT_TRUE(terminal.WaitFor("Do you want to play again? ")) << terminal.Screen();
    terminal.Type("yes\r");
    // The version line opens a new game. It stood on the screen at the start as well, but that
    // copy lies before the last match and cannot satisfy this wait.
    ASSERT_TRUE(terminal.WaitFor("Quorrin V1.0")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
    // The answers joined no history: Up brings back the last command.
    terminal.Type("\x1B[A\r");
    // The last command was "go south", typed in the cellar. Recalled in the hall, which has only
    // an exit to the east, it gets this reply; had an answer joined the history, Up would have
    // brought back "yes".
    ASSERT_TRUE(terminal.WaitFor("You can't go to the south.")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
    terminal.Type("\x04");
    EXPECT_EQ(terminal.Status(), 0) << terminal.Screen();
}

// On a terminal lines break between words at its width, which is followed when it
// changes; a transcript file keeps the game's lines whole.
TEST_F(TerminalPlayer, OnATerminalLinesBreakBetweenWordsAtItsWidth)
{
    // The text up to "Rain" takes 37 columns and "drips" would make it 43, so at a width of 40 the
    // line breaks between them. At 60 the first line reaches "the" at 55, and "broken" would make
    // it 62.
    const std::string rain = "You stand in a ruined gatehouse. Rain drips through the broken portcullis.";
    WriteFile(folder.File("Sobe"), MapFileBytes({{.Description = rain, .East = 2}, {"End"}}));
    PseudoTerminal terminal(folder.File(""), QUORRIN_TTY, "C.UTF-8", 40, "t.txt");
    ASSERT_TRUE(terminal.WaitFor("You stand in a ruined gatehouse. Rain\r\ndrips through the broken portcullis.\r\n"))
        << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
    // The new width counts for what is printed from then on, so the description has to be asked
    // for again with look.
    terminal.Resize(60);
    terminal.Type("look\r");
    ASSERT_TRUE(terminal.WaitFor("You stand in a ruined gatehouse. Rain drips through the\r\nbroken portcullis.\r\n"))
        << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
    terminal.Type("\x04");
    EXPECT_EQ(terminal.Status(), 0) << terminal.Screen();
    // The transcript was written during the narrow terminal too, yet holds the sentence in one
    // piece between two line feeds: lines are broken for the screen alone.
    EXPECT_NE(ReadFile(folder.File("t.txt")).find("\n" + rain + "\n"), std::string::npos);
}

// A menu line that changes the log leaves one prompt on the screen, the one it was
// typed at, as a command does: the log's unanswered prompt is not shown again.
TEST_F(TerminalPlayer, OnATerminalMenuLinesLeaveOnePrompt)
{
    PseudoTerminal terminal(folder.File(""), QUORRIN_TTY);
    // Each line typed is paired with a text that proves it took effect. \continue finds no last
    // game, since in this folder no game has ended yet, and \close is then refused with n so that
    // play can go on.
    const std::pair<const char*, const char*> steps[] = {{"go east", "Cellar"}, {"\\save a.sav", "saved in"},
        {"\\undo", "Move undone"}, {"\\new", "Quorrin V1.0"}, {"\\open a.sav", "Cellar"},
        {"\\continue", "no last game"}, {"\\close", "Do you want to quit game? "}, {"n", "QUIT - canceled!"}};
    ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
    for (const auto& [line, shown] : steps) {
        terminal.Type(std::string(line) + "\r");
        ASSERT_TRUE(terminal.WaitFor(shown)) << terminal.Screen();
        // After \close the question stands where a prompt would, and waiting for a prompt there
        // would run into the ten seconds.
        if (std::string_view(line) != "\\close") {
            ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
        }
    }
    terminal.Type("\x04");
    EXPECT_EQ(terminal.Status(), 0) << terminal.Screen();
    // A prompt directly followed by a line end is one that nobody answered, which is how the log
    // itself shows it. The end of the line after Ctrl+D does not disturb this check, since nothing
    // is read once the last prompt has been seen.
    EXPECT_EQ(terminal.Screen().find(Prompt + "\r\n"), std::string::npos) << terminal.Screen();
}

// \map draws the rooms around the player on a terminal wide enough, in UTF-8, and
// only lists them where the terminal does not say its width.
TEST_F(TerminalPlayer, OnATerminalMapDrawsTheRoomsAroundThePlayer)
{
    for (const unsigned short columns : {80, 0}) {
        PseudoTerminal terminal(folder.File(""), QUORRIN_TTY, "C.UTF-8", columns);
        ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
        terminal.Type("go east\r");
        ASSERT_TRUE(terminal.WaitFor("Cellar")) << terminal.Screen();
        terminal.Type("\\map\r");
        // The list is printed at both widths, so it serves as the wait for either. An exit already
        // taken shows the number of its room, one not yet taken a question mark.
        ASSERT_TRUE(terminal.WaitFor("2 Cellar | west 1 | south ? | east ? | you are here")) << terminal.Screen();
        terminal.Type("\x04");
        EXPECT_EQ(terminal.Status(), 0) << terminal.Screen();
        // The room the player stands in has the double frame. No more is read after the list's
        // line has appeared, so the drawing is looked for in what came up to then.
        const bool drawn = terminal.Screen().find("│ 1 │───║ 2 ║─?") != std::string::npos;
        EXPECT_EQ(drawn, columns > 0) << terminal.Screen();
    }
}

// Ctrl+C at the prompt or at a question ends the game as the end of input does,
// keeping it for --continue, and then the program as an interrupt does.
TEST_F(TerminalPlayer, OnATerminalCtrlCKeepsTheGameAndEndsAsAnInterrupt)
{
    for (const bool atAQuestion : {false, true}) {
        // Without this the second round could pass on the game that the first one kept, even if
        // Ctrl+C at a question kept nothing.
        std::filesystem::remove_all(folder.File("state"));
        PseudoTerminal terminal(folder.File(""), QUORRIN_TTY);
        ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
        terminal.Type("go east\r");
        ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
        if (atAQuestion) {
            terminal.Type("\\close\r");
            ASSERT_TRUE(terminal.WaitFor("Do you want to quit game? ")) << terminal.Screen();
        }
        terminal.Type("\x03");
        EXPECT_TRUE(terminal.EndedByInterrupt()) << terminal.Screen();
        // An empty input starts the game and ends it at once, which is enough to see the room it
        // goes on from: the cellar, where Ctrl+C struck.
        Outcome next = Play("", {"--raw", "--continue", "Sobe"});
        EXPECT_EQ(next.Out, "\f" + Opening(CellarLines) + Lines({Prompt})) << next.Err;
    }
}

// In the C locale the terminal's character set is ASCII: a letter beyond it is typed as '?', not lost.
TEST_F(TerminalPlayer, InTheCLocaleALetterBeyondAsciiIsTypedAsAQuestionMark)
{
    PseudoTerminal terminal(folder.File(""), QUORRIN_TTY, "C");
    ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
    // The letter is two bytes in UTF-8, yet the reply has a single question mark for it, and the
    // rest of the word follows intact.
    terminal.Type("go ŠJUG\r");
    ASSERT_TRUE(terminal.WaitFor("Unknown command GO ?JUG. Type HELP for command list.")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor(Prompt)) << terminal.Screen();
    terminal.Type("\x04");
    EXPECT_EQ(terminal.Status(), 0) << terminal.Screen();
}

TEST_F(TerminalPlayer, AnAnswerThatIsNeitherYesNorNoAsksAgain)
{
    struct Case {
        std::string Answers;
        int Questions;
        bool PlaysAgain;
    };
    // An arrow key's bytes, an empty line and "maybe" are no answers, and "  n" is a no in spite
    // of its blanks: four questions. "Y" counts as yes. After "?" the input ends, which stops the
    // asking after the second question without a new game.
    for (const Case& c : {Case{"\x1B[A\n\nmaybe\n  n\n", 4, false}, Case{"what\nY\n", 2, true}, Case{"?\n", 2, false},
                          Case{"No\n", 1, false}}) {
        Outcome run = Play("go east\ngo south\n" + c.Answers);
        EXPECT_EQ(run.Status, 0);
        std::string questions;
        for (int i = 0; i < c.Questions; ++i)
            questions += "Do you want to play again?\n";
        EXPECT_EQ(run.Err, questions) << testing::PrintToString(c.Answers);
        // Form feeds count the games: one for the first, a second only if the player plays again.
        EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\f'), c.PlaysAgain ? 2 : 1) << testing::PrintToString(c.Answers);
    }
}

// Without --raw the player speaks the terminal's language: UTF-8 under C.UTF-8.
TEST_F(TerminalPlayer, SpeaksTheLocalesCharacterSetBothWays)
{
    // The map holds bytes of the game's code page, E8 and 9A, which come out as č and š. The
    // literal is broken up because a hexadecimal escape takes every hexadecimal digit after it:
    // written in one piece, the letter a would be swallowed by the escape.
    WriteFile(folder.File("Sobe"),
        MapFileBytes({{.Description = "\xE8"
                                      "a\x9A"
                                      "a",
                          .South = 2},
            {"Kraj"}}));
    // The meaning of a keyword is its place in the file, the eighth line being the way south. 8A
    // is Š in the same code page, so the ŠJUG typed in UTF-8 has to be converted before it can
    // match.
    WriteFile(folder.File("Controls.txt"), Lines({"HELP", "QUIT", "LOOK", "GO", "WEST", "EAST", "NORTH", "\x8AJUG"}));
    Outcome run = Play("go ŠJUG\n", {"Sobe"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "-- New game --\nQuorrin V1.0\n\nčaša\nAvailable exits: ŠJUG\n\nWaiting for command: go ŠJUG\n\n"
                       "Kraj\nYOU DID IT!!!\nYou have found the exit!\n\n");
}

// A keyword with letters beyond ASCII is typed in small letters too, and the
// replies name the words in capitals or small letters of the same alphabet.
TEST_F(TerminalPlayer, KeywordsMatchInEitherCaseOfTheCodePage)
{
    // The fourth word stands for GO and the sixth for EAST. C8 is the capital Č, typed below both
    // as č and as Č.
    WriteFile(folder.File("Controls.txt"),
        Lines({"HELP", "QUIT", "LOOK", "IDI", "WEST", "ISTO\xC8NO", "NORTH", "SOUTH"}));
    Outcome run = Play("idi istočno\nIdi IstoČno\nšta sad\n", {"Sobe"});
    EXPECT_EQ(run.Status, 0);
    // The first line moves to the cellar, where the second finds no way east. That reply names the
    // direction in small letters although it was typed with a capital Č, and the unknown command
    // comes back in capitals, Š included.
    EXPECT_EQ(run.Out, "-- New game --\nQuorrin V1.0\n\nHall\nAvailable exits: ISTOČNO\n\n"
                       "Waiting for command: idi istočno\n\nCellar\nDark\nAvailable exits: WEST, SOUTH, ISTOČNO\n\n"
                       "Waiting for command: Idi IstoČno\n\nYou can't go to the istočno.\n\n"
                       "Waiting for command: šta sad\n\nUnknown command ŠTA SAD. Type HELP for command list.\n\n"
                       "Waiting for command: \n");
}

TEST_F(TerminalPlayer, FreshTranscriptsAreMarkedInPlainText)
{
    Outcome run = Play("\\new\nquit\n", {"Sobe"});
    EXPECT_EQ(run.Status, 0);
    const std::string opening = "Quorrin V1.0\n\nHall\nAvailable exits: EAST\n\n";
    // Without --raw a page begins with a line of text in place of the form feed, and lines end
    // with LF alone. The prompt open when \new comes is closed with a line feed first, so the
    // marker has a line to itself.
    EXPECT_EQ(run.Out, "-- New game --\n" + opening + "Waiting for command: \n-- New game --\n" + opening
                           + "Waiting for command: quit\n\nWaiting for command: \n");
}

TEST_F(TerminalPlayer, HelpListsTheMenuItemsOnStandardError)
{
    Outcome run = Play("\\help\n");
    // The list is the terminal's own help, so the log stays as if nothing had been typed.
    EXPECT_EQ(run.Out, "\f" + HallOpening + Lines({Prompt}));
    for (const char* item : {"\\new ", "\\save FILE ", "\\open FILE ", "\\close ", "\\controls ", "\\help ", "\\\\..."})
        EXPECT_NE(run.Err.find(std::string("  ") + item), std::string::npos) << item << " in " << run.Err;
}

TEST_F(TerminalPlayer, MissingKeywordFileIsExplainedForTheTerminal)
{
    std::filesystem::remove(folder.File("Controls.txt"));
    Outcome run = Play("");
    EXPECT_EQ(run.Status, 0);
    // The sample lies one folder above that of the program, and the message gives a cp command
    // with both full paths, ready to be pasted.
    std::string sample = std::filesystem::path(QUORRIN_TTY).parent_path().parent_path() / "Controls.txt";
    std::string here = runtime::FullPath(folder.File("Controls.txt"));
    EXPECT_NE(run.Err.find("quorrin-tty: there is no Controls.txt in " + std::filesystem::path(here).parent_path().string()
                           + ", so the game knows no command words. Copy the sample one there (cp '" + sample + "' '"
                           + here + "'), then type \\controls and \\new.\n"),
              std::string::npos) << run.Err;
    // The log's advice is the terminal's too: it has no Controls dialog.
    EXPECT_TRUE(run.Out.ends_with("\r\nOnce the keyword file is there, \\controls reads it; \\new then starts the game.\r\n"))
        << run.Out;
}

TEST_F(TerminalPlayer, TranscriptThatCannotBeWrittenEndsWithStatusOne)
{
    // 20000 lines are 100000 bytes of input, and the replies are several times longer. That is
    // more than a pipe holds by default, so in the second part the player is still writing when
    // its reader has gone.
    std::string manyLooks;
    for (int i = 0; i < 20000; ++i)
        manyLooks += "look\n";
    const std::string message = "quorrin-tty: the transcript cannot be written to standard output: ";

    // Every write to /dev/full fails for want of space, although opening it succeeds.
    Outcome full = Play(manyLooks, {"--raw", "Sobe"}, QUORRIN_TTY, "/dev/full");
    EXPECT_EQ(full.Status, 1);
    EXPECT_EQ(full.Err, message + "No space left on device\n");

    // A reader that goes away after one byte closes the pipe under the player.
    WriteFile(folder.File("input"), manyLooks);
    int pipe[2];
    // The flag keeps the reading end from being inherited by the player. Holding a reader of its
    // own pipe, the player would never get "Broken pipe" and would block once the pipe was full.
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    const pid_t player = StartChild(PlayerRun(folder, {"--raw", "Sobe"}, QUORRIN_TTY, {.Path = "input"}, {.Descriptor = pipe[1]}));
    ::close(pipe[1]);
    char first = 0;
    // Reading one byte waits until the player has really begun to write, so that the pipe breaks
    // under a running game and not before its start.
    EXPECT_EQ(::read(pipe[0], &first, 1), 1);
    ::close(pipe[0]);
    // Status 1 together with the message means that the player met the failed write itself and was
    // not simply ended by SIGPIPE.
    EXPECT_EQ(WaitForChild(player), 1);
    EXPECT_EQ(ReadFile(folder.File("err")), message + "Broken pipe\n");
}

std::string UnixLines(std::string text)
{
    // The search goes on from the line feed just put in, so pairs in a row are all found; a CR
    // without a line feed after it stays.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.replace(at, 2, "\n");
    return text;
}

// The raw transcript of a plain map as a text transcript has it: line feeds, and a line for each form feed.
std::string TextLines(std::string raw)
{
    // Control bytes are not turned into question marks here, so the result equals a text
    // transcript only for maps without any.
    raw = UnixLines(raw);
    for (std::size_t at = raw.find('\f'); at != std::string::npos; at = raw.find('\f', at))
        raw.replace(at, 1, "-- New game --\n");
    return raw;
}

// Whether text is head, the description of the room of RunningOutOfMemory, and tail.
bool HoldsTheRoomWhole(const std::string& text, std::size_t description, const std::string& head, const std::string& tail)
{
    // The first byte that is not d must stand exactly where the tail begins, which needs a tail
    // that starts with another character. Returning a bool also keeps a failed check from printing
    // the room's 64 MiB twice.
    return text.size() == head.size() + description + tail.size() && text.starts_with(head) && text.ends_with(tail)
        && text.find_first_not_of('d', head.size()) == head.size() + description;
}

// Memory that runs out, wherever it does (reading the map, putting the room's
// text into the log, printing it, writing the transcript), is said as "Out of
// memory." and ends the game with status 1; with memory enough the room is
// shown whole. At every limit one or the other: never an abort, never the
// exception's own name, never status 0 with the room's text missing.
TEST_F(TerminalPlayer, RunningOutOfMemoryIsSaidAndEndsWithStatusOne)
{
    if (const std::optional<std::string> why = test_support::WhyAddressSpaceCannotBeLimited())
        GTEST_SKIP() << *why;
    constexpr std::uint64_t Description = 64 << 20;
    constexpr std::uint64_t Program = 24 << 20; // the player's own address space, its libraries and all
    WriteFile(folder.File("huge"), MapFileBytes({{.Description = std::string(Description, 'd'), .East = 2}, {"End"}}));
    WriteFile(folder.File("input"), "quit\n");
    const std::string rawHead = "\f" + Lines({"Quorrin V1.0", ""});
    const std::string rawTail = Lines({"", "Available exits: EAST", ""}) + Typed("quit") + Lines({Prompt});
    const std::string textHead = TextLines(rawHead);
    const std::string textTail = TextLines(rawTail);
    // Both counters are checked at the end: if every limit gave the same outcome, the loop would
    // pass without having tried the other one.
    int saidOutOfMemory = 0;
    int shownWhole = 0;
    for (const bool raw : {true, false}) {
        const std::vector<std::string> arguments = raw ? std::vector<std::string>{"--raw", "huge"}
                                                       : std::vector<std::string>{"--transcript", "t.txt", "huge"};
        // With 24 MiB for the program and 64 MiB for the text, the limits are 56, 104, 136, 184
        // and 280 MiB. At 56 the text alone does not fit; the steps between move the place where
        // memory runs out.
        for (const double share : {0.5, 1.25, 1.75, 2.5, 4.0}) {
            const auto limit = Program + static_cast<std::uint64_t>(share * Description);
            std::filesystem::remove(folder.File("t.txt")); // which a transcript appends to
            const int status = RunChild(test_support::WithAddressSpaceLimit(
                PlayerRun(folder, arguments, QUORRIN_TTY, {.Path = "input"}, {.Path = "out"}), limit));
            const std::string where = (raw ? "raw, limit " : "text, limit ") + std::to_string(limit >> 20) + " MiB";
            const std::string err = ReadFile(folder.File("err"));
            if (status == 1) {
                // The whole of standard error is compared, so the message stands alone, without
                // the program's name before it.
                EXPECT_EQ(err, "Out of memory.\n") << where;
                ++saidOutOfMemory;
                continue;
            }
            // Status 0 is the only other end allowed. An abort or a signal stops the test here
            // with the limit named.
            ASSERT_EQ(status, 0) << where << ": " << err;
            EXPECT_EQ(err, "") << where;
            EXPECT_TRUE(HoldsTheRoomWhole(ReadFile(folder.File("out")), Description, raw ? rawHead : textHead,
                                          raw ? rawTail : textTail)) << where;
            if (!raw) {
                EXPECT_TRUE(HoldsTheRoomWhole(ReadFile(folder.File("t.txt")), Description, textHead, textTail)) << where;
            }
            ++shownWhole;
        }
    }
    EXPECT_GE(saidOutOfMemory, 2);
    EXPECT_GE(shownWhole, 2);
}

// The player runs while the test types, line by line, and watches the transcript.
class RunningPlayer {
public:
    RunningPlayer(const TempFolder& folder, const std::vector<std::string>& arguments) : folder_(folder)
    {
        // The player reads one end and the test types into the other. The flag keeps the typing
        // end out of the player, which would otherwise hold its own input open and never see it
        // end.
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            return;
        child_ = StartChild(PlayerRun(folder, arguments, QUORRIN_TTY, {.Descriptor = pipe[0]}, {.Path = "out"}));
        ::close(pipe[0]);
        typing_ = ::fdopen(pipe[1], "w");
    }
    ~RunningPlayer()
    {
        // After End() the stream is null, so a player already ended is neither closed nor waited
        // for a second time.
        if (typing_)
            End();
    }

    void Type(const std::string& line)
    {
        std::fputs((line + "\n").c_str(), typing_);
        // A stream on a pipe is buffered in blocks, and without the flush the line would stay in
        // the test while it waits for the reply.
        std::fflush(typing_);
    }
    // Waits until the file holds exactly bytes; false after ten seconds.
    bool FileBecomes(const std::string& name, const std::string& bytes) const
    {
        for (int tries = 0; tries < 1000; ++tries) {
            // The player may not have made the file yet, or may have written only part of it.
            // Either counts as not yet, and the file is looked at again after ten milliseconds.
            if (std::filesystem::exists(folder_.File(name)) && ReadFile(folder_.File(name)) == bytes)
                return true;
            ::usleep(10'000);
        }
        return false;
    }
    int End()
    {
        // The input is closed before the wait: a player still waiting for a line ends only when it
        // sees the end of input, and waiting first would leave both sides waiting for each other.
        std::fclose(std::exchange(typing_, nullptr));
        return WaitForChild(child_);
    }
    // Ctrl+C as a terminal sends it; whether the program then ended by that signal.
    bool Interrupt()
    {
        int status = 0;
        return ::kill(child_, SIGINT) == 0 && ::waitpid(child_, &status, 0) == child_ && WIFSIGNALED(status)
            && WTERMSIG(status) == SIGINT;
    }

private:
    // Only a reference is kept, so the folder must outlive the player, as the fixture's does.
    const TempFolder& folder_;
    pid_t child_ = -1;
    FILE* typing_ = nullptr;
};

TEST_F(TerminalPlayer, TranscriptFileGrowsAsTheGameGoes)
{
    // The file exists already, and its line must still be first at the end: a transcript is
    // appended to.
    WriteFile(folder.File("script.txt"), "an earlier game\n");
    RunningPlayer player(folder, {"--raw", "--transcript", "script.txt", "Sobe"});
    // The prompt that is waiting for a line is not in the file yet. It arrives with the line typed
    // at it, at the start of what Typed gives.
    std::string expected = "an earlier game\n-- New game --\n" + UnixLines(HallOpening);
    EXPECT_TRUE(player.FileBecomes("script.txt", expected));
    player.Type("go east");
    expected += UnixLines(Typed("go east") + CellarLines);
    EXPECT_TRUE(player.FileBecomes("script.txt", expected));
    player.Type("quit");
    EXPECT_EQ(player.End(), 0);
    const std::string out = ReadFile(folder.File("out"));
    EXPECT_EQ(out, "\f" + HallOpening + Typed("go east") + CellarLines + Typed("quit") + Lines({Prompt}));
    EXPECT_EQ(ReadFile(folder.File("script.txt")), "an earlier game\n" + TextLines(out));
}

// Whatever the terminal is given, a transcript file is text: a map's control bytes
// cannot clear the screen of whoever reads it, and each game starts with a line.
TEST_F(TerminalPlayer, TranscriptFilesAreTextWithoutControlCharacters)
{
    const std::string description = "\x1B]0;owned\a\x1B[2J\rHall\x7F";
    WriteFile(folder.File("Sobe"), MapFileBytes({{.Description = description, .East = 2}, {"End"}}));
    // Each control byte becomes one question mark: the escape, the bell, the lone CR and the
    // delete character. What followed the escape remains as harmless visible text, and \new makes
    // everything appear twice.
    const std::string text = "-- New game --\nQuorrin V1.0\n\n?]0;owned??[2J?Hall?\nAvailable exits: EAST\n\n"
                             "Waiting for command: \n-- New game --\nQuorrin V1.0\n\n?]0;owned??[2J?Hall?\n"
                             "Available exits: EAST\n\nWaiting for command: \n";
    for (const std::vector<std::string>& mode : {std::vector<std::string>{"--raw"}, std::vector<std::string>{}}) {
        // The second round would otherwise be appended to the transcript of the first.
        std::filesystem::remove(folder.File("t.txt"));
        std::vector<std::string> arguments = mode;
        arguments.insert(arguments.end(), {"--transcript", "t.txt", "Sobe"});
        Outcome run = Play("\\new\n", arguments);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(ReadFile(folder.File("t.txt")), text) << testing::PrintToString(mode);
        const std::string raw = "\f" + Opening(Lines({description, "Available exits: EAST", "", Prompt}));
        // Without --raw standard output gets the same text as the file. With it the map's bytes
        // pass unchanged to standard output, while the transcript is still cleared of them.
        EXPECT_EQ(run.Out, mode.empty() ? text : raw + raw);
    }
}

// Through a pipe as well: the interrupt keeps the game and completes the transcript.
TEST_F(TerminalPlayer, InterruptWhileWaitingForALineKeepsTheGame)
{
    RunningPlayer player(folder, {"--raw", "--transcript", "t.txt", "Sobe"});
    player.Type("go east");
    const std::string played = UnixLines(Opening(HallLines) + Typed("go east") + CellarLines);
    // Seeing the move in the transcript makes sure that it was played before the signal is sent;
    // an earlier interrupt would keep a game still in the hall.
    ASSERT_TRUE(player.FileBecomes("t.txt", "-- New game --\n" + played));
    EXPECT_TRUE(player.Interrupt());
    // The interrupt also writes the open prompt and ends its line, so the file closes just as
    // after the end of input.
    EXPECT_EQ(ReadFile(folder.File("t.txt")), "-- New game --\n" + played + Prompt + "\n");
    Outcome next = Play("", {"--raw", "--continue", "Sobe"});
    EXPECT_EQ(next.Out, "\f" + Opening(CellarLines) + Lines({Prompt})) << next.Err;
}

TEST_F(TerminalPlayer, TranscriptMenuLineStartsAndEndsATranscript)
{
    Outcome run = Play("go east\n\\transcript t.txt\ngo west\n\\transcript off\nlook\n\\transcript\n");
    EXPECT_EQ(run.Status, 0);
    // The file begins with the prompt at which "go west" was typed and ends with the one at which
    // "off" came. The moves before and after are left out, and so is the new game line, as no game
    // starts in between.
    EXPECT_EQ(ReadFile(folder.File("t.txt")), UnixLines(Typed("go west") + Lines({"Hall", "Available exits: EAST", "", Prompt})));
    EXPECT_EQ(run.Out, "\f" + HallOpening + Typed("go east") + CellarLines + Typed("go west") + HallLines
                           + Typed("look") + Lines({"Hall", "Available exits: EAST", "", Prompt}));
    EXPECT_EQ(run.Err, "quorrin-tty: \\transcript needs a file name: \\transcript FILE\n");
}

// The transcript asked for is lost: the play goes on, and its end says so in its status.
TEST_F(TerminalPlayer, TranscriptThatCannotBeWrittenIsReportedOnceAndPlayGoesOnToAFailedEnd)
{
    // /dev/full can be opened, so the loss shows only at a write. It is reported once although
    // more is played, and the other transcript asked for later fails at its opening. Standard
    // output is complete, yet the status is 1.
    Outcome run = Play("look\nlook\n\\transcript no folder/t.txt\nlook\n", {"--raw", "--transcript", "/dev/full", "Sobe"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "quorrin-tty: Cannot write to file \"/dev/full\". No space left on device.\nquorrin-tty: Cannot open file \""
                           + runtime::FullPath(folder.File("no folder/t.txt")) + "\". No such file or directory.\n");
    EXPECT_EQ(run.Out, "\f" + HallOpening + Typed("look") + HallLines + Typed("look")
                           + HallLines + Typed("look") + Lines({"Hall", "Available exits: EAST", "", Prompt}));
}

// A transcript or a saved game is never written over the map or the keywords
// the game reads: the option ends the program before the game, the lines are
// refused and the game goes on.
TEST_F(TerminalPlayer, TranscriptsAndSavesNeverGoOverTheMapOrTheKeywords)
{
    const std::string map = ReadFile(folder.File("Sobe"));
    const auto refused = [&](const std::string& file) {
        return "quorrin-tty: Cannot create file \"" + folder.File(file) + "\". It is also the input \"" + folder.File(file) + "\".\n";
    };
    // Given as an option, the refused file ends the program with status 1; in the run below the
    // same refusal is only a message, and the look after it is answered.
    Outcome run = Play("look\n", {"--raw", "--transcript", "Sobe", "Sobe"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, refused("Sobe"));
    run = Play("\\transcript Controls.txt\n\\save Sobe\nlook\n");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, refused("Controls.txt") + refused("Sobe"));
    EXPECT_EQ(run.Out, "\f" + HallOpening + Typed("look") + HallLines + Lines({Prompt}));
    // The bytes are compared with those read before both runs, since a file opened for writing
    // could have been emptied even where the message is right.
    EXPECT_EQ(ReadFile(folder.File("Sobe")), map);
    EXPECT_EQ(ReadFile(folder.File("Controls.txt")), StandardKeywords);
}

TEST_F(TerminalPlayer, RestoreStartsInTheSavedRoom)
{
    ASSERT_EQ(Play("go east\n\\save game.sav\n").Status, 0);
    Outcome run = Play("look\n", {"--raw", "--restore", "game.sav", "Sobe"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "\f" + Opening(CellarLines) + Typed("look") + CellarLines + Lines({Prompt}));
    EXPECT_EQ(run.Err, "");

    // Two bytes are too few for a saved game, which has eight. The file is refused with a message,
    // but a new game starts in the first room and the status stays 0.
    WriteFile(folder.File("short.sav"), "ab");
    run = Play("", {"--raw", "--restore=short.sav", "Sobe"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "\f" + HallOpening + Lines({Prompt}));
    EXPECT_EQ(run.Err, "quorrin-tty: \"" + runtime::FullPath(folder.File("short.sav")) + "\" is not a saved game of this map.\n");
}

TEST_F(TerminalPlayer, FileOptionsAreChecked)
{
    struct Case {
        std::vector<std::string> Arguments;
        int Status;
        std::string FirstErrorLine;
        // False only where the command line is accepted and the map then cannot be read: the log
        // says so on standard output, which is therefore not empty.
        bool NothingPlayed = true;
    };
    const Case cases[] = {
        {{"Sobe", "--transcript"}, 2, "quorrin-tty: --transcript needs a file name: --transcript FILE"},
        {{"--restore=", "Sobe"}, 2, "quorrin-tty: --restore needs a file name: --restore FILE"},
        {{"--restore", "a", "--restore", "b", "Sobe"}, 2, "quorrin-tty: --restore can be given only once"},
        {{"--transcript", "no folder/t", "Sobe"}, 1,
         "quorrin-tty: Cannot open file \"" + runtime::FullPath(folder.File("no folder/t")) + "\". No such file or directory."},
        // After -- it is the name of the map.
        {{"--", "--restore"}, 1, "quorrin-tty: Cannot open file \"" + runtime::FullPath(folder.File("--restore")) + "\". No such file or directory.",
         false},
    };
    for (const Case& c : cases) {
        Outcome run = Play("look\n", c.Arguments);
        EXPECT_EQ(run.Status, c.Status) << testing::PrintToString(c.Arguments);
        // Only the first line is compared, because after status 2 the usage follows, which is
        // looked for separately.
        EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), c.FirstErrorLine) << testing::PrintToString(c.Arguments);
        if (c.Status == 2) {
            EXPECT_NE(run.Err.find("Usage: quorrin-tty [--raw] [MAP]"), std::string::npos) << testing::PrintToString(c.Arguments);
        }
        if (c.NothingPlayed) {
            EXPECT_EQ(run.Out, "") << testing::PrintToString(c.Arguments);
        }
    }
}

TEST_F(TerminalPlayer, UndoLineTakesBackMovesOfThisGame)
{
    Outcome run = Play("go east\n\\undo\n\\undo\nquit\n");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "\f" + HallOpening + Typed("go east") + CellarLines
                           + Lines({Prompt, "Move undone: you are back where you were before it.", ""}) + HallLines
                           + Lines({Prompt, "There is no move to undo in this game.", ""}) + Typed("quit") + Lines({Prompt}));
    EXPECT_EQ(run.Err, "");
}

// Hints are replies in the log; the map goes to standard error, as \help does,
// in the terminal's text or, with --raw, in the game's bytes.
TEST_F(TerminalPlayer, HintAndMapLines)
{
    Outcome run = Play("go east\n\\hint\n\\hint\n\\hint\n\\map\n\\undo\n\\map\n");
    EXPECT_EQ(run.Status, 0);
    // Repeated hints tell more each time: first the distance, then the next step, then the whole
    // way.
    EXPECT_EQ(run.Out, "\f" + HallOpening + Typed("go east") + CellarLines
                           + Lines({Prompt, "The way out is 1 room away.", "", Prompt, "Try going SOUTH.", "", Prompt,
                                    "The whole way out: GO SOUTH.", "", Prompt, "Move undone: you are back where you were before it.", ""})
                           + HallLines + Lines({Prompt}));
    // The rooms come in the order of their numbers. After the undo the player is back in room 1,
    // but room 2 stays on the map with what is known of it, and with --raw the lines end as the
    // game's do.
    EXPECT_EQ(run.Err, Lines({"1 Hall | east 2", "2 Cellar | west 1 | south ? | east ? | you are here",
                              "1 Hall | east 2 | you are here", "2 Cellar | west 1 | south ? | east ?"}));

    WriteFile(folder.File("Sobe"), MapFileBytes({{.Description = std::string(41, 'a') + "\r\nb", .East = 2}, {.Description = "Exit"}}));
    run = Play("\\map\n", {"Sobe"});
    EXPECT_EQ(run.Status, 0);
    // The first line of the description names the room. Its 41 letters are cut to 40 with an
    // ellipsis after them, and the second line, b, does not appear.
    EXPECT_EQ(run.Err, "1 " + std::string(40, 'a') + "\u2026 | east ? | you are here\n");
}

// A first run ends somehow; a second one asks to go on from there.
struct ContinueRun {
    const char* Name;
    std::string FirstInput;
    std::vector<std::string> SecondArguments;
    std::string SecondOut;
    std::string SecondErr; // %MAP% is the first run's map
};

class ContinuedPlayer : public TerminalPlayer, public testing::WithParamInterface<ContinueRun> {};

TEST_P(ContinuedPlayer, GoesOnWhereTheLastGameOfThisMapEnded)
{
    const ContinueRun& c = GetParam();
    // The other map has the same bytes as Sobe, so a refusal to continue on it can only come from
    // which file it is, not from its rooms.
    WriteFile(folder.File("Other"), MapFileBytes(ThreeRooms));
    EXPECT_EQ(Play(c.FirstInput).Status, 0);
    Outcome second = Play("", c.SecondArguments);
    EXPECT_EQ(second.Status, 0);
    EXPECT_EQ(second.Out, c.SecondOut);
    std::string err = c.SecondErr;
    // The folder is new for each test, so the map's full path is known only now and cannot stand
    // in the table.
    if (std::size_t at = err.find("%MAP%"); at != std::string::npos)
        err.replace(at, 5, runtime::FullPath(folder.File("Sobe")));
    EXPECT_EQ(second.Err, err);
}

// A game is kept after quit, after the end of input and after a confirmed \close, but not after
// the exit was reached. In the last case the first run has no input, yet it starts a game on Sobe
// and keeps it, so the message is about another map.
INSTANTIATE_TEST_SUITE_P(
    Endings, ContinuedPlayer,
    testing::Values(ContinueRun{"AfterQuit", "go east\nquit\n", {"--raw", "--continue", "Sobe"}, "\f" + Opening(CellarLines) + Lines({Prompt}), ""},
                    ContinueRun{"AfterTheEndOfInput", "go east\n", {"--raw", "Sobe", "--continue"}, "\f" + Opening(CellarLines) + Lines({Prompt}), ""},
                    ContinueRun{"AfterCloseThroughTheMenuLine", "go east\n\\close\ny\n", {"--raw", "--continue", "Sobe"},
                                "\f" + Opening(CellarLines) + Lines({Prompt}), ""},
                    ContinueRun{"NotOnAnotherMap", "go east\nquit\n", {"--raw", "--continue", "Other"}, "\f" + HallOpening + Lines({Prompt}),
                                "quorrin-tty: The last game was played on another map, %MAP%.\n"},
                    ContinueRun{"NotAfterAWin", "go east\ngo south\nno\n", {"--raw", "--continue", "Sobe"}, "\f" + HallOpening + Lines({Prompt}),
                                "quorrin-tty: There is no last game to continue.\n"},
                    ContinueRun{"NotWithoutAFirstGame", "", {"--raw", "--continue", "Other"}, "\f" + HallOpening + Lines({Prompt}),
                                "quorrin-tty: The last game was played on another map, %MAP%.\n"}),
    test_support::CaseName());

TEST_F(TerminalPlayer, ContinueLineGoesOnFromTheKeptGame)
{
    EXPECT_EQ(Play("go east\nquit\n").Status, 0);
    // \new starts a game in the hall but leaves the game kept by the first run in place, so
    // \continue still opens the cellar: three pages in all.
    Outcome run = Play("\\new\n\\continue\n");
    EXPECT_EQ(run.Out, "\f" + HallOpening + Lines({Prompt}) + "\f" + HallOpening + Lines({Prompt}) + "\f" + Opening(CellarLines) + Lines({Prompt}));
}

TEST_F(TerminalPlayer, ContinueAndRestoreTogetherAreRefused)
{
    Outcome run = Play("", {"--continue", "--restore", "a.sav", "Sobe"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("--continue and --restore"), std::string::npos) << run.Err;
}

TEST_F(TerminalPlayer, KeptTranscriptHoldsTheWholeSession)
{
    Outcome run = Play("go east\n\\new\nquit\n", {"--raw", "--keep-transcripts", "Sobe"});
    EXPECT_EQ(run.Status, 0);
    const std::filesystem::path kept = folder.File("data/quorrin/transcripts");
    std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(kept), std::filesystem::directory_iterator{});
    // The session played two games, yet there is one file, which equals the whole output as text.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(ReadFile(files[0].string()), TextLines(run.Out));
    EXPECT_EQ(std::filesystem::directory_iterator(kept) == std::filesystem::directory_iterator{}, false);
    // Without the option nothing is added.
    Play("quit\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kept), std::filesystem::directory_iterator{}), 1);
}

// Transcripts named while the clock stood in the future outrank every new name:
// the new one stays all the same, made for the player alone, never made again.
TEST_F(TerminalPlayer, KeptTranscriptStaysBesideTranscriptsFromTheFuture)
{
    const std::string kept = folder.File("data/quorrin/transcripts");
    std::filesystem::create_directories(kept);
    // The names run from 00 to 49 with two digits, so their order as text is their order in time.
    for (int n = 0; n < 50; ++n)
        WriteFile(kept + "/2099-01-01_00-00-" + (n < 10 ? "0" : "") + std::to_string(n) + ".txt", "from the future");
    Outcome run = Play("look\n", {"--raw", "--keep-transcripts", "Sobe"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    std::vector<std::string> present;
    for (const auto& entry : std::filesystem::directory_iterator(kept))
        present.push_back(entry.path().filename().string());
    // The session made the 51st file and one was removed, which leaves 50. The one to go must be
    // the oldest of the others, 00, although the new name sorts before them all.
    EXPECT_EQ(present.size(), 50u);
    const auto made = std::find_if(present.begin(), present.end(), [](const std::string& name) { return !name.starts_with("2099"); });
    ASSERT_NE(made, present.end()) << "the new transcript was pruned";
    EXPECT_EQ(ReadFile(kept + "/" + *made), TextLines(run.Out));
    struct stat status {};
    ASSERT_EQ(::stat((kept + "/" + *made).c_str(), &status), 0);
    // Read and write for the owner and nothing for anyone else.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_FALSE(std::filesystem::exists(kept + "/2099-01-01_00-00-00.txt")) << "the oldest of the others stayed";
}

} // namespace
} // namespace game::fixtures
