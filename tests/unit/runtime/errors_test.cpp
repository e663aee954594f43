/*
 * Pins the exact texts of the runtime's errors and the cutting of long input quoted in them. The
 * InOutError makers build a message from the file's full path and a reason, and Reason and
 * SystemError give the cause back without the path. Excerpt shortens a text from its start and
 * ExcerptFrom around a position; long file names inside an error are cut with the same ellipsis.
 * Nothing here opens a file.
 */
#include "runtime/errors.h"
#include "runtime/excerpt.h"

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
    // ENOENT has fixed wording in TextFileOpen, while EACCES gets the system's text; CannotOpen
    // uses the system's text for ENOENT too.
    EXPECT_EQ(std::string(runtime::InOutError::TextFileOpen("Controls.txt", ENOENT).what()), named + "File not found");
    EXPECT_EQ(std::string(runtime::InOutError::TextFileOpen("Controls.txt", EACCES).what()), named + runtime::SystemReason(EACCES));
}

TEST(ErrorTexts, FileErrorsNameTheFullPath)
{
    // x.map need not exist: the path is built from the working folder by text alone.
    const std::string full = (std::filesystem::current_path() / "x.map").lexically_normal().string();
    EXPECT_EQ(std::string(runtime::InOutError::CannotOpen("x.map", ENOENT).what()),
              "Cannot open file \"" + full + "\". " + runtime::SystemReason(ENOENT));
    EXPECT_EQ(std::string(runtime::InOutError::CannotCreate("x.map", "Why").what()), "Cannot create file \"" + full + "\". Why");
    EXPECT_EQ(std::string(runtime::InOutError::CannotRead("x.map", "Why").what()), "Cannot read from file \"" + full + "\". Why");
    EXPECT_EQ(std::string(runtime::InOutError::CannotWrite("x.map", "Why").what()), "Cannot write to file \"" + full + "\". Why");
}

// The reason is what the message says after naming the file, and the errno
// behind it travels beside it; errors that name no file are their own reason.
TEST(ErrorTexts, ReasonWithoutTheFile)
{
    const runtime::InOutError open = runtime::InOutError::CannotOpen("x.map", EACCES);
    EXPECT_EQ(open.Reason(), runtime::SystemReason(EACCES));
    EXPECT_EQ(open.SystemError(), EACCES);
    EXPECT_EQ(runtime::InOutError::CannotCreate("x.map", "Why").Reason(), "Why");
    EXPECT_EQ(runtime::InOutError::CannotRead("x.map", "Why").Reason(), "Why");
    EXPECT_EQ(runtime::InOutError::CannotWrite("x.map", "Why").Reason(), "Why");
    const runtime::InOutError notFile = runtime::InOutError::NotRegularFile("x.map");
    // This message begins with the file's name and has no reason after it, so Reason gives all of
    // it.
    EXPECT_EQ(notFile.Reason(), notFile.what());
    const runtime::InOutError missing = runtime::InOutError::TextFileOpen("Controls.txt", ENOENT);
    EXPECT_EQ(missing.Reason(), "File not found");
    EXPECT_EQ(missing.SystemError(), ENOENT);
    EXPECT_EQ(runtime::InOutError("A line is too long").Reason(), "A line is too long");
}

// An input is repeated whole up to the limit, and cut after it with an
// ellipsis, never inside a UTF-8 character.
TEST(ErrorTexts, ExcerptOfAnInput)
{
    const std::string ellipsis = "\xE2\x80\xA6";
    // Limit counts characters, not bytes: three two-byte characters and an x cut at 3 keep six
    // bytes. Ten stray continuation bytes count as one character each, so three stay. The ellipsis
    // comes on top of the limit.
    const struct {
        std::string Text;
        std::size_t Limit;
        std::string Excerpt;
    } cases[] = {
        {"", 3, ""},
        {"abc", 3, "abc"},
        {"abcd", 3, "abc" + ellipsis},
        {"\xC4\x8D\xC5\xA1\xC4\x91x", 3, "\xC4\x8D\xC5\xA1\xC4\x91" + ellipsis},
        {"\xC4\x8D\xC5\xA1\xC4\x91", 3, "\xC4\x8D\xC5\xA1\xC4\x91"},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 1, "\xF0\x9F\x98\x80" + ellipsis},
        {std::string(10, '\x80'), 3, "\x80\x80\x80" + ellipsis},
        {std::string(1'000'000, '9'), runtime::ExcerptCharacters, std::string(runtime::ExcerptCharacters, '9') + ellipsis},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runtime::Excerpt(c.Text, c.Limit), c.Excerpt) << c.Text.substr(0, 20);
}

// A quote from where two texts part starts a few characters before it, with an
// ellipsis for what it leaves out at either end, never inside a UTF-8 character.
TEST(ErrorTexts, ExcerptFromWhereTextsPart)
{
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string digits = "0123456789";
    const std::string forty = digits + digits + digits + digits;
    // A difference at 29 of 41 characters is quoted from the start, forty characters long; one at
    // 40 starts ten characters back, at 30. In the ten-million case ten before, the b and 29 after
    // again make forty. A position past the end, 1,000 of 100, is taken as the end and gives the
    // last ten.
    const struct {
        std::string Text;
        // A byte offset, which may fall inside a character: 38 is the second byte of the last one,
        // and the ten characters before it are nine a's and a two-byte one.
        std::size_t Position;
        std::string Excerpt;
    } cases[] = {
        {"", 0, ""},
        {"Available exits: NORTH, EAST", 22, "Available exits: NORTH, EAST"},
        {forty + "x", 29, forty + ellipsis},
        {forty + "x", 40, ellipsis + "0123456789x"},
        {std::string(29, 'a') + "\xC4\x8D\xC4\x8D" + digits.substr(1) + "x", 42, ellipsis + "\xC4\x8D" + digits.substr(1) + "x"},
        {std::string(35, 'a') + "\xC4\x8D\xC5\xA1", 38, ellipsis + std::string(9, 'a') + "\xC4\x8D\xC5\xA1"},
        {std::string(10'000'000, 'a') + "b" + std::string(100, 'c'), 10'000'000,
         ellipsis + std::string(10, 'a') + "b" + std::string(29, 'c') + ellipsis},
        {std::string(100, 'a'), 1'000, ellipsis + std::string(10, 'a')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runtime::ExcerptFrom(c.Text, c.Position), c.Excerpt) << c.Text.substr(0, 20) << " at " << c.Position;
}

// A file's name is shown whole as long as it could name a file, and cut after.
TEST(ErrorTexts, FileNamesAreQuotedWholeUpToTheLongestPath)
{
    // The slash and the n's together make exactly the limit, the longest name shown uncut.
    const std::string fits = "/" + std::string(runtime::NameExcerptCharacters - 1, 'n');
    EXPECT_EQ(runtime::InOutError::CannotOpen(fits, ENAMETOOLONG).what(),
              "Cannot open file \"" + fits + "\". " + runtime::SystemReason(ENAMETOOLONG));
    // Far over the limit, this is cut back to fits, so the expected texts reuse that and add the
    // ellipsis inside the quotes.
    const std::string longer = fits + std::string(100'000, 'n');
    EXPECT_EQ(runtime::InOutError::CannotOpen(longer, ENAMETOOLONG).what(),
              "Cannot open file \"" + fits + "\xE2\x80\xA6\". " + runtime::SystemReason(ENAMETOOLONG));
    EXPECT_EQ(runtime::InOutError::NotRegularFile(longer).what(), "\"" + fits + "\xE2\x80\xA6\" is not a regular file");
}

TEST(ErrorTexts, ErrorsShareTheBase)
{
    // Binding to the base compiles only if ListIndexError derives from Error; the const reference
    // keeps the temporary alive to the end of the test.
    const runtime::Error& error = runtime::ListIndexError(3);
    EXPECT_STREQ(error.what(), "List index out of bounds (3)");
}

} // namespace
