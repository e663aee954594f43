// The page that publishing makes, from a player folder of the test's own.
#include "publishing/page_maker.h"

#include "runtime/block_input.h"
#include "runtime/block_output.h"
#include "runtime/errors.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace publishing {
namespace {

using test_support::TempFolder;

// A player whose every part says which it is.
void WritePlayer(const TempFolder& folder, const std::string& page)
{
    folder.Write("page.html", page);
    folder.Write("page.css", "CSS");
    folder.Write("page.js", "SCRIPT");
    folder.Write("quorrin-web.js", "PLAYER");
    // The explicit length keeps the leading zero byte. Built from the literal alone, the string
    // would stop at it and be empty. These four bytes give the AGFzbQ== expected in the base64
    // check.
    folder.Write("quorrin-web.wasm", std::string("\0asm", 4));
}

// The page made from these sources with the player in folders.
std::string MakePage(const std::string& map, const std::string& controls, const std::string& title,
                     const std::vector<std::string>& folders)
{
    runtime::MemoryInput mapBytes(map);
    runtime::MemoryOutput page;
    WritePage(page, "page.html", {mapBytes, controls, title}, folders);
    return page.Bytes();
}

// The markers stand in a fixed order with no text between the elements, so one search string can
// prove both that neighbouring parts were filled in and that they did not change places.
constexpr const char* EveryPart = "<title><!--quorrin:title--></title><style><!--quorrin:style--></style>"
                                  "<script><!--quorrin:game--></script><script><!--quorrin:wasm--></script>"
                                  "<script><!--quorrin:player--></script><script><!--quorrin:script--></script>";

TEST(PublishPage, PutsEveryPartInItsPlaceWithTheMapAndKeywordsAsBase64)
{
    TempFolder player;
    WritePlayer(player, EveryPart);
    // Length 4 keeps the three zero bytes of the map, and 01 00 00 00 becomes AQAAAA==. The
    // keywords keep their line end: HELP, CR, LF becomes SEVMUA0K.
    const std::string page = MakePage(std::string("\x01\0\0\0", 4), "HELP\r\n", "Maze", {player.Path().string()});
    EXPECT_EQ(page.find("<!--quorrin:"), std::string::npos) << page;
    EXPECT_NE(page.find("<title>Maze</title><style>CSS</style>"), std::string::npos) << page;
    EXPECT_NE(page.find("\"map\":\"AQAAAA==\",\"controls\":\"SEVMUA0K\""), std::string::npos) << page;
    EXPECT_NE(page.find("<script>AGFzbQ==</script><script>PLAYER</script><script>SCRIPT</script>"), std::string::npos)
        << page;
}

// The title stands in the page's text and in its script data, where nothing it holds may end an element.
TEST(PublishPage, ATitleCannotEndTheElementItStandsIn)
{
    TempFolder player;
    WritePlayer(player, EveryPart);
    const std::string page = MakePage("", "", "</script><b>\"&\\ \xC5\xA1", {player.Path().string()});
    // In element text the angle brackets, quote and ampersand turn into entities, while the
    // backslash and the two-byte UTF-8 letter pass through unchanged.
    EXPECT_NE(page.find("<title>&lt;/script&gt;&lt;b&gt;&quot;&amp;\\ \xC5\xA1</title>"), std::string::npos) << page;
    EXPECT_NE(page.find("{\"title\":\"\\u003c/script\\u003e\\u003cb\\u003e\\\"\\u0026\\\\ \xC5\xA1\""), std::string::npos)
        << page;
    // The template itself never has a b element after a closing script tag, so a match could only
    // come from the raw title.
    EXPECT_EQ(page.find("</script><b>"), std::string::npos) << page;
}

TEST(PublishPage, TheSameMapAndTitleKeepTheSameStorageAndAnotherMapItsOwn)
{
    TempFolder player;
    WritePlayer(player, "<!--quorrin:game-->");
    auto id = [&](const std::string& map, const std::string& controls, const std::string& title) {
        const std::string page = MakePage(map, controls, title, {player.Path().string()});
        // Takes the five characters of the key and the twenty after it. If the page had no id,
        // find would give npos and substr would throw, failing the test instead of comparing two
        // empty strings.
        return page.substr(page.find("\"id\":"), 25);
    };
    // Only the keywords differ here, and they must not change the id. The next two checks change
    // the map alone and then the title alone, and each must change it.
    EXPECT_EQ(id("map", "A", "T"), id("map", "B", "T"));
    EXPECT_NE(id("map", "A", "T"), id("map2", "A", "T"));
    EXPECT_NE(id("map", "A", "T"), id("map", "A", "T2"));
}

struct RefusedCase {
    const char* Name;
    const char* Page;  // the player's page; nullptr for no player at all
    const char* Title;
    // A part of the error text, searched for anywhere in it, so the folder names that follow
    // "looked in" need not be known.
    const char* Message;
};

class PublishRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(PublishRefused, SaysWhy)
{
    const RefusedCase& row = GetParam();
    TempFolder player;
    // With a null Page the folder stays empty, so neither of the two folders searched holds a
    // player.
    if (row.Page)
        WritePlayer(player, row.Page);
    try {
        // The folder that does not exist comes first, so the rows that have a page reach their own
        // error only if the search goes on to the second folder.
        MakePage("", "", row.Title, {player.File("nowhere"), player.Path().string()});
        FAIL() << "a page was made";
    } catch (const runtime::Error& error) {
        EXPECT_NE(std::string(error.what()).find(row.Message), std::string::npos) << error.what();
    }
}

// The byte FF occurs nowhere in valid UTF-8. That row uses the complete page, so the title is the
// only thing wrong with it.
INSTANTIATE_TEST_SUITE_P(Rows, PublishRefused, testing::Values(
    RefusedCase{"NoPlayer", nullptr, "T", "the web player is not installed (looked in "},
    RefusedCase{"UnknownPart", "<!--quorrin:other-->", "T", "unknown part \"<!--quorrin:other-->\""},
    RefusedCase{"TitleNotUtf8", EveryPart, "\xFF", "the title is not UTF-8 text"}
), test_support::CaseName{});

} // namespace
} // namespace publishing
