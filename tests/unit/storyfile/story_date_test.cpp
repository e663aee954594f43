/*
 * Checks how a story's serial number is derived: StoryTime settles on one moment, and SerialNumber
 * turns it into six digits of year, month and day. The table walks the order of preference:
 * SOURCE_DATE_EPOCH, then the map's time, then the time passed in as now. A separate test feeds
 * StoryTime texts that must throw, with the variable's name in the message.
 */
#include "storyfile/story_date.h"

#include "runtime/errors.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace storyfile::fixtures {

using test_support::PrintTo;

constexpr std::time_t SecondOf2025 = 1735776000; // 2 January 2025, 00:00 UTC
// Forty days on, 11 February, so now and the map's day give different serials.
constexpr std::time_t Later = SecondOf2025 + 86400 * 40;

struct DateCase {
    const char* Name;
    const char* SourceDateEpoch;
    std::optional<std::time_t> MapChanged;
    const char* Serial;
};

class StoryDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(StoryDateTest, SerialComesFromTheEpochTheMapOrNow)
{
    const DateCase& row = GetParam();
    EXPECT_EQ(SerialNumber(StoryTime(row.SourceDateEpoch, row.MapChanged, Later)), row.Serial);
}

INSTANTIATE_TEST_SUITE_P(Sources, StoryDateTest, testing::Values(
    DateCase{"TheMapFilesDay", nullptr, SecondOf2025, "250102"},
    DateCase{"NowWithoutAFile", nullptr, std::nullopt, "250211"},
    DateCase{"SourceDateEpochWins", "0", SecondOf2025, "700101"},
    DateCase{"SourceDateEpochLastSecondOfADay", "1735775999", std::nullopt, "250101"}),
    test_support::CaseName());

TEST(StoryDateTest, SourceDateEpochThatIsNoNumberOfSecondsIsRefused)
{
    // An empty text is refused, while a null pointer means not set; the last number overflows 64
    // bits.
    for (const char* epoch : {"", "abc", "12x", "-5", " 12", "99999999999999999999999"}) {
        try {
            StoryTime(epoch, SecondOf2025, Later);
            ADD_FAILURE() << "accepted \"" << epoch << "\"";
        } catch (const runtime::Error& error) {
            EXPECT_NE(std::string(error.what()).find("SOURCE_DATE_EPOCH"), std::string::npos) << error.what();
        }
    }
}

} // namespace storyfile::fixtures
