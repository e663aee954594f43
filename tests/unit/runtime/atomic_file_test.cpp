#include "runtime/atomic_file.h"
#include "runtime/errors.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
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
        EXPECT_EQ(std::string(error.what()).rfind("Cannot create file \"" + name + "\". ", 0), 0u) << error.what();
    }
}

TEST(AtomicFile, InjectedFaultsBreakTheSave)
{
    TempFolder folder;
    const std::string name = folder.File("map");
    WriteFile(name, "old");
    runtime::InjectWriteFaults({.FailCreate = true});
    EXPECT_THROW(AtomicFile file(name), runtime::InOutError);
    runtime::InjectWriteFaults({.ShortTransfer = 1});
    {
        AtomicFile file(name);
        EXPECT_EQ(file.BlockWrite("abcd", 4), 4u);
        EXPECT_EQ(file.BlockWrite("abcd", 4), 2u);
    }
    runtime::InjectWriteFaults({.FailingTransfer = 0});
    {
        AtomicFile file(name);
        EXPECT_THROW(file.BlockWrite("abcd", 4), runtime::InOutError);
    }
    runtime::InjectWriteFaults({.FailCommit = true});
    {
        AtomicFile file(name);
        file.BlockWrite("abcd", 4);
        EXPECT_THROW(file.Commit(), runtime::InOutError);
    }
    runtime::ClearWriteFaults();
    EXPECT_EQ(ReadFile(name), "old");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"map"});
}

} // namespace
