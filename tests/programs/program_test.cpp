// The installed programs run as a user runs them.
#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/map_bytes.h"
#include "tests/support/memory_limit.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using test_support::ReadFile;
using test_support::TempFolder;

// Starts the installed programs as child processes with no display within reach, and checks their
// exit status and both output streams. The parameterised fixture runs one program per case in a
// temporary folder of its own, where the files out and err catch the streams, and hands the result
// back as one value for the tests to compare. The version and help checks go over four programs,
// the refused options and the missing display over the two window programs alone.
struct Program {
    std::string Path;
    std::string Name;
};

void PrintTo(const Program& program, std::ostream* out)
{
    *out << program.Name;
}

struct Outcome {
    int Status = -1;
    std::string Out;
    std::string Err;
};

class ProgramTest : public testing::TestWithParam<Program> {
protected:
    // Runs the program where no display is reachable: Qt picks its default platform,
    // and display is a DISPLAY that names no X server, or none.
    Outcome Run(const std::vector<std::string>& arguments, const std::optional<std::string>& display = ":99")
    {
        std::vector<std::string> command{GetParam().Path};
        command.insert(command.end(), arguments.begin(), arguments.end());
        // DISPLAY is on the unset list even when a value follows below, so that without one the
        // child does not inherit the display of whoever runs the tests.
        test_support::ChildProgram program{.Arguments = command, .Folder = folder.File(""), .In = {"/dev/null"},
            .Out = {"out"}, .Err = {"err"}, .Unset = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}};
        if (display)
            program.Set.push_back("DISPLAY=" + *display);
        const int status = test_support::RunChild(program);
        return {status, ReadFile(folder.File("out")), ReadFile(folder.File("err"))};
    }

    TempFolder folder;
};

TEST_P(ProgramTest, VersionIsOneLineOnStandardOutput)
{
    Outcome run = Run({"--version"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, GetParam().Name + " " QUORRIN_VERSION "\n");
    EXPECT_EQ(run.Err, "");
}

TEST_P(ProgramTest, HelpIsOnStandardOutputWithoutAWindow)
{
    Outcome run = Run({"--help"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Out.find("Usage: " + GetParam().Name), std::string::npos) << run.Out;
    EXPECT_EQ(run.Err, "");
}

// The map the programs of this build play: Fajl/Sobe beside the folder of the game.
const std::string BuildsMap = (std::filesystem::path(GAME_PROGRAM).parent_path().parent_path() / "Fajl/Sobe").string();

TEST(ProgramHelp, NamesTheMapThatTheGameOfThisBuildPlays)
{
    TempFolder folder;
    for (const char* program : {GAME_PROGRAM, TTY_PROGRAM, ROOMMAP_PROGRAM}) {
        const int status = test_support::RunChild({.Arguments = {program, "--help"}, .Folder = folder.File(""),
                                                   .In = {"/dev/null"}, .Out = {"out"}, .Err = {"err"}});
        EXPECT_EQ(status, 0) << program;
        const std::string help = ReadFile(folder.File("out"));
        // The expected path is worked out from the game's own place: for /b/game/quorrin it is
        // /b/Fajl/Sobe, whichever of the three programs prints it.
        EXPECT_NE(help.find(BuildsMap), std::string::npos) << help;
        EXPECT_EQ(help.find("<build>"), std::string::npos) << help;
    }
}

// roommap says that memory ran out as every program of the system says it, with
// status 1: at each limit it answers whole or says that, and never aborts.
TEST(RoommapUnderALimit, RunningOutOfMemoryIsSaidAsEverywhere)
{
    if (const std::optional<std::string> why = test_support::WhyAddressSpaceCannotBeLimited())
        GTEST_SKIP() << *why;
    constexpr std::uint64_t Description = 128 << 20;
    constexpr std::uint64_t Program = 96 << 20; // roommap's own address space: Qt, ICU's data and all
    TempFolder folder;
    folder.Write("huge", test_support::MapFileBytes({{.Description = std::string(Description, 'd')}}));
    const test_support::ChildProgram stats{.Arguments = {ROOMMAP_PROGRAM, "stats", "huge"}, .Folder = folder.File(""),
                                           .In = {"/dev/null"}, .Out = {"out"}, .Err = {"err"}};
    ASSERT_EQ(test_support::RunChild(stats), 0);
    const std::string whole = ReadFile(folder.File("out"));
    int saidOutOfMemory = 0;
    for (const double share : {0.5, 1.5, 3.0}) {
        const auto limit = Program + static_cast<std::uint64_t>(share * Description);
        const int status = test_support::RunChild(test_support::WithAddressSpaceLimit(stats, limit));
        if (status == 1) {
            EXPECT_EQ(ReadFile(folder.File("err")), "roommap: Out of memory.\n") << (limit >> 20) << " MiB";
            ++saidOutOfMemory;
        } else {
            ASSERT_EQ(status, 0) << (limit >> 20) << " MiB: " << ReadFile(folder.File("err"));
            EXPECT_EQ(ReadFile(folder.File("out")), whole) << (limit >> 20) << " MiB";
        }
    }
    EXPECT_GE(saidOutOfMemory, 1);
    EXPECT_LE(saidOutOfMemory, 2);
}

using WindowProgramTest = ProgramTest;

// The alias gives these tests a suite name of their own, so they can be instantiated with fewer
// programs than ProgramTest.
TEST_P(WindowProgramTest, UnknownOptionsAreRefusedWithTheUsageLine)
{
    const std::string usage = "Usage: " + GetParam().Name;
    // The last one is a known option with a value it does not take, refused like an unknown one.
    for (const std::string option : {"--bogus", "-x", "--help=no"}) {
        Outcome run = Run({option, "map"});
        EXPECT_EQ(run.Status, 2) << option;
        EXPECT_EQ(run.Out, "") << option;
        EXPECT_TRUE(run.Err.starts_with(GetParam().Name + ": unknown option \"" + option + "\"\n" + usage)) << run.Err;
    }
    // After -- a name that starts with - is a file: the program goes on, to find no display here.
    Outcome run = Run({"--", "-map"});
    // Status 1 tells a failed start from the 2 of a refused command line.
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.Err.starts_with(GetParam().Name + ": cannot open a window")) << run.Err;
}

TEST_P(WindowProgramTest, WithoutAReachableDisplaySaysSoInOneLine)
{
    for (const std::optional<std::string>& display : {std::optional<std::string>(":99"), std::optional<std::string>()}) {
        Outcome run = Run({}, display);
        EXPECT_EQ(run.Status, 1) << display.value_or("no DISPLAY");
        EXPECT_EQ(run.Out, "") << display.value_or("no DISPLAY");
        EXPECT_TRUE(run.Err.starts_with(GetParam().Name + ": cannot open a window, no display can be reached ("))
            << run.Err;
        // The first line feed must be the last byte. Empty text would pass as well, since npos
        // equals 0 - 1 in std::size_t, but the check above has ruled that out.
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
    }
}

// Where the X server of a display would listen, taking connections and answering
// nothing: a display that answers, as far as anyone but a real client can tell.
class ListeningDisplay {
public:
    ListeningDisplay()
    {
        for (int number = 700; number < 1700 && descriptor_ < 0; ++number) {
            const int candidate = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string name = std::string(1, '\0') + "/tmp/.X11-unix/X" + std::to_string(number);
            name.copy(address.sun_path, name.size());
            const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
            if (::bind(candidate, reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(candidate, 8) == 0) {
                descriptor_ = candidate;
                number_ = number;
            } else {
                ::close(candidate);
            }
        }
    }
    ~ListeningDisplay()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    ListeningDisplay(const ListeningDisplay&) = delete;
    ListeningDisplay& operator=(const ListeningDisplay&) = delete;

    bool Listening() const { return descriptor_ >= 0; }
    std::string Name() const { return ":" + std::to_string(number_); }

private:
    int descriptor_ = -1;
    int number_ = 0;
};

struct PlatformCase {
    const char* Name;
    const char* Platform;
    bool DisplayAnswers;
    const char* Said; // how the first line goes on after "cannot open a window"
    const char* QtSaid; // a piece of what Qt said that must follow, or nullptr for the one line alone
};

// Only a display that is missing or silent is called missing; another failure of
// Qt's start is told with Qt's own words.
TEST_P(WindowProgramTest, AFailureOfQtsPlatformIsSaidAsQtSaidItUnlessNoDisplayAnswers)
{
    const std::vector<PlatformCase> rows{
        {.Name = "BogusPlatformWithAnXServer", .Platform = "bogus", .DisplayAnswers = true,
         .Said = ", Qt's platform could not start (QT_QPA_PLATFORM is \"bogus\", DISPLAY is \"",
         .QtSaid = "Could not find the Qt platform plugin \"bogus\""},
        {.Name = "WaylandWithAnXServerAlone", .Platform = "wayland", .DisplayAnswers = true,
         .Said = ", Qt's platform could not start (QT_QPA_PLATFORM is \"wayland\", DISPLAY is \"", .QtSaid = "wayland"},
        {.Name = "BogusPlatformWithoutADisplay", .Platform = "bogus", .DisplayAnswers = false,
         .Said = ", no display can be reached (DISPLAY is \":99\")", .QtSaid = nullptr},
        {.Name = "XWithoutADisplay", .Platform = "xcb", .DisplayAnswers = false,
         .Said = ", no display can be reached (DISPLAY is \":99\")", .QtSaid = nullptr},
    };
    ListeningDisplay display;
    ASSERT_TRUE(display.Listening()) << "no free display number for a listening socket";
    for (const PlatformCase& row : rows) {
        const int status = test_support::RunChild({.Arguments = {GetParam().Path}, .Folder = folder.File(""),
            .In = {"/dev/null"}, .Out = {"out"}, .Err = {"err"}, .Unset = {"WAYLAND_DISPLAY"},
            .Set = {"QT_QPA_PLATFORM=" + std::string(row.Platform),
                    "DISPLAY=" + (row.DisplayAnswers ? display.Name() : std::string(":99"))}});
        const std::string err = ReadFile(folder.File("err"));
        const std::string first = err.substr(0, err.find('\n'));
        EXPECT_EQ(status, 1) << row.Name << ": " << err;
        EXPECT_TRUE(first.starts_with(GetParam().Name + ": cannot open a window" + row.Said)) << row.Name << ": " << err;
        if (row.QtSaid) {
            EXPECT_TRUE(first.ends_with(" instead. Qt said:")) << row.Name << ": " << err;
            EXPECT_NE(err.find(row.QtSaid, first.size()), std::string::npos) << row.Name << ": " << err;
        } else {
            EXPECT_EQ(err.size(), first.size() + 1) << row.Name << ": " << err;
        }
    }
}

TEST_P(WindowProgramTest, OnlyTheGameTakesContinue)
{
    // Past the command line, the game goes on to find no display here.
    Outcome run = Run({"--continue", "map"});
    const bool game = GetParam().Name == "quorrin";
    EXPECT_EQ(run.Status, game ? 1 : 2);
    EXPECT_TRUE(run.Err.starts_with(GetParam().Name + (game ? ": cannot open a window" : ": unknown option \"--continue\"")))
        << run.Err;
}

std::string NameOf(const testing::TestParamInfo<Program>& info)
{
    // GoogleTest takes only letters, digits and underscores in a case name, so quorrin-tty becomes
    // quorrintty.
    std::string name = info.param.Name;
    std::erase(name, '-');
    return name;
}

const Program Game{GAME_PROGRAM, "quorrin"};
const Program Editor{EDITOR_PROGRAM, "roomsmith"};

INSTANTIATE_TEST_SUITE_P(Installed, ProgramTest,
    testing::Values(Game, Editor, Program{TTY_PROGRAM, "quorrin-tty"}, Program{ROOMMAP_PROGRAM, "roommap"}), NameOf);
INSTANTIATE_TEST_SUITE_P(Installed, WindowProgramTest, testing::Values(Game, Editor), NameOf);

} // namespace
