// The terminal player's lines broken at word boundaries to the terminal's width,
// the width asked again for each piece.
#include "game/tty/word_wrap.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::tty {
namespace {

// Feeds pieces of text to a WordWrap and compares what it returns with the expected lines. A
// wrapper takes the name of a character set and a callback for the width, and keeps its column
// between calls, so the order of the pieces matters. The table cases hold the width still, while
// the later tests change it between calls, reset the column or use another character set.
struct WrapCase {
    const char* Name;
    // Zero means the width is not known.
    int Columns;
    std::vector<std::string> Pieces; // written one after another
    std::string Shown;
};

class WrappedLines : public testing::TestWithParam<WrapCase> {};

TEST_P(WrappedLines, BreakBetweenWordsOnly)
{
    // One wrapper serves all pieces of a case, because the column reached by one piece decides
    // where the next one breaks.
    WordWrap wrap("UTF-8", [&] { return GetParam().Columns; });
    std::string shown;
    for (const std::string& piece : GetParam().Pieces)
        shown += wrap.Wrapped(piece);
    EXPECT_EQ(shown, GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(Lines, WrappedLines,
    testing::Values(
        WrapCase{"AtTheLastBlankThatFits", 40,
            {"You stand in a ruined gatehouse. Rain drips through the broken portcullis.\n"},
            "You stand in a ruined gatehouse. Rain\ndrips through the broken portcullis.\n"},
        WrapCase{"LinesThatFitStayAsTheyAre", 40, {"Hall\nAvailable exits: EAST\n\n"}, "Hall\nAvailable exits: EAST\n\n"},
        WrapCase{"ExactlyTheWidth", 10, {"0123456789\n0123 56789\n"}, "0123456789\n0123 56789\n"},
        WrapCase{"BlanksBeforeABreakAreLeftOut", 10, {"aaaa  bbb cccc\n"}, "aaaa  bbb\ncccc\n"},
        WrapCase{"AWordWiderThanTheLineIsWhole", 8, {"a verylongword b\n"}, "a\nverylongword\nb\n"},
        WrapCase{"LettersBeyondAsciiAreOneColumn", 10, {"\xC4\x8D" "a\xC5\xA1" "a \xC5\xBE" "aba \xC4\x87up\n"},
            "\xC4\x8D" "a\xC5\xA1" "a \xC5\xBE" "aba\n\xC4\x87up\n"},
        WrapCase{"WideCharactersAreTwoColumns", 6, {"\xE4\xB8\xAD\xE4\xB8\xAD \xE4\xB8\xAD\xE4\xB8\xAD\n"},
            "\xE4\xB8\xAD\xE4\xB8\xAD\n\xE4\xB8\xAD\xE4\xB8\xAD\n"},
        // A prompt shown before input goes on where the line stood.
        WrapCase{"APieceGoesOnWhereTheLastEnded", 12, {"Waiting: ", "one two three\n"}, "Waiting: one\ntwo three\n"},
        WrapCase{"UnknownWidthBreaksNothing", 0, {"You stand in a ruined gatehouse.\n"}, "You stand in a ruined gatehouse.\n"}),
    test_support::CaseName());

TEST(WrappedLines, FollowTheWidthAsItChanges)
{
    int columns = 10;
    WordWrap wrap("UTF-8", [&] { return columns; });
    EXPECT_EQ(wrap.Wrapped("aaaa bbbb cccc\n"), "aaaa bbbb\ncccc\n");
    // The callback holds columns by reference, so the same wrapper sees the new width; the 14
    // columns of the line now fit.
    columns = 20;
    EXPECT_EQ(wrap.Wrapped("aaaa bbbb cccc\n"), "aaaa bbbb cccc\n");
}

TEST(WrappedLines, ALineTypedOnTheTerminalEndedTheLine)
{
    WordWrap wrap("UTF-8", [] { return 12; });
    EXPECT_EQ(wrap.Wrapped("Waiting: "), "Waiting: ");
    // "Waiting: " left the column at 9, where only "one" would still fit in 12. From column 0 "one
    // two" fits, and "three" would end at 13.
    wrap.AtLineStart();
    EXPECT_EQ(wrap.Wrapped("one two three\n"), "one two\nthree\n");
}

TEST(WrappedLines, TextInTheLocalesCharacterSet)
{
    // In this set each letter is one byte. The first two words take 9 of the 10 columns, so the
    // third goes to the next line.
    WordWrap wrap("ISO-8859-2", [] { return 10; });
    EXPECT_EQ(wrap.Wrapped("\xE8\x61\xB9\x61 \xBE\x61\x62\x61 \xE6up\n"), "\xE8\x61\xB9\x61 \xBE\x61\x62\x61\n\xE6up\n");
}

} // namespace
} // namespace game::tty
