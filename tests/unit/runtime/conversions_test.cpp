/*
 * Converts between decimal text and integers and checks the edges of both ranges. A table drives
 * StrToInt: each row holds either the expected number or nothing, which means that ConvertError
 * must quote the text. IntToStr is checked against fixed texts and then fed back into StrToInt.
 */
#include "runtime/conversions.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

struct Conversion {
    std::string Text;
    std::optional<std::int32_t> Value; // nothing: a ConvertError
};

class StrToIntTable : public testing::TestWithParam<Conversion> {};

TEST_P(StrToIntTable, ConvertsOrRejects)
{
    const Conversion& c = GetParam();
    if (c.Value) {
        EXPECT_EQ(runtime::StrToInt(c.Text), *c.Value);
        return;
    }
    try {
        runtime::StrToInt(c.Text);
        FAIL() << "'" << c.Text << "' was accepted";
    } catch (const runtime::ConvertError& error) {
        EXPECT_EQ(std::string(error.what()), "'" + c.Text + "' is not a valid integer value");
    }
}

// 8589934592 is 2 to the 33rd, whose low 32 bits are all zero: a conversion that merely cut it
// down would return 0 instead of rejecting it.
INSTANTIATE_TEST_SUITE_P(Table, StrToIntTable,
    testing::Values(Conversion{"0", 0}, Conversion{"-1", -1}, Conversion{"42", 42},
                    Conversion{"2147483647", 2147483647}, Conversion{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                    Conversion{"2147483648", {}}, Conversion{"-2147483649", {}}, Conversion{"8589934592", {}},
                    Conversion{"", {}}, Conversion{" 1", {}}, Conversion{"1 ", {}}, Conversion{"1a", {}},
                    Conversion{"-", {}}, Conversion{"+", {}}, Conversion{"+-1", {}}, Conversion{"0x10", {}}));

TEST(IntToStr, PlainDecimal)
{
    EXPECT_EQ(runtime::IntToStr(0), "0");
    EXPECT_EQ(runtime::IntToStr(-1), "-1");
    EXPECT_EQ(runtime::IntToStr(2147483647), "2147483647");
    // This is 2 to the 32nd plus 2, so a 32-bit conversion would print 2.
    EXPECT_EQ(runtime::IntToStr(4294967298LL), "4294967298");
    // The minimum has no positive counterpart in 64 bits, so it cannot be printed by negating it
    // first.
    EXPECT_EQ(runtime::IntToStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(runtime::IntToStr(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

TEST(IntToStr, RoundTripsThroughStrToInt)
{
    // The minimum is written as a subtraction because 2147483648 does not fit an int literal.
    for (std::int32_t v : {0, 1, -1, 7, -99, 2147483647, -2147483647 - 1})
        EXPECT_EQ(runtime::StrToInt(runtime::IntToStr(v)), v);
}

} // namespace
