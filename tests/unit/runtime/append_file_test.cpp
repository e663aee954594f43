#include "runtime/append_file.h"
#include "runtime/errors.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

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
        AppendFile file(name);
        EXPECT_EQ(file.BlockWrite("one\n", 4), 4u);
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
            EXPECT_TRUE(std::string(error.what()).starts_with("Cannot open file \"" + runtime::FullPath(name) + "\". "))
                << error.what();
        }
    }
}

TEST(AppendFile, FailedWriteSaysWhy)
{
    AppendFile full("/dev/full");
    try {
        full.BlockWrite("x", 1);
        ADD_FAILURE() << "a write to /dev/full succeeded";
    } catch (const InOutError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot write to file \"/dev/full\". No space left on device");
    }
}

} // namespace
