#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace {

TEST(ErrorTexts, ListIndex)
{
    EXPECT_STREQ(runtime::ListIndexError(0).what(), "List index out of bounds (0)");
    EXPECT_STREQ(runtime::ListIndexError(-1).what(), "List index out of bounds (-1)");
}

TEST(ErrorTexts, Convert)
{
    EXPECT_STREQ(runtime::ConvertError("abc").what(), "'abc' is not a valid integer value");
}

TEST(ErrorTexts, TextFileOpenNamesTheFile)
{
    const std::string named = "Cannot open file \"" + runtime::FullPath("Controls.txt") + "\". ";
    EXPECT_EQ(std::string(runtime::InOutError::TextFileOpen("Controls.txt", ENOENT).what()), named + "File not found");
    EXPECT_EQ(std::string(runtime::InOutError::TextFileOpen("Controls.txt", EACCES).what()), named + runtime::SystemReason(EACCES));
}

TEST(ErrorTexts, FileErrorsNameTheFullPath)
{
    const std::string full = (std::filesystem::current_path() / "x.map").lexically_normal().string();
    EXPECT_EQ(std::string(runtime::InOutError::CannotOpen("x.map", ENOENT).what()),
              "Cannot open file \"" + full + "\". " + runtime::SystemReason(ENOENT));
    EXPECT_EQ(std::string(runtime::InOutError::CannotCreate("x.map", "Why").what()), "Cannot create file \"" + full + "\". Why");
    EXPECT_EQ(std::string(runtime::InOutError::CannotRead("x.map", "Why").what()), "Cannot read from file \"" + full + "\". Why");
    EXPECT_EQ(std::string(runtime::InOutError::CannotWrite("x.map", "Why").what()), "Cannot write to file \"" + full + "\". Why");
}

TEST(ErrorTexts, ErrorsShareTheBase)
{
    const runtime::Error& error = runtime::ListIndexError(3);
    EXPECT_STREQ(error.what(), "List index out of bounds (3)");
}

} // namespace
