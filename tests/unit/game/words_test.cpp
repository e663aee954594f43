// Splitting command lines into words and joining words for replies.
#include "game/core/words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

struct SplitCase {
    std::string Line;
    WordList Words;
};

class Splitting : public testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, GivesTheWords)
{
    EXPECT_EQ(SplitWords(GetParam().Line), GetParam().Words);
}

// A quote opens a quoted word only where a word starts, so A"B" keeps both of its quotes. Inside
// quotes a doubled quote stands for one: "A""B is the single word A"B, while "A"B ends its word at
// the second quote and starts B without a space. The end of the line closes an open quote. Lines
// with a zero byte pass their length, as a plain literal would stop there.
INSTANTIATE_TEST_SUITE_P(
    Lines, Splitting,
    testing::Values(
        SplitCase{"", {}},
        SplitCase{" \t\r\n\x01 ", {}},
        SplitCase{"LOOK", {"LOOK"}},
        SplitCase{"  GO \t  NORTH  ", {"GO", "NORTH"}},
        SplitCase{"\"LOOK AROUND\"", {"LOOK AROUND"}},
        SplitCase{"\"\"", {""}},
        SplitCase{"GO \"\"", {"GO", ""}},
        SplitCase{"\"SAY \"\"HI\"\"\"", {"SAY \"HI\""}},
        SplitCase{"\"OPEN ENDED", {"OPEN ENDED"}},
        SplitCase{"\"A\"B", {"A", "B"}},
        SplitCase{"\"A\"\"B", {"A\"B"}},
        SplitCase{"A\"B\" C", {"A\"B\"", "C"}},
        SplitCase{"\"A\"\"", {"A\""}},
        SplitCase{std::string("A\0B C", 5), {std::string("A\0B", 3), "C"}},
        SplitCase{std::string(1, '\0'), {std::string(1, '\0')}},
        SplitCase{"\xC8\xC6 \xFF", {"\xC8\xC6", "\xFF"}}));

struct JoinCase {
    WordList Words;
    std::string Joined;
};

class Joining : public testing::TestWithParam<JoinCase> {};

TEST_P(Joining, WritesTheWords)
{
    EXPECT_EQ(JoinWords(GetParam().Words), GetParam().Joined);
}

// A lone empty word is written as a pair of quotes, but among others it leaves only its separating
// space: GO and an empty word give GO with a space after it.
INSTANTIATE_TEST_SUITE_P(
    Words, Joining,
    testing::Values(
        JoinCase{{}, ""},
        JoinCase{{"FOO", "BAR"}, "FOO BAR"},
        JoinCase{{""}, "\"\""},
        JoinCase{{"GO", ""}, "GO "},
        JoinCase{{"", "A"}, " A"},
        JoinCase{{"A B"}, "\"A B\""},
        JoinCase{{"A\tB"}, "\"A\tB\""},
        JoinCase{{"SAY \"HI\""}, "\"SAY \"\"HI\"\"\""},
        JoinCase{{"A\"B"}, "\"A\"\"B\""},
        JoinCase{{std::string("A\0B", 3)}, std::string("A\0B", 3)}));

// Joined words split back into the same words, except empty ones among others.
TEST(Joining, SplitsBackIntoTheSameWords)
{
    // Splitting treats byte 1 as a separator, so X\x01Y comes back as one word only if joining
    // quotes it.
    for (const WordList& words : std::vector<WordList>{{"A B", "C\"D", "E"}, {""}, {"\"\"", " "}, {"X\x01Y"}})
        EXPECT_EQ(SplitWords(JoinWords(words)), words);
}

} // namespace
} // namespace game
