// roommap publish as an author runs it: the keyword file read as the game reads
// it, taken from the player or the sample when none is named, and the map, from
// a file or a pipe, whole in the page under the same id as ever.
#include "tests/support/child_process.h"
#include "tests/support/standard_keywords.h"
#include "tests/unit/roommap/roommap_fixtures.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace roommap {
namespace {

using namespace fixtures;

// One of the game's data in the page ("map", "controls"), decoded; "id" as it stands.
std::string PagePart(const std::string& page, const std::string& name)
{
    const std::string key = "\"" + name + "\":\"";
    const std::size_t start = page.find(key);
    if (start == std::string::npos)
        return "(no " + name + ")";
    const std::size_t end = page.find('"', start + key.size());
    const std::string value = page.substr(start + key.size(), end - start - key.size());
    return name == "id" ? value : QByteArray::fromBase64(QByteArray::fromStdString(value)).toStdString();
}

// A keyword file of these bytes followed by a gibibyte of holes, which take no room on the disk.
void WriteWithHoles(const std::string& file, const std::string& bytes)
{
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(::write(descriptor, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ASSERT_EQ(::ftruncate(descriptor, static_cast<off_t>(bytes.size() + (std::uint64_t{1} << 30))), 0);
    ::close(descriptor);
}

struct KeywordCase {
    const char* Name;
    std::string File;
    bool WithHoles = false;
    std::string Controls{}; // in the page; empty when publish refuses with Message
    std::string Message{};
};

class PublishedKeywords : public testing::TestWithParam<KeywordCase> {};

// The page holds the keywords the game reads from the file, and nothing else of
// it: what follows the eighth line is never read, however much it is.
TEST_P(PublishedKeywords, AreWhatTheGameReads)
{
    const KeywordCase& row = GetParam();
    TempFolder folder;
    folder.Write("maze", MapFileBytes({{"Hall"}}));
    if (row.WithHoles)
        WriteWithHoles(folder.File("Controls.txt"), row.File);
    else
        folder.Write("Controls.txt", row.File);
    const ToolRun run = RunRoommap({"publish", folder.File("maze"), folder.File("page.html"), "--controls",
                                    folder.File("Controls.txt")});
    if (row.Controls.empty()) {
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Err.find(row.Message), std::string::npos) << run.Err;
        EXPECT_FALSE(std::filesystem::exists(folder.File("page.html")));
        return;
    }
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(PagePart(folder.Read("page.html"), "controls"), row.Controls);
}

const std::string Standard(test_support::StandardKeywords);

INSTANTIATE_TEST_SUITE_P(Files, PublishedKeywords, testing::Values(
    KeywordCase{.Name = "AsSaved", .File = Standard, .Controls = Standard},
    KeywordCase{.Name = "LineFeedsAndALoneCarriageReturn",
                .File = "HELP\nQUIT\nLO\rOK\nGO\nWEST\nEAST\nNORTH\nSOUTH\nninth\n", .Controls = Standard},
    KeywordCase{.Name = "ShortFile", .File = "HELP\r\nQUIT", .Controls = "HELP\r\nQUIT\r\n\r\n\r\n\r\n\r\n\r\n\r\n"},
    KeywordCase{.Name = "HolesAfterAControlZAfterTheEighthLine", .File = Standard + "\x1A", .WithHoles = true,
                .Controls = Standard},
    KeywordCase{.Name = "HolesAfterAControlZOnTheFirstLine", .File = "HELP\x1A", .WithHoles = true,
                .Message = "A keyword is longer than 1048576 bytes"}
), test_support::CaseName{});

// The map is in the page as it is, from a file and from a pipe, whatever its
// length against the pieces it is read in; the page's id is made of it as ever.
TEST(PublishedMap, IsWholeFromAFileAndFromAPipe)
{
    TempFolder folder;
    folder.Write("Controls.txt", Standard);
    std::mt19937 random(74);
    for (const std::size_t size : {0u, 1u, 2u, 3u, 4u, 196'607u, 196'608u, 196'609u, 500'001u}) {
        std::string map(size, '\0');
        for (char& byte : map)
            byte = static_cast<char>(random());
        folder.Write("maze", map);
        const ToolRun fromFile = RunRoommap({"publish", folder.File("maze"), folder.File("file.html"), "--controls",
                                             folder.File("Controls.txt")});
        ASSERT_EQ(fromFile.Status, 0) << fromFile.Err;
        EXPECT_EQ(PagePart(folder.Read("file.html"), "map"), map) << size << " bytes";

        int pipe[2];
        ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        const pid_t child = test_support::StartChild({.Arguments = {ROOMMAP_EXECUTABLE, "publish", "-",
                                                                    folder.File("pipe.html"), "--controls",
                                                                    folder.File("Controls.txt")},
                                                      .In = {.Descriptor = pipe[0]}});
        ::close(pipe[0]);
        for (std::size_t sent = 0; sent < map.size();) {
            const ssize_t put = ::write(pipe[1], map.data() + sent, map.size() - sent);
            ASSERT_GT(put, 0);
            sent += static_cast<std::size_t>(put);
        }
        ::close(pipe[1]);
        ASSERT_EQ(test_support::WaitForChild(child), 0) << size << " bytes";
        EXPECT_EQ(folder.Read("pipe.html"), folder.Read("file.html")) << size << " bytes";
    }
}

// The id names the page's storage in the browser, where players keep their games:
// a page made again of the same map and title keeps the id earlier pages had.
TEST(PublishedMap, KeepsTheIdOfEarlierPages)
{
    TempFolder folder;
    folder.Write("Controls.txt", Standard);
    folder.Write("maze", "maze bytes");
    const ToolRun run = RunRoommap({"publish", folder.File("maze"), folder.File("page.html"), "--controls",
                                    folder.File("Controls.txt"), "--title", "Golden"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(PagePart(folder.Read("page.html"), "id"), "e5fb0389db6a57da");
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
    EXPECT_EQ(PagePart(folder.Read("sample.html"), "controls"), folder.Read(BUILD_CONTROLS));

    const std::string own = "HELP\r\nQUIT\r\nSEE\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n";
    std::filesystem::create_directories(folder.File("data/quorrin"));
    folder.Write("data/quorrin/Controls.txt", own);
    run = RunRoommap({"publish", map, folder.File("own.html")}, "", player);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "roommap: the keywords are those of \"" + playerFile
        + "\", which the installed game plays with (--controls names another)\n");
    EXPECT_EQ(PagePart(folder.Read("own.html"), "controls"), own);

    run = RunRoommap({"publish", map, folder.File("named.html"), "--controls", folder.File("Controls.txt")}, "", player);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(PagePart(folder.Read("named.html"), "controls"), "HERE\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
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
