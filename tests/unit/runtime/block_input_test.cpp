/*
 * Holds the two inputs behind BlockInput, one over memory and one over a file, to the same
 * promises: a read returns how many bytes it got, fewer at the end and then 0, and BytesLeft falls
 * by that count. ExpectCountsOverTenBytes runs that sequence on either kind through the base
 * class. The larger tests compare with bytes from Pattern and keep their own position beside the
 * input's. The rest cover the names in error messages, pipes and paths that are not regular files.
 */
#include "runtime/block_input.h"
#include "runtime/errors.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using runtime::FileInput;
using runtime::MemoryInput;
using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

// The i / 251 term keeps the bytes from repeating every 256: byte 256 is 1792 + 1, so 1, where i *
// 7 alone would give 0 again as at byte 0. Data shifted by 256 bytes therefore shows.
std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// An input over "0123456789": four bytes, then a read of past (more than the six
// left) that gets only those six, then nothing; BytesLeft following along.
void ExpectCountsOverTenBytes(runtime::BlockInput& input, std::size_t past)
{
    char buffer[16] = {};
    EXPECT_EQ(input.BytesLeft(), 10u);
    EXPECT_EQ(input.BlockRead(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(input.BytesLeft(), 6u);
    // Each read writes from the start of the buffer, so past must not exceed its 16 bytes.
    EXPECT_EQ(input.BlockRead(buffer, past), 6u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(input.BlockRead(buffer, 1), 0u);
    EXPECT_EQ(input.BytesLeft(), 0u);
}

TEST(MemoryInput, ReportsCountsAndBytesLeft)
{
    MemoryInput input("0123456789");
    ExpectCountsOverTenBytes(input, 10);
    char buffer[1];
    EXPECT_EQ(input.BlockRead(buffer, 0), 0u);
}

TEST(FileInput, MissingFileThrowsNamingTheFullPath)
{
    TempFolder folder;
    const std::string name = folder.File("missing.map");
    try {
        FileInput input(name);
        FAIL() << "opened a missing file";
    } catch (const runtime::InOutError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + name + "\". " + runtime::SystemReason(ENOENT));
    }
}

TEST(FileInput, RelativeMissingFileIsNamedInFull)
{
    TempFolder folder;
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    std::string message;
    try {
        FileInput input("nothing-here");
    } catch (const runtime::InOutError& error) {
        message = error.what();
    }
    // The working folder belongs to the whole process, so it is restored before any check; the
    // message was kept for that.
    std::filesystem::current_path(saved);
    // canonical needs an existing path, so it resolves the folder and the missing name is added
    // after. The temporary folder may itself be reached through a symbolic link.
    const std::string full = (std::filesystem::canonical(folder.Path()) / "nothing-here").string();
    EXPECT_NE(message.find(full), std::string::npos) << message;
}

TEST(FileInput, BlockReadsReportCounts)
{
    TempFolder folder;
    const std::string name = folder.File("ten");
    WriteFile(name, "0123456789");
    FileInput input(name);
    EXPECT_EQ(input.FileName(), name);
    ExpectCountsOverTenBytes(input, 8);
    // After Close a read throws instead of returning 0, so a closed input cannot be taken for one
    // at its end.
    input.Close();
    char buffer[1];
    EXPECT_THROW(input.BlockRead(buffer, 1), runtime::InOutError);
}

TEST(FileInput, EmptyFileReadsNothing)
{
    TempFolder folder;
    const std::string name = folder.File("empty");
    WriteFile(name, "");
    FileInput input(name);
    char byte = 0;
    EXPECT_EQ(input.BlockRead(&byte, 1), 0u);
    EXPECT_EQ(input.BytesLeft(), 0u);
}

// Reads larger than the 64 KiB buffer, alone and after a small read that left
// part of the buffer filled.
TEST(FileInput, ReadsLargerThanTheBuffer)
{
    TempFolder folder;
    const std::string name = folder.File("large");
    const std::string bytes = Pattern(1'000'003);
    WriteFile(name, bytes);
    // 0 means no first read. 65535 stops one byte short of the buffer size, 65536 meets it and
    // 70000 goes past it.
    for (std::size_t first : {0u, 1u, 3u, 65535u, 65536u, 70000u}) {
        FileInput input(name);
        std::string got(bytes.size() + 10, '\0');
        std::size_t at = 0;
        if (first > 0) {
            ASSERT_EQ(input.BlockRead(got.data(), first), first);
            at = first;
        }
        for (std::size_t piece : {200'000u, 7u, 65536u, 300'000u, 1'000'000u}) {
            // want is capped by the room in got, expected by the file. With first 0 the last piece
            // starts at 565,543, so it asks for 434,470 bytes and gets 434,460: the 10 spare bytes
            // make it run past the end.
            std::size_t want = std::min(piece, bytes.size() + 10 - at);
            std::size_t expected = std::min(want, bytes.size() - at);
            ASSERT_EQ(input.BlockRead(got.data() + at, want), expected) << "first " << first << " piece " << piece;
            at += expected;
            EXPECT_EQ(input.BytesLeft(), bytes.size() - at);
        }
        ASSERT_EQ(at, bytes.size());
        got.resize(at);
        EXPECT_EQ(got, bytes) << "first " << first;
    }
}

// Transfers handed over in place give the bytes, counts and BytesLeft that
// BlockRead gives: from the buffer where it holds them whole, through scratch
// where one straddles its end, runs past it or finds it empty.
TEST(FileInput, InPlaceTransfersGiveWhatBlockReadGives)
{
    TempFolder folder;
    const std::string bytes = Pattern(300'007);
    const std::string name = folder.Write("large", bytes);
    FileInput input(name);
    std::string scratch(100'000, '\0');
    // One round of pieces moves 152,035 bytes, so the file ends in the second round, where the
    // piece of 12,345 gets just 8,395. The 0 makes no progress, but the others do, so the loop
    // ends.
    const std::vector<std::size_t> pieces = {0, 1, 7, 4'000, 65'536, 70'000, 33, 12'345, 36, 77};
    std::size_t at = 0;
    bool inPlace = false;
    for (std::size_t i = 0; at < bytes.size(); ++i) {
        const std::size_t piece = pieces[i % pieces.size()];
        const std::string_view moved = input.BlockReadInPlace(piece, scratch.data());
        ASSERT_EQ(moved.size(), std::min(piece, bytes.size() - at));
        ASSERT_EQ(moved, std::string_view(bytes).substr(at, moved.size())) << "at " << at << " piece " << piece;
        // A view that does not point at scratch was served without a copy into it. One such
        // transfer is enough, since those that straddle the buffer's end go through scratch.
        inPlace = inPlace || (moved.size() > 0 && moved.data() != scratch.data());
        at += moved.size();
        ASSERT_EQ(input.BytesLeft(), bytes.size() - at);
    }
    EXPECT_TRUE(inPlace) << "every transfer was copied";
    EXPECT_EQ(input.BlockReadInPlace(10, scratch.data()).size(), 0u);
    EXPECT_EQ(input.BlockReadInPlace(100'000, scratch.data()).size(), 0u);
}

TEST(MemoryInput, InPlaceTransfersAreTheBytesThemselves)
{
    const std::string bytes = "0123456789";
    MemoryInput input(bytes);
    char scratch[16];
    const std::string_view first = input.BlockReadInPlace(4, scratch);
    // The view points into the caller's string, so that string must outlive the input and the
    // views taken from it.
    EXPECT_EQ(first.data(), bytes.data());
    EXPECT_EQ(first, "0123");
    EXPECT_EQ(input.BlockReadInPlace(16, scratch), "456789");
    EXPECT_EQ(input.BytesLeft(), 0u);
}

TEST(FileInput, BytesLeftUnknownForAPipe)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], "abc", 3), 3);
    ::close(fds[1]);
    FileInput input(fds[0], "standard input");
    EXPECT_FALSE(input.BytesLeft().has_value());
    char buffer[8];
    // The write end is already closed, so asking for 8 bytes gives the 3 written instead of
    // waiting for more.
    EXPECT_EQ(input.BlockRead(buffer, 8), 3u);
    ::close(fds[0]);
}

} // namespace

namespace {

// Every reader opens through FileInput: only a regular file is read. A FIFO is
// refused at once, without waiting for a writer; a folder cannot be opened.
TEST(FileInput, RefusesWhatIsNoRegularFile)
{
    TempFolder folder;
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string sub = folder.File("folder");
    std::filesystem::create_directory(sub);
    struct Case {
        std::string Name;
        std::string Message;
    };
    const std::vector<Case> cases = {
        {fifo, "\"" + fifo + "\" is not a regular file"},
        {"/dev/null", "\"/dev/null\" is not a regular file"},
        {sub, "Cannot open file \"" + sub + "\". " + runtime::SystemReason(EISDIR)},
    };
    for (const Case& c : cases) {
        try {
            FileInput input(c.Name);
            // ADD_FAILURE lets the loop go on to the other cases, where FAIL would leave the test
            // at once.
            ADD_FAILURE() << c.Name << " was opened";
        } catch (const runtime::InOutError& error) {
            EXPECT_EQ(error.what(), c.Message);
        }
    }
}

TEST(FileInput, RegularFileReadsWithBlockingTransfers)
{
    TempFolder folder;
    const std::string name = folder.Write("map", "abc");
    FileInput input(name);
    char bytes[4] = {};
    EXPECT_EQ(input.BlockRead(bytes, 4), 3u);
    EXPECT_EQ(std::string(bytes, 3), "abc");
    EXPECT_EQ(input.BytesLeft(), 0u);
}

} // namespace
