#include "runtime/letter_case.h"

#include "runtime/ansi.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

using runtime::LowerCase;
using runtime::UpperCase;

std::string Ansi(const char* utf8)
{
    return *runtime::Utf8ToAnsi(utf8);
}

// Every capital of Windows-1250 with its small letter, written out apart from
// the code so that a wrong or missing pair in the code shows.
const std::pair<const char*, const char*> CodePagePairs[] = {
    {"Š", "š"}, {"Ś", "ś"}, {"Ť", "ť"}, {"Ž", "ž"}, {"Ź", "ź"}, {"Ł", "ł"}, {"Ą", "ą"}, {"Ş", "ş"},
    {"Ż", "ż"}, {"Ľ", "ľ"}, {"Ŕ", "ŕ"}, {"Á", "á"}, {"Â", "â"}, {"Ă", "ă"}, {"Ä", "ä"}, {"Ĺ", "ĺ"},
    {"Ć", "ć"}, {"Ç", "ç"}, {"Č", "č"}, {"É", "é"}, {"Ę", "ę"}, {"Ë", "ë"}, {"Ě", "ě"}, {"Í", "í"},
    {"Î", "î"}, {"Ď", "ď"}, {"Đ", "đ"}, {"Ń", "ń"}, {"Ň", "ň"}, {"Ó", "ó"}, {"Ô", "ô"}, {"Ő", "ő"},
    {"Ö", "ö"}, {"Ř", "ř"}, {"Ů", "ů"}, {"Ú", "ú"}, {"Ű", "ű"}, {"Ü", "ü"}, {"Ý", "ý"}, {"Ţ", "ţ"},
};

// For each byte, its capital and its small letter: itself unless a pair names it.
std::map<char, std::pair<char, char>> ExpectedCases()
{
    std::map<char, std::pair<char, char>> cases;
    for (int b = 0; b < 256; ++b)
        cases[static_cast<char>(b)] = {static_cast<char>(b), static_cast<char>(b)};
    for (char c = 'a'; c <= 'z'; ++c) {
        const char capital = static_cast<char>(c - 'a' + 'A');
        cases[c].first = capital;
        cases[capital].second = c;
    }
    for (const auto& [upperUtf8, lowerUtf8] : CodePagePairs) {
        const std::string upper = Ansi(upperUtf8);
        const std::string lower = Ansi(lowerUtf8);
        cases[lower[0]].first = upper[0];
        cases[upper[0]].second = lower[0];
    }
    return cases;
}

TEST(LetterCase, EveryByteOfTheCodePageChangesOnlyToItsPair)
{
    for (const auto& [byte, expected] : ExpectedCases()) {
        const std::string one(1, byte);
        const auto shown = static_cast<int>(static_cast<unsigned char>(byte));
        EXPECT_EQ(UpperCase(one), std::string(1, expected.first)) << "byte " << shown;
        EXPECT_EQ(LowerCase(one), std::string(1, expected.second)) << "byte " << shown;
    }
}

TEST(LetterCase, LettersWithoutAPairInTheCodePageStay)
{
    // ß has no single capital, µ's is Greek and ˙ stands where other code pages hold ÿ.
    for (const char* alone : {"ß", "µ", "˙", "×", "÷", "§"}) {
        EXPECT_EQ(UpperCase(Ansi(alone)), Ansi(alone)) << alone;
        EXPECT_EQ(LowerCase(Ansi(alone)), Ansi(alone)) << alone;
    }
}

TEST(LetterCase, WholeTexts)
{
    EXPECT_EQ(UpperCase(Ansi("idi istočno, đak Žarko")), Ansi("IDI ISTOČNO, ĐAK ŽARKO"));
    EXPECT_EQ(LowerCase(Ansi("ISTOČNO Łódź")), Ansi("istočno łódź"));
    EXPECT_EQ(UpperCase("go North 12 \"look around\"\r\n"), "GO NORTH 12 \"LOOK AROUND\"\r\n");
    EXPECT_EQ(UpperCase(std::string("a\0b", 3)), std::string("A\0B", 3));
}

} // namespace
