// Saves that must write into the old file, where a file system of their own
// shows what happens: a disk too full for the new content, a file mounted over
// its name. Each runs in a forked child with mounts that only it sees, and is
// skipped where no mount namespace can be made.
#include "runtime/atomic_file.h"
#include "runtime/errors.h"
#include "tests/support/child_process.h"
#include "tests/support/failing_files.h"
#include "tests/support/file_bytes.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using test_support::ChildSaid;
using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

// What a save said: "" when it succeeded, its error otherwise.
std::string Save(const std::string& name, const std::string& bytes,
    const runtime::SaveCalls& calls = runtime::SystemSaveCalls())
{
    try {
        runtime::AtomicFile file(name, calls);
        file.BlockWrite(bytes.data(), bytes.size());
        file.Commit();
        return "";
    } catch (const runtime::InOutError& error) {
        return error.what();
    }
}

std::string Entries(const TempFolder& folder)
{
    std::vector<std::string> entries = folder.Entries();
    std::sort(entries.begin(), entries.end());
    std::string list;
    for (const std::string& entry : entries)
        list += entry + " ";
    return list;
}

// The child's verdict, with "skip: " for a machine that cannot make the scene.
void Judge(const ChildSaid& said)
{
    if (said.Text.starts_with("skip: "))
        GTEST_SKIP() << said.Text.substr(6);
    ASSERT_TRUE(said.Finished) << said.Text;
    EXPECT_EQ(said.Text, "");
}

struct FullDiskCase {
    const char* Name;
    std::size_t OldBytes;
    std::size_t NewBytes;
    bool Fits;
};

void PrintTo(const FullDiskCase& c, std::ostream* out)
{
    *out << c.Name;
}

class FullDisk : public testing::TestWithParam<std::tuple<FullDiskCase, bool>> {};

// A map with two hard links on a 1 MiB file system: a new content that fits is
// written in place; one that does not is refused before its first byte, and
// both names keep the old map whole.
TEST_P(FullDisk, InPlaceSaveThatCannotFitKeepsTheOldFile)
{
    const auto& [c, withoutProc] = GetParam();
    TempFolder folder;
    Judge(test_support::InForkedChild([&, c = c, withoutProc = withoutProc]() -> std::string {
        std::string why = test_support::EnterPrivateMounts();
        if (why.empty())
            why = test_support::MountSmallFileSystem(folder.Path().string(), "1m");
        if (!why.empty())
            return "skip: " + why;
        const std::string oldBytes(c.OldBytes, 'o');
        const std::string newBytes(c.NewBytes, 'n');
        WriteFile(folder.File("map"), oldBytes);
        ::link(folder.File("map").c_str(), folder.File("other").c_str());
        const test_support::FailingSaveCalls calls(test_support::SaveStep::None, withoutProc);
        const std::string error = Save(folder.File("map"), newBytes, calls);
        std::string wrong;
        if (c.Fits && !error.empty())
            wrong += "the save failed: " + error + "; ";
        if (!c.Fits && !error.ends_with(runtime::SystemReason(ENOSPC)))
            wrong += "not refused for the full disk: \"" + error + "\"; ";
        const std::string& expected = c.Fits ? newBytes : oldBytes;
        for (const char* name : {"map", "other"})
            if (ReadFile(folder.File(name)) != expected)
                wrong += std::string(name) + " holds " + std::to_string(ReadFile(folder.File(name)).size())
                    + " bytes that are not the " + (c.Fits ? "new" : "old") + " map; ";
        if (Entries(folder) != "map other ")
            wrong += "the folder holds " + Entries(folder);
        return wrong;
    }));
}

INSTANTIATE_TEST_SUITE_P(Table, FullDisk,
    testing::Combine(testing::Values(
        FullDiskCase{"GrowsBeyondTheRoomLeft", 300'000, 600'000, false},
        FullDiskCase{"GrowsWithinTheRoomLeft", 300'000, 360'000, true},
        FullDiskCase{"Shrinks", 400'000, 100'000, true}),
        testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).Name) + (std::get<1>(info.param) ? "_WithoutProc" : "");
    });

class MountedOver : public testing::TestWithParam<bool> {};

// A file bind-mounted over the target's name cannot be renamed over: the save
// writes into the mounted file and leaves no temporary.
TEST_P(MountedOver, BindMountedFileIsWrittenInPlace)
{
    const bool withoutProc = GetParam();
    TempFolder folder;
    TempFolder elsewhere;
    Judge(test_support::InForkedChild([&]() -> std::string {
        WriteFile(folder.File("target"), "old");
        WriteFile(elsewhere.File("mounted"), "mounted old");
        std::string why = test_support::EnterPrivateMounts();
        if (why.empty())
            why = test_support::MountFileOver(elsewhere.File("mounted"), folder.File("target"));
        if (!why.empty())
            return "skip: " + why;
        const test_support::FailingSaveCalls calls(test_support::SaveStep::None, withoutProc);
        std::string wrong = Save(folder.File("target"), "new content", calls);
        if (ReadFile(folder.File("target")) != "new content" || ReadFile(elsewhere.File("mounted")) != "new content")
            wrong += "; the mounted file does not hold the new content";
        if (Entries(folder) != "target ")
            wrong += "; the folder holds " + Entries(folder);
        return wrong;
    }));
}

INSTANTIATE_TEST_SUITE_P(Table, MountedOver, testing::Bool(),
    [](const auto& info) { return std::string(info.param ? "NamedWithoutProc" : "Unnamed"); });

} // namespace
