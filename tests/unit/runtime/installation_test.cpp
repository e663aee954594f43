// What a program finds by its own place: installed, under the prefix above it;
// run from a build folder, in the build its link names.
#include "runtime/installation.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace runtime {
namespace {

using test_support::TempFolder;

// A row gives a program folder as plain text. None of these folders is made by the test, so a row
// is judged by the path alone.
struct PlaceCase {
    const char* Name;
    const char* ProgramFolder;
    const char* Prefix; // nullptr: no installation is found there
};

using test_support::PrintTo;

class InstalledPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(InstalledPlace, FindsTheFilesUnderThePrefixAboveTheProgram)
{
    const PlaceCase& row = GetParam();
    const std::optional<Installation> found = InstallationOf(row.ProgramFolder);
    if (!row.Prefix) {
        // The message reads found->GameMap only when the expectation fails, which is just when
        // found holds a value; on a pass nothing is dereferenced.
        EXPECT_FALSE(found) << found->GameMap;
        return;
    }
    ASSERT_TRUE(found);
    // Prefix ends in a slash, so the parts are simply joined: "/bin" has the prefix "/" and must
    // give "/libexec/quorrin/Fajl/Sobe", without a doubled slash.
    const std::string prefix = row.Prefix;
    EXPECT_EQ(found->GameMap, prefix + "libexec/quorrin/Fajl/Sobe");
    EXPECT_EQ(found->SampleControls, prefix + "share/games/quorrin/Controls.txt");
    EXPECT_EQ(found->WebPlayer, prefix + "share/quorrin/web");
    EXPECT_FALSE(found->FromBuild);
}

// A prefix is what stands before bin or before the whole of libexec/quorrin/game, with or without
// a slash at the end. "/usr/game" has only the last of those three names, so it must find nothing.
INSTANTIATE_TEST_SUITE_P(Rows, InstalledPlace, testing::Values(
    PlaceCase{"Commands", "/usr/bin", "/usr/"},
    PlaceCase{"Programs", "/usr/libexec/quorrin/game", "/usr/"},
    PlaceCase{"ATreeMovedElsewhere", "/home/a b/.local/libexec/quorrin/game/", "/home/a b/.local/"},
    PlaceCase{"AtTheRoot", "/bin", "/"},
    PlaceCase{"AFolderOfAnotherName", "/usr/libexec/quorrin/tools", nullptr},
    PlaceCase{"HalfTheProgramsFolder", "/usr/game", nullptr},
    PlaceCase{"TheRootItself", "/", nullptr},
    PlaceCase{"ABuildFolderWithoutItsLink", "/tmp/build/tools/roommap", nullptr}), test_support::CaseName{});

TEST(BuildPlace, IsTheBuildThatTheLinkBesideTheProgramNamesAndItsWebPlayerWhereverThatIs)
{
    TempFolder tree;
    const std::filesystem::path build = tree.Path() / "build";
    const std::filesystem::path programs = build / "tools" / "roommap";
    std::filesystem::create_directories(programs);
    std::filesystem::create_directories(tree.Path() / "build-web" / "player");
    // This link in the program's own folder is what leads to the build; the files expected below
    // are never created, so their paths must be given without them.
    std::filesystem::create_directory_symlink(build, programs / "build-tree");
    std::filesystem::create_directory_symlink(tree.Path() / "build-web" / "player", build / "web-player");

    const std::optional<Installation> found = InstallationOf(programs.string());
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->FromBuild);
    EXPECT_EQ(found->GameMap, (build / "Fajl/Sobe").string());
    EXPECT_EQ(found->SampleControls, (build / "Controls.txt").string());
    // The path expected is the target of build/web-player, not the link's own path.
    EXPECT_EQ(found->WebPlayer, (tree.Path() / "build-web" / "player").string());

    // Installed, the same program has no such link and never looks into a build.
    std::filesystem::remove(programs / "build-tree");
    // remove() takes away the link and not the build it names, so the build is still on disk but
    // must no longer be found.
    EXPECT_FALSE(InstallationOf(programs.string()));
}

} // namespace
} // namespace runtime
