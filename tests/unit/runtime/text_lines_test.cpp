#include "runtime/block_input.h"
#include "runtime/text_lines.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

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

} // namespace
