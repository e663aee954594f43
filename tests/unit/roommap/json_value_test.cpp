/*
 * Feeds short documents to the JSON parser and checks both what it accepts and how it refuses. A
 * table of faulty texts runs through one parameterized test, which compares the line, column and
 * reason carried by the JsonError with those of the row. The other tests parse valid text and look
 * at the decoded strings, untouched number tokens and positions in the resulting value, or give a
 * key twice and check the message. Strings read piecewise through JsonReader are held against the
 * result of ParseJson for the same literal, so the two ways of reading must agree.
 */
#include "tools/roommap/json_value.h"

#include "tests/unit/roommap/roommap_fixtures.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace roommap {
namespace {

using fixtures::PrintTo;

// One faulty text and where its error must point. Line and Column count from 1, and columns count
// characters, not bytes. ReasonPart needs only to occur somewhere in the reason, so the rest of a
// message may be reworded without touching the table.
struct SyntaxCase {
    const char* Name;
    std::string Text;
    std::size_t Line;
    std::size_t Column;
    const char* ReasonPart;
};

class JsonSyntaxErrors : public testing::TestWithParam<SyntaxCase> {};

TEST_P(JsonSyntaxErrors, NameTheLineAndColumnOfTheFault)
{
    const SyntaxCase& fault = GetParam();
    try {
        ParseJson(fault.Text);
        FAIL() << "no error for " << fault.Text;
    } catch (const JsonError& error) {
        EXPECT_EQ(error.Position().Line, fault.Line) << error.what();
        EXPECT_EQ(error.Position().Column, fault.Column) << error.what();
        EXPECT_NE(error.Reason().find(fault.ReasonPart), std::string::npos) << error.what();
        const std::string prefix = "line " + std::to_string(fault.Line) + ", column " + std::to_string(fault.Column) + ": ";
        // rfind with position 0 can match only at the very start, so this asks whether what()
        // begins with the place.
        EXPECT_EQ(std::string(error.what()).rfind(prefix, 0), 0u) << error.what();
    }
}

// The place is where reading could not go on, not where the mistake began: a missing comma is told
// at the next key, and text that ends early one column past its last character, so the 11
// characters of Unterminated give column 12. In ColumnsCountCharacters the x is the 8th character
// but the 11th byte. TooDeep opens 65 arrays and is refused at the 65th, so 64 levels are within
// the limit.
INSTANTIATE_TEST_SUITE_P(Faults, JsonSyntaxErrors, testing::Values(
    SyntaxCase{.Name = "MissingComma", .Text = "{\n  \"a\": 1\n  \"b\": 2\n}", .Line = 3, .Column = 3,
               .ReasonPart = "','"},
    SyntaxCase{.Name = "TrailingComma", .Text = "[1, 2, ]", .Line = 1, .Column = 8, .ReasonPart = "expected a value"},
    SyntaxCase{.Name = "Unterminated", .Text = "{\"rooms\": [", .Line = 1, .Column = 12, .ReasonPart = "ends"},
    SyntaxCase{.Name = "UnterminatedString", .Text = "\"abc", .Line = 1, .Column = 5, .ReasonPart = "inside a string"},
    SyntaxCase{.Name = "LeadingZero", .Text = "[01]", .Line = 1, .Column = 3, .ReasonPart = "','"},
    SyntaxCase{.Name = "BareWord", .Text = "[nope]", .Line = 1, .Column = 2, .ReasonPart = "expected a value"},
    SyntaxCase{.Name = "RawLineBreakInString", .Text = "[\"a\nb\"]", .Line = 1, .Column = 4,
               .ReasonPart = "control character"},
    SyntaxCase{.Name = "UnknownEscape", .Text = "[\"\\q\"]", .Line = 1, .Column = 4, .ReasonPart = "unknown escape"},
    SyntaxCase{.Name = "LoneLowSurrogate", .Text = "[\"\\udc00\"]", .Line = 1, .Column = 9, .ReasonPart = "surrogate"},
    SyntaxCase{.Name = "HighSurrogateAlone", .Text = "[\"\\ud83d!\"]", .Line = 1, .Column = 9,
               .ReasonPart = "surrogate"},
    SyntaxCase{.Name = "InvalidUtf8", .Text = "[\"a\xC3\x28\"]", .Line = 1, .Column = 4, .ReasonPart = "UTF-8"},
    SyntaxCase{.Name = "ColumnsCountCharacters", .Text = "[\"čšđ\" x]", .Line = 1, .Column = 8, .ReasonPart = "','"},
    SyntaxCase{.Name = "DuplicateKey", .Text = "{\"a\": 1,\n \"a\": 2}", .Line = 2, .Column = 2, .ReasonPart = "twice"},
    SyntaxCase{.Name = "TextAfterDocument", .Text = "{} {}", .Line = 1, .Column = 4, .ReasonPart = "after the end"},
    SyntaxCase{.Name = "Empty", .Text = "", .Line = 1, .Column = 1, .ReasonPart = "ends"},
    SyntaxCase{.Name = "TooDeep", .Text = std::string(65, '[') + std::string(65, ']'), .Line = 1, .Column = 65,
               .ReasonPart = "nested too deeply"}),
    test_support::CaseName());

// A string read in pieces gives what the whole string gives, within the bound
// told before it is read.
TEST(JsonValue, StringInPiecesWithinItsBound)
{
    for (const std::string& literal : {std::string("\"\""), std::string("\"plain\""), std::string("\"\\n\\t\\\"x\""),
                                       std::string("\"\\u0000\\u010d\\ud83d\\ude00\""), std::string("\"\xC4\x8D\\/\xC5\xA1\"")}) {
        const std::string whole = ParseJson(literal).Text;
        // The space after the literal shows that the bound stops at the closing quote: one
        // reckoned from the end of the document would be a byte too large.
        const std::string document = literal + " ";
        JsonReader reader(document);
        const std::size_t bound = reader.StringBound();
        std::string pieces;
        reader.StringPieces([&](std::string_view piece) { pieces += piece; });
        reader.End();
        EXPECT_EQ(pieces, whole) << literal;
        EXPECT_LE(whole.size(), bound) << literal;
        EXPECT_EQ(bound, literal.size() - 2) << literal;
    }
}

TEST(JsonValue, KeyTwiceIsQuotedShort)
{
    const std::string key(1'000'000, 'k');
    try {
        ParseJson("{\"" + key + "\": 1, \"" + key + "\": 2}");
        FAIL() << "no error for a key given twice";
    } catch (const JsonError& error) {
        // Only the first 40 characters of the key and an ellipsis are quoted, so a huge key cannot
        // make a huge message.
        EXPECT_EQ(error.Reason(), "the key \"" + std::string(40, 'k') + "\u2026\" appears twice in one object");
    }
}

// Objects of many keys are checked as those of a few: every key once, a repeat
// named where it stands, whichever key it repeats.
TEST(JsonValue, KeyTwiceIsFoundAmongManyKeys)
{
    std::string members;
    for (int key = 0; key < 40; ++key)
        members += (key ? ", \"k" : "\"k") + std::to_string(key) + "\": " + std::to_string(key);
    // The 40 distinct keys must parse first; otherwise an error below might not be due to the
    // repeat.
    EXPECT_EQ(ParseJson("{" + members + "}").Members.size(), 40u);
    for (int repeated : {0, 7, 8, 39}) {
        const std::string document = "{" + members + ",\n \"k" + std::to_string(repeated) + "\": 0}";
        try {
            ParseJson(document);
            // Unlike FAIL, this does not return, so the remaining keys are still tried.
            ADD_FAILURE() << "no error for k" << repeated << " twice";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.Position().Line, 2u) << error.what();
            EXPECT_EQ(error.Reason(), "the key \"k" + std::to_string(repeated) + "\" appears twice in one object");
        }
    }
}

TEST(JsonValue, KeepsNumberTokensAndPlacesOfValues)
{
    // The ends of the signed 64-bit range must come back digit for digit; going through a double
    // would turn the final 7 into an 8.
    const JsonValue document = ParseJson("{\"big\": 9223372036854775807,\n \"small\": -9223372036854775808, \"x\": 1.5e3}");
    ASSERT_EQ(document.Members.size(), 3u);
    EXPECT_EQ(document.Members[0].Value.Text, "9223372036854775807");
    EXPECT_EQ(document.Members[1].Value.Text, "-9223372036854775808");
    EXPECT_EQ(document.Members[1].Value.Position.Line, 2u);
    EXPECT_EQ(document.Members[1].Value.Position.Column, 11u);
    EXPECT_EQ(document.Members[2].Value.Text, "1.5e3");
    EXPECT_EQ(document.Members[2].KeyPosition.Column, 33u);
}

TEST(JsonValue, DecodesEveryEscapeToUtf8)
{
    const JsonValue document = ParseJson("[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0000\\u010d\\ud83d\\ude00\"]");
    ASSERT_EQ(document.Items.size(), 1u);
    EXPECT_EQ(document.Items[0].Text, std::string("\"\\/\b\f\n\r\t\0\xC4\x8D\xF0\x9F\x98\x80", 15));
}

TEST(JsonValue, AcceptsAByteOrderMarkAndCountsColumnsAfterIt)
{
    const JsonValue document = ParseJson("\xEF\xBB\xBF[true, false, null]");
    ASSERT_EQ(document.Items.size(), 3u);
    EXPECT_EQ(document.Items[0].Type, JsonValue::Kind::Boolean);
    // The bracket is column 1 and true column 2, so the three bytes of the mark add nothing to the
    // count.
    EXPECT_EQ(document.Items[0].Position.Column, 2u);
    EXPECT_EQ(document.Items[2].Type, JsonValue::Kind::Null);
}

} // namespace
} // namespace roommap
