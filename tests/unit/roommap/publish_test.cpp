// roommap publish as an author runs it, with the web player of this build.
#include "tests/unit/roommap/roommap_fixtures.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <filesystem>

namespace roommap {
namespace {

using fixtures::MapFileBytes;
using fixtures::RunRoommap;
using fixtures::TempFolder;
using fixtures::ToolRun;

std::string EmbeddedKeywords(const std::string& bytes)
{
    return "\"controls\":\"" + QByteArray::fromStdString(bytes).toBase64().toStdString() + "\"";
}

TEST(RoommapPublish, WithoutControlsTakesTheKeywordsTheInstalledGamePlaysWithElseTheSampleAndSaysWhich)
{
    TempFolder folder;
    const std::string map = folder.Write("maze.sobe", MapFileBytes({{.Description = "Hall", .South = 2},
                                                                    {.Description = "Out", .North = 1}}, 2));
    const std::vector<std::string> player{"XDG_DATA_HOME=" + folder.File("data")};
    const std::string playerFile = folder.File("data/quorrin/Controls.txt");
    // A keyword file where the author stands is no longer the page's.
    folder.Write("Controls.txt", "HERE\r\n");

    ToolRun run = RunRoommap({"publish", map, folder.File("sample.html")}, "", player);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "roommap: the keywords are those of the shipped sample \"" BUILD_CONTROLS "\", since \""
        + playerFile + "\" is not there (--controls names another)\n");
    EXPECT_NE(folder.Read("sample.html").find(EmbeddedKeywords(folder.Read(BUILD_CONTROLS))), std::string::npos);

    const std::string own = "HELP\r\nQUIT\r\nSEE\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n";
    std::filesystem::create_directories(folder.File("data/quorrin"));
    folder.Write("data/quorrin/Controls.txt", own);
    run = RunRoommap({"publish", map, folder.File("own.html")}, "", player);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "roommap: the keywords are those of \"" + playerFile
        + "\", which the installed game plays with (--controls names another)\n");
    EXPECT_NE(folder.Read("own.html").find(EmbeddedKeywords(own)), std::string::npos);

    run = RunRoommap({"publish", map, folder.File("named.html"), "--controls", folder.File("Controls.txt")}, "", player);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_NE(folder.Read("named.html").find(EmbeddedKeywords("HERE\r\n")), std::string::npos);
}

// Keywords in a folder that another user may write are none of the player's.
TEST(RoommapPublish, RefusesThePlayersKeywordsInAFolderOthersMayWrite)
{
    TempFolder folder;
    const std::string map = folder.Write("maze.sobe", MapFileBytes({{.Description = "Out"}}, 1));
    std::filesystem::create_directories(folder.File("data/quorrin"));
    folder.Write("data/quorrin/Controls.txt", "HELP\r\n");
    std::filesystem::permissions(folder.File("data/quorrin"), std::filesystem::perms::all);

    const ToolRun run = RunRoommap({"publish", map, folder.File("page.html")}, "", {"XDG_DATA_HOME=" + folder.File("data")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("Cannot use folder"), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(folder.File("page.html")));
}

} // namespace
} // namespace roommap
