// The terminal player's text edge: the game's Windows-1250 bytes to and from the
// locale's character set.
#include "game/tty/terminal_text.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace game::tty {
namespace {

struct Conversion {
    std::string Name;
    std::string Charset;
    std::vector<std::string> GameChunks; // as the printer hands them over
    std::string Shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Conversion. A failing case is then shown by its name.
void PrintTo(const Conversion& conversion, std::ostream* out)
{
    *out << conversion.Name;
}

// The pieces the text hands on, joined.
std::string Shown(TerminalText& text, std::string_view bytes)
{
    std::string shown;
    text.FromGame(bytes, [&](std::string_view piece) { shown += piece; });
    return shown;
}

class FromGameTest : public testing::TestWithParam<Conversion> {};

TEST_P(FromGameTest, ShowsTheTranscriptAsTerminalText)
{
    // One converter takes all the chunks, since a CR at the end of a chunk can be judged only by
    // the next byte: "Hall\r" and "\nDark" give one line feed, but "b\r" and "c" give "b?c".
    TerminalText text(GetParam().Charset);
    std::string shown;
    for (const std::string& chunk : GetParam().GameChunks)
        shown += Shown(text, chunk);
    EXPECT_EQ(shown, GetParam().Shown);
}

// Literals are split after a hex escape, as in "\xE8" "a", because the escape would otherwise take
// the following "a" as another digit. Tab passes through, while other control bytes and the
// undefined 0x81 become "?". A character the charset lacks may be spelled out, as "EUR" for 0x80.
INSTANTIATE_TEST_SUITE_P(Cases, FromGameTest, testing::Values(
    Conversion{"LettersOfTheCodePage", "UTF-8", {"\xE8" "a\x9A" "a \x8AJUG \x80"}, "čaša ŠJUG €"},
    Conversion{"LineBreaksBecomeLineFeeds", "UTF-8", {"Hall\r\n\r\nWaiting"}, "Hall\n\nWaiting"},
    Conversion{"LineBreakSplitBetweenChunks", "UTF-8", {"Hall\r", "\nDark"}, "Hall\nDark"},
    Conversion{"LoneCarriageReturnIsNoLineBreak", "UTF-8", {"a\rb\r", "c"}, "a?b?c"},
    Conversion{"ControlCharactersCannotDriveTheTerminal", "UTF-8", {"\x1B[2J\f\a\t\x7F\x81" "x"}, "?[2J??\t??x"},
    Conversion{"OtherCharsetsThroughIconv", "ISO-8859-2", {"\xE8" "a\x9A" "a\r\n"}, "\xE8" "a\xB9" "a\n"},
    Conversion{"CharactersTheCharsetLacks", "ISO-8859-2", {"\x80 \x84"}, "EUR ,,"},
    Conversion{"LongPlainRunsAmongTheRest", "UTF-8", {std::string(600, 'a') + "\r", "\n" + std::string(600, 'b') + "\xE8\x1B"},
               std::string(600, 'a') + "\n" + std::string(600, 'b') + "\xC4\x8D?"},
    Conversion{"LongPlainRunsThroughIconv", "ISO-8859-2", {std::string(600, 'a') + "\xE8\r\n"},
               std::string(600, 'a') + "\xE8\n"}),
    test_support::CaseName());

TEST(TerminalTextTest, TypedTextBecomesTheGamesBytes)
{
    struct Case {
        std::string Charset;
        std::string Typed;
        std::string Bytes;
    };
    for (const Case& c : {Case{"UTF-8", "go ŠJUG", "go \x8AJUG"}, Case{"UTF-8", "čaša €", "\xE8" "a\x9A" "a \x80"},
                          Case{"UTF-8", "漢 x", "? x"}, Case{"UTF-8", "bad \xC3 byte", "bad ? byte"},
                          Case{"ISO-8859-2", "\xA9JUG", "\x8AJUG"},
                          Case{"ANSI_X3.4-1968", "go ŠJUG", "go ?JUG"}, Case{"ANSI_X3.4-1968", "漢字 x", "?? x"},
                          Case{"ANSI_X3.4-1968", "bad \xC3 \xFF\xFE byte", "bad ? ?? byte"}}) {
        TerminalText text(c.Charset);
        EXPECT_EQ(text.ToGame(c.Typed), c.Bytes) << c.Charset << " " << c.Typed;
    }
}

TEST(TerminalTextTest, NewTranscriptMarkStartsALineOfItsOwn)
{
    // The same object is used throughout, because the mark depends on what was shown before it. It
    // starts with a line feed only when the shown text stopped in mid-line, as after the prompt.
    TerminalText text("UTF-8");
    EXPECT_EQ(text.NewTranscriptMark(), "-- New game --\n");
    EXPECT_EQ(Shown(text, "Waiting for command: "), "Waiting for command: ");
    EXPECT_EQ(text.NewTranscriptMark(), "\n-- New game --\n");
    EXPECT_EQ(Shown(text, "Quorrin V1.0\r\n"), "Quorrin V1.0\n");
    EXPECT_EQ(text.NewTranscriptMark(), "-- New game --\n");
}

} // namespace
} // namespace game::tty
