// The installed programs run as a user runs them.
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <sys/wait.h>

namespace {

using test_support::ReadFile;
using test_support::TempFolder;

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
    // and display (env's words) names no X server or none.
    Outcome Run(const std::string& arguments, const std::string& display = "DISPLAY=:99")
    {
        std::string command = "cd '" + folder.File("") + "' && env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY " + display
            + " '" + GetParam().Path + "' " + arguments + " > out 2> err < /dev/null";
        int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder.File("out")), ReadFile(folder.File("err"))};
    }

    TempFolder folder;
};

TEST_P(ProgramTest, VersionIsOneLineOnStandardOutput)
{
    Outcome run = Run("--version");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, GetParam().Name + " " QUORRIN_VERSION "\n");
    EXPECT_EQ(run.Err, "");
}

TEST_P(ProgramTest, HelpIsOnStandardOutputWithoutAWindow)
{
    Outcome run = Run("--help");
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Out.find("Usage: " + GetParam().Name), std::string::npos) << run.Out;
    EXPECT_EQ(run.Err, "");
}

using WindowProgramTest = ProgramTest;

TEST_P(WindowProgramTest, WithoutAReachableDisplaySaysSoInOneLine)
{
    for (const char* display : {"DISPLAY=:99", "-u DISPLAY"}) {
        Outcome run = Run("", display);
        EXPECT_EQ(run.Status, 1) << display;
        EXPECT_EQ(run.Out, "") << display;
        EXPECT_TRUE(run.Err.starts_with(GetParam().Name + ": cannot open a window, no display can be reached ("))
            << run.Err;
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
    }
}

std::string NameOf(const testing::TestParamInfo<Program>& info)
{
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
