/*
 * Checks that a save through AtomicFile is all or nothing: the new content appears under the
 * target's name at Commit, and a file dropped before that leaves the folder as it was. The plain
 * tests work in a real temporary folder and compare both the bytes and the list of entries, so a
 * leftover temporary counts as a failure. The table tests pass a FailingSaveCalls to AtomicFile to
 * make one step fail or to take /proc away. The tests of the named temporary's mode run in a
 * forked child, because they change state of the whole process.
 */
#include "runtime/atomic_file.h"
#include "runtime/errors.h"
#include "tests/support/child_process.h"
#include "tests/support/failing_files.h"
#include "tests/support/file_bytes.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <tuple>
#include <vector>

namespace {

using runtime::AtomicFile;
using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

TEST(AtomicFile, CommitReplacesTheFile)
{
    TempFolder folder;
    const std::string name = folder.File("map");
    WriteFile(name, "old content");
    {
        AtomicFile file(name);
        EXPECT_EQ(file.BlockWrite("new", 3), 3u);
        EXPECT_EQ(ReadFile(name), "old content") << "replaced before the commit";
        file.Commit();
    }
    EXPECT_EQ(ReadFile(name), "new");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"map"});
}

TEST(AtomicFile, CommitCreatesAMissingFile)
{
    TempFolder folder;
    const std::string name = folder.File("fresh");
    {
        AtomicFile file(name);
        file.BlockWrite("abc", 3);
        file.Commit();
    }
    EXPECT_EQ(ReadFile(name), "abc");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"fresh"});
}

TEST(AtomicFile, NoCommitLeavesTheOldFileAndNoTemporary)
{
    TempFolder folder;
    const std::string name = folder.File("map");
    WriteFile(name, "old content");
    {
        AtomicFile file(name);
        file.BlockWrite("new", 3);
        std::string big(300'000, 'x');
        file.BlockWrite(big.data(), big.size());
    }
    EXPECT_EQ(ReadFile(name), "old content");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"map"});
}

TEST(AtomicFile, NoCommitCreatesNothing)
{
    TempFolder folder;
    {
        AtomicFile file(folder.File("never"));
        file.BlockWrite("abc", 3);
    }
    EXPECT_TRUE(folder.Entries().empty());
}

TEST(AtomicFile, LargeWritesKeepTheirOrder)
{
    TempFolder folder;
    const std::string name = folder.File("big");
    std::string expected;
    {
        AtomicFile file(name);
        for (int i = 0; i < 2000; ++i) {
            // Lengths run from 0 (i = 0) up to 69,967 (i = 1891) and wrap to 3 at i = 1892, so
            // empty, short and long writes mix. The letter changes with each piece, so pieces
            // written out of order show in the comparison.
            std::string piece(static_cast<std::size_t>(i * 37 % 70'001), static_cast<char>('a' + i % 26));
            ASSERT_EQ(file.BlockWrite(piece.data(), piece.size()), piece.size());
            expected += piece;
        }
        file.Commit();
    }
    EXPECT_EQ(ReadFile(name), expected);
}

TEST(AtomicFile, CommittedFileKeepsTheOldPermissions)
{
    TempFolder folder;
    const std::string name = folder.File("map");
    WriteFile(name, "old");
    // 0640 differs from the 0644 a new file gets under the common umask of 022, so a mode that was
    // not carried over shows.
    ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
    {
        AtomicFile file(name);
        file.BlockWrite("new", 3);
        file.Commit();
    }
    struct stat status {};
    ASSERT_EQ(::stat(name.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST(AtomicFile, CannotCreateInAMissingFolder)
{
    TempFolder folder;
    const std::string name = folder.File("no-such-folder/map");
    try {
        AtomicFile file(name);
        FAIL() << "created a file in a missing folder";
    } catch (const runtime::InOutError& error) {
        // rfind with position 0 matches at the start alone, so this is a prefix test that leaves
        // the system's reason open.
        EXPECT_EQ(std::string(error.what()).rfind("Cannot create file \"" + name + "\". ", 0), 0u) << error.what();
    }
}

TEST(AtomicFile, InjectedFaultsBreakTheSave)
{
    TempFolder folder;
    const std::string name = folder.File("map");
    WriteFile(name, "old");
    test_support::FailingFiles files;
    files.FailWrites({.FailCreate = true});
    EXPECT_THROW(files.OpenToReplace(name), runtime::InOutError);
    // Transfers count from zero: with ShortTransfer = 1 the first write takes its 4 bytes and the
    // second reports 2 of 4. A short write comes back as a count, whereas FailingTransfer below
    // makes the write throw.
    files.FailWrites({.ShortTransfer = 1});
    {
        const std::unique_ptr<runtime::OutputFile> file = files.OpenToReplace(name);
        EXPECT_EQ(file->BlockWrite("abcd", 4), 4u);
        EXPECT_EQ(file->BlockWrite("abcd", 4), 2u);
    }
    files.FailWrites({.FailingTransfer = 0});
    {
        const std::unique_ptr<runtime::OutputFile> file = files.OpenToReplace(name);
        EXPECT_THROW(file->BlockWrite("abcd", 4), runtime::InOutError);
    }
    files.FailWrites({.FailCommit = true});
    {
        const std::unique_ptr<runtime::OutputFile> file = files.OpenToReplace(name);
        file->BlockWrite("abcd", 4);
        EXPECT_THROW(file->Commit(), runtime::InOutError);
    }
    // None of the four saves completed, so one check at the end covers them all: old bytes kept,
    // and no temporary left by any of them.
    EXPECT_EQ(ReadFile(name), "old");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"map"});
}

// One row of the table. A failing step does not always mean a failed save: when the owner cannot
// be kept, for one, the file is written in place and Saved is true.
struct StepCase {
    const char* Label;
    test_support::SaveStep Step;
    bool TwoLinks;  // a file written in place
    bool Saved;     // the new content is there afterwards
};

// Each step of a save made to fail: before the new content is in place the old
// file stays; after it (the folder's sync) the save has succeeded.
class SaveSteps : public testing::TestWithParam<std::tuple<StepCase, bool>> {};

// GoogleTest finds this overload by argument-dependent lookup and prints the label instead of the
// struct's raw bytes.
void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.Label;
}

TEST_P(SaveSteps, FailingStepKeepsTheOldFileUntilTheNewIsInPlace)
{
    const auto& [c, withoutProc] = GetParam();
    TempFolder folder;
    const std::string name = folder.File("map");
    WriteFile(name, "old");
    std::vector<std::string> names{"map"};
    if (c.TwoLinks) {
        // A rename over one name would leave the second hard link with the old content, so this
        // link puts the save on the in-place way.
        ASSERT_EQ(::link(name.c_str(), folder.File("other").c_str()), 0);
        names.push_back("other");
    }
    // Declared outside the try block, so it outlives the file that was given it, even when an
    // exception destroys that file.
    const test_support::FailingSaveCalls calls(c.Step, withoutProc);
    bool saved = true;
    try {
        AtomicFile file(name, calls);
        file.BlockWrite("new", 3);
        file.Commit();
    } catch (const runtime::InOutError& error) {
        saved = false;
        // The error must carry the system's text for the very errno that was injected, so a
        // failure from some other cause is not taken for the expected one.
        EXPECT_NE(std::string(error.what()).find(runtime::SystemReason(test_support::InjectedError(c.Step))), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(saved, c.Saved);
    EXPECT_EQ(ReadFile(name), c.Saved ? "new" : "old");
    std::vector<std::string> entries = folder.Entries();
    std::sort(entries.begin(), entries.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(entries, names) << "a temporary was left";
}

// Each step with and without /proc, but for the link step, which a named temporary (the way without /proc) has not.
std::vector<std::tuple<StepCase, bool>> SaveStepRows()
{
    // Nine steps times two ways, less the link step without /proc, make 17 rows.
    std::vector<std::tuple<StepCase, bool>> rows;
    for (bool withoutProc : {false, true})
        for (const StepCase& c : {
                 StepCase{"OwnerNotKeptWritesInPlace", test_support::SaveStep::KeepOwner, false, true},
                 StepCase{"ModeNotKept", test_support::SaveStep::KeepMode, false, false},
                 StepCase{"Sync", test_support::SaveStep::Sync, false, false},
                 StepCase{"Link", test_support::SaveStep::Link, false, false},
                 StepCase{"Rename", test_support::SaveStep::Rename, false, false},
                 StepCase{"FolderSyncAfterTheRename", test_support::SaveStep::SyncFolder, false, true},
                 StepCase{"MountedOverWritesInPlace", test_support::SaveStep::MountedOver, false, true},
                 StepCase{"NoRoomToReserve", test_support::SaveStep::Reserve, true, false},
                 StepCase{"CopyInPlace", test_support::SaveStep::CopyInPlace, true, false}})
            if (!(withoutProc && c.Step == test_support::SaveStep::Link))
                rows.emplace_back(c, withoutProc);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Table, SaveSteps, testing::ValuesIn(SaveStepRows()),
    [](const auto& info) {
        // The suffix keeps the names unique, as GoogleTest requires: the Sync row gives Sync and
        // Sync_WithoutProc.
        return std::string(std::get<0>(info.param).Label) + (std::get<1>(info.param) ? "_WithoutProc" : "");
    });

// Where a killed save can leave its temporary, the name says what it is and
// fits the name limit even beside a target of 255 bytes.
TEST(AtomicFile, NamedTemporarySaysWhatItIsWithinTheNameLimit)
{
    TempFolder folder;
    const std::string target(255, 'n');
    const test_support::FailingSaveCalls withoutProc(test_support::SaveStep::None, true);
    // The file stays open and uncommitted to the end of the test, so the one entry in the folder
    // is the temporary itself.
    AtomicFile file(folder.File(target), withoutProc);
    file.BlockWrite("new", 3);
    const std::vector<std::string> entries = folder.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_LE(entries[0].size(), 255u);
    // The target's name is cut to 232 bytes; with the 17 of ".unfinished-save-" that makes 249,
    // which leaves at most 6 for the rest of the name within 255.
    EXPECT_EQ(entries[0].rfind(std::string(255 - 23, 'n') + ".unfinished-save-", 0), 0u) << entries[0];
}

// Two ways to be without /proc: Injected asks the calls object for it, while Hidden hides the real
// one inside private mounts, which can fail and then skips the test.
enum class NoProc { Injected, Hidden };

struct PrivateCase {
    const char* Label;
    int Links;
    mode_t Mode;
};

void PrintTo(const PrivateCase& c, std::ostream* out)
{
    *out << c.Label;
}

class PrivateTemporaries : public testing::TestWithParam<std::tuple<PrivateCase, NoProc>> {};

// Without /proc the temporary has a name from the start; beside an existing file
// it must give nobody more than the file gives while the new content is in it,
// whatever the umask (the one written in place stays 0600), and the file saved
// keeps its own mode.
TEST_P(PrivateTemporaries, NamedTemporaryIsTheOwnersAlone)
{
    const auto& [c, noProc] = GetParam();
    TempFolder folder;
    const std::string name = folder.File("map");
    // The child is needed because umask and mounts belong to the whole process. Its returned text
    // is the verdict: empty for success, "skip: " and a reason when the mounts cannot be set up,
    // otherwise what went wrong.
    const test_support::ChildSaid said = test_support::InForkedChild([&, c = c, noProc = noProc]() -> std::string {
        ::umask(0);
        WriteFile(name, "old");
        ::chmod(name.c_str(), c.Mode);
        if (c.Links > 1)
            ::link(name.c_str(), folder.File("other").c_str());
        const test_support::FailingSaveCalls calls(test_support::SaveStep::None, noProc == NoProc::Injected);
        // HideProc runs only if EnterPrivateMounts gave no reason, so that it acts on the private
        // mounts alone. Whichever fails leaves its reason in why.
        if (noProc == NoProc::Hidden)
            if (std::string why = test_support::EnterPrivateMounts(); !why.empty() || !(why = test_support::HideProc()).empty())
                return "skip: " + why;
        AtomicFile file(name, calls);
        file.BlockWrite("new", 3);
        std::string found;
        for (const std::string& entry : folder.Entries()) {
            if (entry.find(".unfinished-save-") == std::string::npos)
                continue;
            struct stat status {};
            ::stat(folder.File(entry).c_str(), &status);
            // Bits the temporary has and the file's mode lacks: for Mode 0640 a temporary of 0644
            // gives 04 and is reported, while 0600 gives 0 and passes.
            if ((status.st_mode & 07777 & ~c.Mode) != 0) {
                char text[64];
                std::snprintf(text, sizeof text, "the temporary is %04o while written; ", status.st_mode & 07777);
                found += text;
            }
        }
        // With no complaint so far, make sure there was a temporary to look at: two links need 3
        // entries, one link needs 2. Otherwise an unnamed temporary would pass unexamined.
        if (found.empty() && folder.Entries().size() != static_cast<std::size_t>(c.Links) + 1)
            found = "no named temporary was made; ";
        file.Commit();
        struct stat after {};
        ::stat(name.c_str(), &after);
        if ((after.st_mode & 07777) != c.Mode || ReadFile(name) != "new")
            found += "the saved file lost its mode or content";
        return found;
    });
    // Tested before Finished and the text comparison, so a machine that forbids private mounts
    // skips instead of failing; 6 is the length of "skip: ".
    if (said.Text.starts_with("skip: "))
        GTEST_SKIP() << said.Text.substr(6);
    ASSERT_TRUE(said.Finished) << said.Text;
    EXPECT_EQ(said.Text, "");
}

INSTANTIATE_TEST_SUITE_P(Table, PrivateTemporaries,
    testing::Combine(testing::Values(
        PrivateCase{"TwoLinksWrittenInPlace", 2, 0600},
        PrivateCase{"ReplacedGroupReadable", 1, 0640},
        PrivateCase{"ReplacedOwnerOnly", 1, 0600}),
        testing::Values(NoProc::Injected, NoProc::Hidden)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).Label)
            + (std::get<1>(info.param) == NoProc::Injected ? "_Injected" : "_ProcHidden");
    });

// A file that did not exist is made as any new file is: 0666 less the umask.
TEST(AtomicFile, NewFileTakesTheUmask)
{
    TempFolder folder;
    const std::string name = folder.File("fresh");
    // The umask is process-wide, so it is put back right after the save. 0666 less 027 is 0640,
    // which the last check expects.
    const mode_t old = ::umask(027);
    {
        AtomicFile file(name);
        file.BlockWrite("abc", 3);
        file.Commit();
    }
    ::umask(old);
    struct stat status {};
    ASSERT_EQ(::stat(name.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

} // namespace
