/*
 * Checks that AppendFile adds to what a file holds, makes each write visible at once, and reports
 * failures as InOutError with the path and the system's reason. The two tables about sticky
 * folders need root: each case plants a link, file or FIFO, then appends from a forked child that
 * has become nobody. The child's verdict comes back as text and is compared together with the
 * bytes that really arrived. Dropping privileges in a child leaves the test process root, so that
 * it can plant the next case.
 */
#include "runtime/append_file.h"
#include "runtime/errors.h"
#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using runtime::AppendFile;
using runtime::InOutError;
using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

TEST(AppendFile, AddsAtTheEndAndEachWriteIsThereAtOnce)
{
    TempFolder folder;
    const std::string name = folder.File("script");
    {
        // The inner scope ends this object before the file is opened again, so the second part
        // shows that a new AppendFile keeps the earlier line rather than truncating it.
        AppendFile file(name);
        EXPECT_EQ(file.BlockWrite("one\n", 4), 4u);
        // Read while the file is still open: text held back in a buffer until Close would be
        // missing here.
        EXPECT_EQ(ReadFile(name), "one\n");
    }
    AppendFile again(name);
    again.BlockWrite("two\n", 4);
    EXPECT_EQ(ReadFile(name), "one\ntwo\n");
    again.Close();
    EXPECT_THROW(again.BlockWrite("x", 1), InOutError);
}

TEST(AppendFile, FilesThatCannotBeOpenedAreRefusedAtOnce)
{
    TempFolder folder;
    const std::string fifo = folder.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A pipe that nobody reads would keep the open waiting for ever.
    for (const std::string& name : {folder.File(""), folder.File("no folder/script"), fifo}) {
        try {
            AppendFile file(name);
            ADD_FAILURE() << name << " was opened";
        } catch (const InOutError& error) {
            // Only the start is compared, up to the full path, because the reason that follows
            // differs between the names.
            EXPECT_TRUE(std::string(error.what()).starts_with("Cannot open file \"" + runtime::FullPath(name) + "\". "))
                << error.what();
        }
    }
}

TEST(AppendFile, FailedWriteSaysWhy)
{
    // Opening /dev/full works and each write to it fails with ENOSPC, so the error can come only
    // from BlockWrite.
    AppendFile full("/dev/full");
    try {
        full.BlockWrite("x", 1);
        ADD_FAILURE() << "a write to /dev/full succeeded";
    } catch (const InOutError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot write to file \"/dev/full\". No space left on device");
    }
}

// A transcript named through a link in a sticky folder that anyone may write
// follows it only when the link is the writer's or the folder owner's: another
// user's link to the writer's file is refused, as the kernel refuses it where
// fs.protected_symlinks is on.
TEST(AppendFile, FollowsALinkInAStickyFolderOnlyWhenItsOwnerMayBeTrusted)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting another user's link and appending as nobody need root";
    constexpr uid_t Nobody = 65534;
    const struct {
        const char* Owner;
        uid_t LinkOwner;
        bool Followed;
    } cases[] = {{"another user", 4242, false}, {"the writer", Nobody, true}, {"the folder's owner", 0, true}};
    // The victim belongs to nobody in each case, so its own permissions would let the append
    // through. What changes the result is the link's owner.
    for (const auto& c : cases) {
        TempFolder folder;
        WriteFile(folder.File("victim"), "kept\n");
        ::chown(folder.File("victim").c_str(), Nobody, Nobody);
        ::symlink("victim", folder.File("x").c_str());
        ::lchown(folder.File("x").c_str(), c.LinkOwner, c.LinkOwner);
        ::chmod(folder.Path().c_str(), 01777);
        const test_support::ChildSaid said = test_support::InForkedChild([&]() -> std::string {
            // The order matters: once the user id is given up, the process may no longer change
            // its groups, and it would keep root's.
            if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                return "could not drop to nobody";
            try {
                AppendFile file(folder.File("x"));
                file.BlockWrite("added\n", 6);
                file.Close();
                return "appended";
            } catch (const InOutError& error) {
                // Only EACCES counts as the expected refusal. Any other error returns its own
                // text, which matches neither verdict and so appears in the failure.
                return error.SystemError() == EACCES ? "refused" : error.what();
            }
        });
        ::chmod(folder.Path().c_str(), 0755);
        EXPECT_EQ(said.Text, c.Followed ? "appended" : "refused") << "a link of " << c.Owner;
        EXPECT_EQ(ReadFile(folder.File("victim")), c.Followed ? "kept\nadded\n" : "kept\n") << "a link of " << c.Owner;
    }
}

// A transcript named where another user planted a file or a FIFO for it, in a
// sticky folder that others (or the group) may write, is refused as the
// kernel's fs.protected_regular=2 and fs.protected_fifos=1 refuse it, also
// where those settings are off: the planter would read the transcript.
TEST(AppendFile, WritesIntoAnotherUsersFileInAStickyFolderOnlyAsTheKernelsRuleAllows)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting another user's file and appending as nobody need root";
    using test_support::Nobody;
    constexpr uid_t Planter = 4242;
    // The two group-writable rows with a planter differ on purpose: protected_regular=2 covers
    // files in such folders, while protected_fifos=1 covers FIFOs only where the sticky folder is
    // writable by everyone. So with mode 01770 the file is refused and the FIFO is written.
    const struct {
        const char* Scene;
        mode_t FolderMode;
        uid_t Owner;
        bool Fifo;
        bool Written;
    } cases[] = {
        {"another user's file in a sticky folder", 01777, Planter, false, false},
        {"another user's file in a group-writable sticky folder", 01770, Planter, false, false},
        {"another user's FIFO in a sticky folder", 01777, Planter, true, false},
        {"another user's FIFO in a group-writable sticky folder", 01770, Planter, true, true},
        {"the writer's file in a sticky folder", 01777, Nobody, false, true},
        {"the folder owner's file in a sticky folder", 01777, 0, false, true},
        {"another user's file in a folder without the sticky bit", 0777, Planter, false, true},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string name = folder.File("transcript");
        int reader = -1;
        if (c.Fifo) {
            ::mkfifo(name.c_str(), 0666);
            // O_NONBLOCK lets the reading end open before there is a writer. With a reader
            // present, a refusal cannot be put down to nobody listening.
            reader = ::open(name.c_str(), O_RDONLY | O_NONBLOCK);
        } else {
            // The mode is then set to 0666 explicitly, as the umask may have cut it, so that the
            // permission bits never cause the refusal. The folder gets nobody's group, which is
            // what lets the child into a 01770 folder.
            WriteFile(name, "kept\n");
        }
        ::chmod(name.c_str(), 0666);
        ::chown(name.c_str(), c.Owner, c.Owner);
        ::chown(folder.Path().c_str(), 0, Nobody);
        ::chmod(folder.Path().c_str(), c.FolderMode);
        const test_support::ChildSaid said = test_support::InForkedChild([&]() -> std::string {
            if (!test_support::BecomeNobody())
                return "could not drop to nobody";
            try {
                AppendFile file(name);
                file.BlockWrite("added\n", 6);
                file.Close();
                return "appended";
            } catch (const InOutError& error) {
                return error.SystemError() == EACCES ? "refused" : error.what();
            }
        });
        EXPECT_EQ(said.Text, c.Written ? "appended" : "refused") << c.Scene;
        if (c.Fifo) {
            char bytes[16];
            // The child has ended by now, so an unwritten FIFO reads as end of file, 0 bytes. The
            // clamp to 0 also keeps a failed read, -1, from becoming a huge length.
            const ssize_t got = ::read(reader, bytes, sizeof bytes);
            EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), c.Written ? "added\n" : "")
                << c.Scene;
            ::close(reader);
        } else {
            EXPECT_EQ(ReadFile(name), c.Written ? "kept\nadded\n" : "kept\n") << c.Scene;
        }
    }
}

} // namespace
