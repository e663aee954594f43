/*
 * Checks the conversions between single code-page bytes, Unicode characters and UTF-8 text in both
 * directions. The round-trip tests run over the 256 byte values, and parameterised tables pin
 * chosen letters and malformed input. The strict conversion gives an empty optional for the whole
 * text when any part cannot be converted. Utf8ToAnsiMarkingTheRest puts "?" in those places
 * instead, and UnheldCharacters tells which characters they were.
 */
#include "runtime/ansi.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using runtime::AnsiToUnicode;
using runtime::AnsiToUtf8;
using runtime::UnicodeToAnsi;
using runtime::Utf8ToAnsi;

std::string AllBytes()
{
    std::string bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end. Byte 0 is included, so the text also holds an embedded NUL.
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

TEST(AnsiCodePage, EveryByteRoundTripsThroughUnicode)
{
    // Collects the characters given so far: a failed insert means two bytes share one, and the way
    // back could then restore just one of them.
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        char32_t c = AnsiToUnicode(static_cast<unsigned char>(b));
        EXPECT_TRUE(seen.insert(c).second) << "byte " << b << " shares its character";
        auto back = UnicodeToAnsi(c);
        // Has to stop the test, since the next line dereferences the optional.
        ASSERT_TRUE(back.has_value()) << "byte " << b;
        EXPECT_EQ(*back, b);
    }
}

TEST(AnsiCodePage, AsciiIsItself)
{
    for (int b = 0; b < 0x80; ++b)
        EXPECT_EQ(AnsiToUnicode(static_cast<unsigned char>(b)), static_cast<char32_t>(b));
}

TEST(AnsiCodePage, EveryByteRoundTripsThroughUtf8)
{
    const std::string bytes = AllBytes();
    auto back = Utf8ToAnsi(AnsiToUtf8(bytes));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, bytes);
}

TEST(AnsiCodePage, UndefinedBytesStandForC1Controls)
{
    // These bytes keep their own number, so 0x81 becomes U+0081 and back. Without this rule they
    // would have no character and the full round trips above would fail.
    for (unsigned char b : {0x81, 0x83, 0x88, 0x90, 0x98}) {
        EXPECT_EQ(AnsiToUnicode(b), static_cast<char32_t>(b));
        EXPECT_EQ(UnicodeToAnsi(b), b);
    }
}

struct Letter {
    unsigned char Byte;
    char32_t Unicode;
    const char* Utf8;
};

class AnsiLetters : public testing::TestWithParam<Letter> {};

TEST_P(AnsiLetters, MapBothWays)
{
    const Letter& letter = GetParam();
    EXPECT_EQ(AnsiToUnicode(letter.Byte), letter.Unicode);
    EXPECT_EQ(UnicodeToAnsi(letter.Unicode), letter.Byte);
    // The one-byte string is built by count and character, which also works for bytes above 0x7F,
    // where char may be negative.
    EXPECT_EQ(AnsiToUtf8(std::string(1, static_cast<char>(letter.Byte))), letter.Utf8);
    EXPECT_EQ(Utf8ToAnsi(letter.Utf8), std::string(1, static_cast<char>(letter.Byte)));
}

INSTANTIATE_TEST_SUITE_P(SerbianLatin, AnsiLetters,
    testing::Values(Letter{0x8A, U'Š', "Š"}, Letter{0x9A, U'š', "š"}, Letter{0xC8, U'Č', "Č"},
                    Letter{0xE8, U'č', "č"}, Letter{0xD0, U'Đ', "Đ"}, Letter{0xF0, U'đ', "đ"},
                    Letter{0x8E, U'Ž', "Ž"}, Letter{0x9E, U'ž', "ž"}, Letter{0xC6, U'Ć', "Ć"},
                    Letter{0xE6, U'ć', "ć"}, Letter{0x80, U'€', "€"}));

class InvalidUtf8 : public testing::TestWithParam<std::string> {};

TEST_P(InvalidUtf8, IsRejected)
{
    EXPECT_FALSE(Utf8ToAnsi(GetParam()).has_value());
}

// In order: a lone continuation byte, a cut-off sequence, two overlong forms of NUL, the surrogate
// U+D800, U+110000 (one past the last code point), a byte UTF-8 never uses, and a lead byte
// followed by "(".
INSTANTIATE_TEST_SUITE_P(Malformed, InvalidUtf8,
    testing::Values(std::string("\x80"), std::string("a\xC3"), std::string("\xC0\x80"),
                    std::string("\xE0\x80\x80"), std::string("\xED\xA0\x80"), std::string("\xF4\x90\x80\x80"),
                    std::string("\xFF"), std::string("\xC3(")));

// These are well-formed UTF-8, so they fail for lack of a byte in the code page. In the last one a
// single such letter rejects the text around it too.
INSTANTIATE_TEST_SUITE_P(Unrepresentable, InvalidUtf8,
    testing::Values(std::string("ñ"), std::string("日"), std::string("\xF0\x9F\x98\x80"), std::string("ok ø")));

TEST(AnsiCodePage, UnrepresentableCharactersHaveNoByte)
{
    EXPECT_FALSE(UnicodeToAnsi(U'ñ').has_value());
    EXPECT_FALSE(UnicodeToAnsi(0x1F600).has_value());
    EXPECT_FALSE(UnicodeToAnsi(0x110000).has_value());
}

TEST(AnsiCodePage, EmptyTextConverts)
{
    EXPECT_EQ(AnsiToUtf8(""), "");
    EXPECT_EQ(Utf8ToAnsi(""), std::string());
}

TEST(Utf8ToAnsiMarkingTheRest, KeepsWhatTheCodePageHoldsAndMarksTheRest)
{
    struct Case {
        const char* Native;
        const char* InLog;
    };
    // Literals such as "\xFE" "b" are split because a hex escape takes in every hex digit after
    // it, and b is one. An encoded surrogate is not valid UTF-8, so its three bytes give three
    // marks.
    const Case cases[] = {
        {"/home/igra/Sobe", "/home/igra/Sobe"},
        {"\u017E\u010D\u0161\u0107\u0111 \u017D\u010C\u0160\u0106\u0110", "\x9E\xE8\x9A\xE6\xF0 \x8E\xC8\x8A\xC6\xD0"},
        {"\u20AC", "\x80"},
        // One "?" per character the code page lacks, whatever its length in bytes.
        {"\u65E5\u672C", "??"},
        {"a\U0001F3B2b", "a?b"},
        // And one per byte that is not UTF-8.
        {"a\xFF\xFE" "b", "a??b"},
        {"a\xC5", "a?"},
        {"\xC5\xBE\xC5" "b", "\x9E?b"},
        {"\xED\xA0\x80", "???"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runtime::Utf8ToAnsiMarkingTheRest(c.Native), c.InLog) << c.Native;
}

// What Utf8ToAnsiMarkingTheRest turns into "?", each character named once.
TEST(UnheldCharacters, NamesEachCharacterTheCodePageLacksOnceInOrder)
{
    struct Case {
        const char* Typed;
        const char* Unheld;
    };
    // Order is that of first appearance: in the fourth-from-last text U+0416 and U+65E5 each come
    // twice and are named once, while the "a" between them is held and left out. In the last, the
    // bad byte has already given U+FFFD, so the real one adds nothing.
    const Case cases[] = {
        {"LOOK \u017D\u010C\u20AC", ""},
        {"", ""},
        {"\u0416\u65E5\u0416a\u65E5", "\u0416\u65E5"},
        {"a\U0001F3B2", "\U0001F3B2"},
        // Bytes that are not UTF-8 all stand for one U+FFFD, which the code page lacks too.
        {"a\xFF\xFE" "b\xC5", "\uFFFD"},
        {"\xFF\u0416\uFFFD", "\uFFFD\u0416"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runtime::UnheldCharacters(c.Typed), c.Unheld) << c.Typed;
}

} // namespace
