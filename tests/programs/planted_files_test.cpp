// Every program that writes a file the user names, run at a name where another
// user planted a file anyone may write in a sticky folder that a third user owns:
// none writes into it, each says "Permission denied". The writer is root, whom the
// rule binds as it binds anyone, so that the programs need not be reachable by an
// unprivileged user wherever the build tree happens to lie (a checkout under /root).
#include "tests/support/case_name.h"
#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/map_bytes.h"
#include "tests/support/private_user_folders.h"
#include "tests/support/standard_keywords.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using test_support::PrintTo;
using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

constexpr uid_t Planter = 4242;
constexpr uid_t FolderOwner = 4343;
const std::string Planted = "the planter reads what is written here\n";

struct Writer {
    const char* Name;
    std::vector<std::string> Arguments; // the program first; run in the folder of the map
    std::string Target;                 // in the shared folder
    std::string Input = "";
    bool NeedsWebPlayer = false;
};

class PlantedFiles : public testing::TestWithParam<Writer> {};

TEST_P(PlantedFiles, AreNotWrittenInto)
{
    const Writer& writer = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting another user's file in another user's folder needs root";
    if (writer.NeedsWebPlayer && !std::filesystem::exists(QUORRIN_WEB_PLAYER_DIR "/quorrin-web.wasm"))
        GTEST_SKIP() << "the web player is not built (./quorrin web)";
    TempFolder folder;
    ::chmod(folder.Path().c_str(), 0755);
    WriteFile(folder.File("Sobe"), test_support::MapFileBytes({{.Description = "Hall", .East = 2}, {"End"}}));
    WriteFile(folder.File("Controls.txt"), test_support::StandardKeywords);
    WriteFile(folder.File("maze.json"), R"({"rooms": [{"east": 2}, {"west": 1}]})");
    WriteFile(folder.File("input"), writer.Input);
    std::filesystem::create_directory(folder.File("home"));
    std::filesystem::create_directory(folder.File("shared"));
    ::chmod(folder.File("shared").c_str(), 01777);
    ::chown(folder.File("shared").c_str(), FolderOwner, FolderOwner);
    const std::string target = folder.File("shared/" + writer.Target);
    WriteFile(target, Planted);
    ::chmod(target.c_str(), 0666);
    ::chown(target.c_str(), Planter, Planter);

    const test_support::ChildSaid said = test_support::InForkedChild([&]() -> std::string {
        const int status = test_support::RunChild({.Arguments = writer.Arguments,
                                                   .Folder = folder.File(""),
                                                   .In = {"input"},
                                                   .Out = {"home/out"},
                                                   .Err = {"home/err"},
                                                   .Set = test_support::PrivateUserFolderSettings(folder.File("home"))});
        return "status " + std::to_string(status);
    });
    ASSERT_TRUE(said.Finished) << said.Text;
    EXPECT_EQ(ReadFile(target), Planted) << "written into the planted file, " << said.Text;
    const std::string err = ReadFile(folder.File("home/err"));
    EXPECT_NE(err.find("\"" + target + "\". Permission denied"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Writers, PlantedFiles,
    testing::Values(
        Writer{"RoommapBuild", {ROOMMAP_PROGRAM, "build", "maze.json", "-o", "shared/maze"}, "maze"},
        Writer{"RoommapDraw", {ROOMMAP_PROGRAM, "draw", "Sobe", "shared/maze.svg"}, "maze.svg"},
        Writer{.Name = "RoommapPublish",
               .Arguments = {ROOMMAP_PROGRAM, "publish", "Sobe", "shared/maze.html"},
               .Target = "maze.html",
               .NeedsWebPlayer = true},
        Writer{"SaveGameInTheTerminalPlayer", {TTY_PROGRAM, "--raw", "Sobe"}, "game.sav", "\\save shared/game.sav\n"},
        Writer{"TranscriptOption", {TTY_PROGRAM, "--raw", "--transcript", "shared/t.txt", "Sobe"}, "t.txt", "look\n"},
        Writer{"TranscriptLine", {TTY_PROGRAM, "--raw", "Sobe"}, "t.txt", "\\transcript shared/t.txt\nlook\n"}),
    test_support::CaseName());

} // namespace
