// What the editor keeps for its author between runs: the recent maps and the
// unsaved map with the file it came from.

#include "editor/document/kept_map.h"
#include "editor/document/recent_maps.h"
#include "rooms/room_file.h"
#include "runtime/errors.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/map_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace editor {
namespace {

using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

struct RecentCase {
    const char* Name;
    std::optional<std::string> File;  // the list as kept before; nothing: none
    std::vector<std::string> Used;    // relative names are taken in the folder "/m"
    std::vector<std::string> Expected;
};

class RecentMapsList : public testing::TestWithParam<RecentCase> {};

// Checks the list in the object that took the names and then in a second one built from the same
// file, so a change that did not reach the disk fails.
TEST_P(RecentMapsList, NewestFirstOnceEachAtMostEight)
{
    const RecentCase& c = GetParam();
    TempFolder folder;
    const std::string file = folder.File("state/quorrin/roomsmith-recent-maps");
    if (c.File) {
        // Made only when the row has a file; in the other rows the folders do not exist yet, so
        // they must be created along the way for the second reading to succeed.
        std::filesystem::create_directories(folder.File("state/quorrin"));
        WriteFile(file, *c.File);
    }
    RecentMaps recent(file);
    for (const std::string& name : c.Used)
        recent.Used(name);
    EXPECT_EQ(recent.Names(), c.Expected);
    EXPECT_EQ(RecentMaps(file).Names(), c.Expected) << "as read back by the next run";
}

// Both ends are included and the direction follows from them: Numbered(10, 3) gives /m/10 down to
// /m/3, eight names.
std::vector<std::string> Numbered(int from, int to)
{
    std::vector<std::string> names;
    for (int n = from; from <= to ? n <= to : n >= to; from <= to ? ++n : --n)
        names.push_back("/m/" + std::to_string(n));
    return names;
}

// Numbered(1, 10) puts ten names in, so 1 and 2, the oldest, drop out and 10 comes first. The long
// file has nine lines and loses the last. A name with a line break could not be one line of the
// file, so it is left out while /m/a stays.
INSTANTIATE_TEST_SUITE_P(
    Lists, RecentMapsList,
    testing::Values(RecentCase{"FirstUse", std::nullopt, {"/m/a"}, {"/m/a"}},
                    RecentCase{"NewestFirst", std::nullopt, {"/m/a", "/m/b"}, {"/m/b", "/m/a"}},
                    RecentCase{"UsedAgainMovesToTheTop", "/m/a\n/m/b\n/m/c\n", {"/m/c"}, {"/m/c", "/m/a", "/m/b"}},
                    RecentCase{"NoMoreThanEight", std::nullopt, Numbered(1, 10), Numbered(10, 3)},
                    RecentCase{"ALongFileIsCutOnReading", "/m/1\n/m/2\n/m/3\n/m/4\n/m/5\n/m/6\n/m/7\n/m/8\n/m/9\n", {}, Numbered(1, 8)},
                    RecentCase{"EmptyLinesAreSkipped", "\n/m/a\n\n/m/b", {}, {"/m/a", "/m/b"}},
                    RecentCase{"ANameWithALineBreakIsLeftOut", std::nullopt, {"/m/a", "/m/x\ny"}, {"/m/a"}}),
    test_support::CaseName());

TEST(RecentMapsNames, AreFullPaths)
{
    TempFolder folder;
    RecentMaps recent(folder.File("recent"));
    recent.Used("relative/map");
    EXPECT_EQ(recent.Names(), std::vector<std::string>{runtime::FullPath("relative/map")});
}

TEST(RecentMapsFileThatCannotBeWritten, KeepsTheNameInMemoryAndSaysWhy)
{
    TempFolder folder;
    // A plain file called state stands where the folder is needed, so state/recent cannot be
    // written.
    WriteFile(folder.File("state"), "a file where the folder should be");
    RecentMaps recent(folder.File("state/recent"));
    EXPECT_THROW(recent.Used("/m/a"), runtime::InOutError);
    // The exception reports the failed write; the name itself must still be in the list.
    EXPECT_EQ(recent.Names(), std::vector<std::string>{"/m/a"});
}

TEST(KeptMapFiles, KeepTheMapAndItsOriginUntilForgotten)
{
    TempFolder folder;
    const KeptMap kept(folder.File("state/quorrin"));
    EXPECT_EQ(kept.Origin(), std::nullopt);
    rooms::RoomList rooms;
    const std::string bytes = test_support::MapFileBytes({{.Description = "A", .East = 2}, {"B"}});
    WriteFile(folder.File("source"), bytes);
    ASSERT_EQ(rooms::LoadRooms(folder.File("source"), rooms, rooms::RoomReader::Editor), 2);
    // An empty origin means a map from no file and has to differ from nullopt, which means nothing
    // is kept. The second round also shows that Keep replaces the first origin.
    for (const std::string& origin : {std::string("/maps/Sobe"), std::string()}) {
        kept.Keep(rooms, origin);
        EXPECT_EQ(ReadFile(kept.MapFile()), bytes);
        EXPECT_EQ(kept.Origin(), origin);
    }
    kept.Forget();
    EXPECT_EQ(kept.Origin(), std::nullopt);
    // Forget removes the files but leaves their folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("state/quorrin")));
}

// With the map file there but no origin file, Origin gives an empty string rather than nullopt, so
// the map still counts as kept.
TEST(KeptMapFiles, AMapWithoutItsOriginIsStillOffered)
{
    TempFolder folder;
    const KeptMap kept(folder.File("state"));
    std::filesystem::create_directories(folder.File("state"));
    WriteFile(kept.MapFile(), test_support::MapFileBytes({{"A"}}));
    EXPECT_EQ(kept.Origin(), std::string());
}

} // namespace
} // namespace editor
