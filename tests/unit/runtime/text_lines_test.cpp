#include "runtime/block_input.h"
#include "runtime/text_lines.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct LinesCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Lines; // followed by empty lines past the end
};

class LineReaderTable : public testing::TestWithParam<LinesCase> {};

TEST_P(LineReaderTable, ReadsLines)
{
    const LinesCase& c = GetParam();
    runtime::MemoryInput input(c.Bytes);
    runtime::LineReader reader(input);
    for (const std::string& line : c.Lines)
        EXPECT_EQ(reader.ReadLine(), line);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(reader.ReadLine(), "") << "past the end";
}

INSTANTIATE_TEST_SUITE_P(Table, LineReaderTable,
    testing::Values(
        LinesCase{"LfOnly", "HELP\nQUIT\n", {"HELP", "QUIT"}},
        LinesCase{"CrLf", "HELP\r\nQUIT\r\n", {"HELP", "QUIT"}},
        LinesCase{"LoneCrDropped", "NO\rRTH\n", {"NORTH"}},
        LinesCase{"TrailingCrDropped", "EAST\r\r\nWEST\n", {"EAST", "WEST"}},
        LinesCase{"ControlZEndsLine", std::string("GO\x1A" "junk\nLOOK\n"), {"GO", "LOOK"}},
        LinesCase{"ControlZAtEnd", std::string("GO\x1A"), {"GO"}},
        LinesCase{"LastLineWithoutBreak", "ONE\r\nTWO", {"ONE", "TWO"}},
        LinesCase{"EmptyLines", "\n\r\n\nX\n", {"", "", "", "X"}},
        LinesCase{"EmptyFile", "", {}},
        LinesCase{"HighBytesKept", "\x8A\x9A\xE8\n", {"\x8A\x9A\xE8"}}),
    test_support::CaseName());

// A line of the given bytes repeated without end (a sparse file of any size reads
// as one), counting what the reader took; it ends only after far more than any
// bounded scan needs.
class EndlessLine final : public runtime::BlockInput {
public:
    EndlessLine(std::string start, char filler) : start_(std::move(start)), filler_(filler) {}
    std::size_t BlockRead(void* buffer, std::size_t count) override
    {
        count = std::min<std::size_t>(count, End - taken_);
        auto* bytes = static_cast<char*>(buffer);
        for (std::size_t i = 0; i < count; ++i, ++taken_)
            bytes[i] = taken_ < start_.size() ? start_[taken_] : filler_;
        return count;
    }
    std::optional<std::uint64_t> BytesLeft() const override { return std::nullopt; }
    std::size_t Taken() const { return taken_; }

    static constexpr std::size_t End = 1 << 24;

private:
    std::string start_;
    char filler_;
    std::size_t taken_ = 0;
};

struct BoundCase {
    const char* Name;
    std::string Start;   // what the line begins with
    char Filler;         // and then without end
    std::string Kept;    // the content the line holds when the limit is reached
};

class LineLimit : public testing::TestWithParam<BoundCase> {};

// Whatever the bytes (content, lone CRs, the rest after a Ctrl-Z), a line is
// given up once the bytes before its line break pass the limit.
TEST_P(LineLimit, NoLineIsScannedPastTheLimit)
{
    constexpr std::size_t Limit = 64;
    const BoundCase& c = GetParam();
    EndlessLine input(c.Start, c.Filler);
    runtime::LineReader reader(input, Limit);
    std::string line;
    try {
        reader.ReadLine(line);
        FAIL() << "an endless line was read to its end";
    } catch (const runtime::LineTooLong& error) {
        EXPECT_EQ(error.Limit(), Limit);
        EXPECT_EQ(error.Kept(), c.Kept.size());
    }
    EXPECT_EQ(line, c.Kept);
    EXPECT_LE(input.Taken(), Limit + 2) << "a CR LF may close the longest line";
}

INSTANTIATE_TEST_SUITE_P(Table, LineLimit,
    testing::Values(
        BoundCase{"Content", "", 'Q', std::string(64, 'Q')},
        BoundCase{"AfterControlZ", "GO\x1A", 'x', "GO"},
        BoundCase{"ControlZAfterControlZ", "GO\x1A", '\x1A', "GO"},
        BoundCase{"LoneCarriageReturns", "GO", '\r', "GO"}),
    test_support::CaseName());

// The limit is the content's: a line of exactly the limit ends normally, with
// LF or CR LF, also when a Ctrl-Z cut it short, and the next line is read.
TEST(LineLimit, LineOfExactlyTheLimitIsRead)
{
    constexpr std::size_t Limit = 8;
    const std::string full(Limit, 'K');
    for (const std::string& bytes : {full + "\nNEXT\n", full + "\r\nNEXT\r\n", "GO\x1A" + std::string(Limit - 3, 'x') + "\r\nNEXT"}) {
        runtime::MemoryInput input(bytes);
        runtime::LineReader reader(input, Limit);
        EXPECT_EQ(reader.ReadLine(), bytes.starts_with("GO") ? "GO" : full) << bytes;
        EXPECT_EQ(reader.ReadLine(), "NEXT") << bytes;
    }
}

} // namespace
