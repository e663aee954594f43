// What the editor keeps for its author between runs: the recent maps and the
// unsaved maps, each with the file it came from.

#include "editor/document/kept_map.h"
#include "editor/document/recent_maps.h"
#include "rooms/room_file.h"
#include "runtime/errors.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_times.h"
#include "tests/support/map_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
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

// The kept maps: one slot for each running editor, locked while it runs, its
// origin a full path, and only a regular file offered back.
class KeptMapSlots : public testing::Test {
protected:
    KeptMapSlots()
    {
        const std::string bytes = test_support::MapFileBytes({{.Description = "A", .East = 2}, {"B"}});
        WriteFile(folder.File("source"), bytes);
        EXPECT_EQ(rooms::LoadRooms(folder.File("source"), two, rooms::RoomReader::Editor), 2);
        WriteFile(folder.File("other"), test_support::MapFileBytes({{"C"}}));
        EXPECT_EQ(rooms::LoadRooms(folder.File("other"), one, rooms::RoomReader::Editor), 1);
    }
    std::string State(const std::string& name) const { return folder.File("state/quorrin/" + name); }
    // When a slot's map was kept, set for a test: n seconds after a fixed moment.
    void KeptAt(const std::string& name, int n) const
    {
        ASSERT_TRUE(test_support::SetModifiedAt(State(name), std::chrono::system_clock::from_time_t(1'800'000'000 + n)));
    }
    static std::vector<std::string> Maps(const std::vector<KeptMap>& left)
    {
        std::vector<std::string> names;
        for (const KeptMap& kept : left)
            names.push_back(std::filesystem::path(kept.MapFile()).filename().string());
        return names;
    }

    TempFolder folder;
    rooms::RoomList two;
    rooms::RoomList one;
};

// An editor keeps its map in a slot that no other editor offers while it runs,
// with the full path of its file however it was named; once it is gone the
// next one finds it there, from any folder.
TEST_F(KeptMapSlots, AreOfferedOnlyOnceTheirEditorIsGoneWithTheOriginAsAFullPath)
{
    auto first = std::make_unique<KeptMaps>(State(""));
    first->Keep(two, "maps/a.map");
    EXPECT_EQ(ReadFile(State("roomsmith-unsaved-map")), ReadFile(folder.File("source")));
    EXPECT_EQ(ReadFile(State("roomsmith-unsaved-origin")), runtime::FullPath("maps/a.map") + "\n");
    KeptMaps next(State(""));
    EXPECT_TRUE(next.LeftBehind().empty()) << "the live editor's map was offered";
    first.reset();
    const std::vector<KeptMap> left = next.LeftBehind();
    ASSERT_EQ(Maps(left), std::vector<std::string>{"roomsmith-unsaved-map"});
    ASSERT_TRUE(left[0].Kept());
    EXPECT_EQ(left[0].Kept()->Origin, runtime::FullPath("maps/a.map"));
    // While one editor looks at it, another does not.
    EXPECT_TRUE(KeptMaps(State("")).LeftBehind().empty());
}

TEST_F(KeptMapSlots, AnOriginThatIsNotAFullPathIsNoFile)
{
    KeptMaps(State("")).Keep(two, "");
    EXPECT_EQ(ReadFile(State("roomsmith-unsaved-origin")), "\n");
    for (const std::string& origin : {std::string("a.map\n"), std::string("../p1/a.map"), std::string("/p1/a.map\n")}) {
        WriteFile(State("roomsmith-unsaved-origin"), origin);
        const std::vector<KeptMap> left = KeptMaps(State("")).LeftBehind();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].Kept()->Origin, origin.starts_with('/') ? "/p1/a.map" : "") << origin;
    }
}

// Two editors at work each keep their own map: neither overwrites, offers or
// forgets the other's, and a third one offers only the one whose editor is gone.
TEST_F(KeptMapSlots, TwoEditorsNeverLoseEachOthersWork)
{
    auto first = std::make_unique<KeptMaps>(State(""));
    KeptMaps second(State(""));
    first->Keep(two, "/maps/two");
    second.Keep(one, "/maps/one");
    second.Keep(one, "/maps/one");
    EXPECT_EQ(ReadFile(State("roomsmith-unsaved-map")), ReadFile(folder.File("source")));
    EXPECT_EQ(ReadFile(State("roomsmith-unsaved-map-2")), ReadFile(folder.File("other")));
    EXPECT_TRUE(first->LeftBehind().empty());
    EXPECT_TRUE(second.LeftBehind().empty());
    first.reset();
    second.Forget();
    const std::vector<KeptMap> left = KeptMaps(State("")).LeftBehind();
    ASSERT_EQ(Maps(left), std::vector<std::string>{"roomsmith-unsaved-map"});
    EXPECT_EQ(left[0].Kept()->Origin, "/maps/two");
    EXPECT_EQ(ReadFile(left[0].MapFile()), ReadFile(folder.File("source")));
}

// A new editor keeps its map beside one left behind, never over it.
TEST_F(KeptMapSlots, ANewEditorKeepsBesideAMapLeftBehind)
{
    KeptMaps(State("")).Keep(two, "/maps/two");
    KeptMaps next(State(""));
    next.Keep(one, "/maps/one");
    EXPECT_EQ(ReadFile(State("roomsmith-unsaved-map")), ReadFile(folder.File("source")));
    EXPECT_EQ(ReadFile(State("roomsmith-unsaved-map-2")), ReadFile(folder.File("other")));
    EXPECT_EQ(Maps(next.LeftBehind()), std::vector<std::string>{"roomsmith-unsaved-map"});
}

// Left behind by three editors: newest first, and forgetting one leaves the others.
TEST_F(KeptMapSlots, AreOfferedNewestFirstAndForgottenOneByOne)
{
    {
        KeptMaps a(State("")), b(State("")), c(State(""));
        a.Keep(one, "/maps/a");
        b.Keep(one, "/maps/b");
        c.Keep(one, "/maps/c");
    }
    KeptAt("roomsmith-unsaved-map", 20);
    KeptAt("roomsmith-unsaved-map-2", 30);
    KeptAt("roomsmith-unsaved-map-3", 10);
    KeptMaps next(State(""));
    std::vector<KeptMap> left = next.LeftBehind();
    ASSERT_EQ(Maps(left), (std::vector<std::string>{"roomsmith-unsaved-map-2", "roomsmith-unsaved-map", "roomsmith-unsaved-map-3"}));
    EXPECT_EQ(left[0].Kept()->KeptAt.tv_sec, 1'800'000'030);
    left[1].Forget();
    left.clear();
    EXPECT_EQ(Maps(next.LeftBehind()), (std::vector<std::string>{"roomsmith-unsaved-map-2", "roomsmith-unsaved-map-3"}));
    EXPECT_FALSE(std::filesystem::exists(State("roomsmith-unsaved-origin")));
    EXPECT_EQ(ReadFile(State("roomsmith-unsaved-origin-2")), "/maps/b\n");
}

// A FIFO or a folder where a kept map would be is never offered nor removed:
// it is no map, and a FIFO would wait for ever to be read.
TEST_F(KeptMapSlots, OnlyARegularFileIsOffered)
{
    std::filesystem::create_directories(State(""));
    ASSERT_EQ(::mkfifo(State("roomsmith-unsaved-map").c_str(), 0600), 0);
    std::filesystem::create_directory(State("roomsmith-unsaved-map-2"));
    KeptMaps next(State(""));
    EXPECT_TRUE(next.LeftBehind().empty());
    next.Keep(one, "");
    EXPECT_EQ(ReadFile(State("roomsmith-unsaved-map-3")), ReadFile(folder.File("other")));
    EXPECT_TRUE(std::filesystem::is_fifo(State("roomsmith-unsaved-map")));
    EXPECT_TRUE(std::filesystem::is_directory(State("roomsmith-unsaved-map-2")));
}

// A link loop where a kept map would be is said in the system's words, after
// the maps that can be read.
TEST_F(KeptMapSlots, ALinkLoopIsSaidInTheSystemsWords)
{
    KeptMaps(State("")).Keep(one, "/maps/one");
    std::filesystem::create_symlink("roomsmith-unsaved-map-2", State("roomsmith-unsaved-map-2"));
    KeptAt("roomsmith-unsaved-map", 0);
    const std::vector<KeptMap> left = KeptMaps(State("")).LeftBehind();
    ASSERT_EQ(Maps(left), (std::vector<std::string>{"roomsmith-unsaved-map", "roomsmith-unsaved-map-2"}));
    try {
        left[1].Kept();
        ADD_FAILURE() << "a link loop was read";
    } catch (const runtime::InOutError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot open file \"" + State("roomsmith-unsaved-map-2") + "\". Too many levels of symbolic links");
    }
}

} // namespace
} // namespace editor
