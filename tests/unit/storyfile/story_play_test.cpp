// Stories compiled by Debian's inform6 and played by dfrotz, compared reply by
// reply with the game playing the same map.
#include "storyfile/story_export.h"

#include "game/core/transcript_text.h"
#include "runtime/ansi.h"
#include "storyfile/room_name.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/room_list.h"
#include "tests/support/story_player.h"
#include "tests/support/temp_folder.h"
#include "tests/unit/storyfile/story_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace storyfile::fixtures {

using test_support::Lines;
using test_support::PrintTo;
using test_support::ReplyLines;
using test_support::RoomSpec;
using test_support::TempFolder;

// ExpectSameReply looks for this as a whole line, after the lines the story shares with the game.
constexpr std::string_view WonQuestion = "Would you like to RESTART, RESTORE a saved game or QUIT?";

// UTF-8 written in the code page, as the map holds it.
std::string Ansi(std::string_view utf8)
{
    // value() throws when the conversion gives nothing, so a text that does not fit the code page
    // stops the run instead of being played in a changed form.
    return runtime::Utf8ToAnsi(utf8).value();
}

bool ShowsRoom(const ReplyLines& reply)
{
    // Either line marks a reply that shows a room. ExpectSameReply asks this of the game's reply,
    // so a story that shows a room where the game does not still fails in the comparison of lines.
    return std::any_of(reply.begin(), reply.end(), [](const std::string& line) {
        return line.starts_with("Available exits:") || line == "You have found the exit!";
    });
}

bool Won(const ReplyLines& reply)
{
    return std::find(reply.begin(), reply.end(), "You have found the exit!") != reply.end();
}

// The room's name as a heading shows it.
std::string NameOf(const std::vector<RoomSpec>& map, std::int64_t room)
{
    // Rooms count from 1 and the vector from 0, so room must lie between 1 and the map's size; a 0
    // would wrap round to a huge index.
    const std::string_view name = SplitDescription(map[static_cast<std::size_t>(room - 1)].Description).Name;
    // An unnamed room falls back to its number, as in "Room 2". A name is turned to UTF-8 because
    // it is compared with what dfrotz prints.
    return name.empty() ? "Room " + std::to_string(room) : runtime::AnsiToUtf8(name);
}

// The story's first reply from the first room on, after its banner.
ReplyLines AfterBanner(const ReplyLines& opening)
{
    // The banner ends with its "Release " line, and the reply proper starts on the line after it.
    // Without such a line the opening is handed back whole, so the comparison fails and shows what
    // was printed.
    const auto release = std::find_if(opening.begin(), opening.end(),
                                      [](const std::string& line) { return line.starts_with("Release "); });
    return release == opening.end() ? opening : ReplyLines(release + 1, opening.end());
}

// The game's lines as a screen shows them: dfrotz leaves out the blanks at a line's end.
ReplyLines OnScreen(ReplyLines lines)
{
    // "ab  " has its last other character at 1 and is cut from 2. In a line of blanks alone the
    // search gives npos, and npos + 1 is 0, so the whole line goes.
    for (std::string& line : lines)
        line.erase(line.find_last_not_of(' ') + 1);
    return lines;
}

// The story's reply is the game's: the same lines, with the room's name as a
// heading before a room it shows (Debian's dfrotz drops text in bold, so the
// heading's line may be empty), and after the final room the interpreter's won
// ending and question.
void ExpectSameReply(const ReplyLines& story, const ReplyLines& gameReply, const std::string& name, std::size_t step)
{
    // Puts the number of the reply into each failure below; 0 is the opening and 1 the answer to
    // the first command.
    SCOPED_TRACE("reply " + std::to_string(step));
    const ReplyLines game = OnScreen(gameReply);
    ReplyLines shown = story;
    if (ShowsRoom(game)) {
        // Guards the use of shown[1]. A failed ASSERT leaves this function alone, so the caller
        // goes on to the next reply.
        ASSERT_GE(shown.size(), 2u);
        EXPECT_TRUE(shown[1].empty() || shown[1] == name) << "heading \"" << shown[1] << "\", not \"" << name << "\"";
        // The heading is the one line the game does not print. Once it is taken out, the rest
        // lines up with the game's lines; it goes even when it was wrong, so that the other lines
        // are still compared.
        shown.erase(shown.begin() + 1);
    }
    // Before the final room the two replies must be equal from end to end, so an extra line in the
    // story fails as well.
    if (!Won(game)) {
        EXPECT_EQ(shown, game);
        return;
    }
    // The iterators below step game.size() lines into the story's reply and would run past its end
    // if it were shorter.
    ASSERT_GE(shown.size(), game.size());
    // In the final room the game's lines are only the start of the story's reply: with 3 lines
    // from the game and 8 from the story, the first 3 must match and the question is sought in the
    // other 5.
    EXPECT_EQ(ReplyLines(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(game.size())), game);
    EXPECT_NE(std::find(shown.begin() + static_cast<std::ptrdiff_t>(game.size()), shown.end(), WonQuestion), shown.end())
        << "no won ending";
}

// Adds the two halves of a comparison to the fixture: Export makes the story file, and
// ExpectPlayedAsTheGame runs it beside the game. Both use tools_, and so rely on SetUp having
// skipped the test where the tools are missing.
class StoryPlayTest : public StoryToolsTest {
protected:
    std::string Export(const std::vector<RoomSpec>& map, const game::TKontrole& keywords,
                       StoryFormat format = StoryFormat::Z5, const StoryDetails& details = Details()) const
    {
        // The name depends on the format alone, so a second export of the same format within a
        // test replaces the first. Read or play a story before exporting the next.
        const std::string file = folder_.File(format == StoryFormat::Z8 ? "story.z8" : "story.z5");
        StoryExport(format, *tools_.Inform).Save(test_support::RoomListOf(map), keywords, details, file);
        return file;
    }

    // A fixed serial, so that the day of the run does not come into the story.
    static StoryDetails Details() { return {.Title = "A test", .Author = "", .Serial = "250102"}; }

    // Plays the commands (in the code page) in the story and in the game and compares every reply.
    void ExpectPlayedAsTheGame(const std::vector<RoomSpec>& map, const game::TKontrole& keywords,
                               const std::vector<std::string>& commands, const std::string& storyFile)
    {
        // The game takes the commands as they are, in the code page, while dfrotz is given the
        // same commands in UTF-8 below.
        const test_support::GamePlay game = test_support::PlayGame(map, keywords, commands);
        std::vector<std::string> typed;
        for (const std::string& command : commands)
            typed.push_back(runtime::AnsiToUtf8(command));
        const std::vector<ReplyLines> story =
            test_support::StoryReplies(test_support::PlayStory(tools_, storyFile, typed).Screen);
        // The story may give more replies than the game, but not fewer, since story[step] is read
        // for every reply of the game. A failure here ends this helper, not the test that called
        // it.
        ASSERT_GE(story.size(), game.Replies.size());
        // Reply 0 comes before any command and carries the story's banner, which the game lacks.
        // Rooms runs parallel to Replies and tells which room's name the heading must show.
        for (std::size_t step = 0; step < game.Replies.size(); ++step)
            ExpectSameReply(step == 0 ? AfterBanner(story[0]) : story[step], game.Replies[step],
                            NameOf(map, game.Rooms[step]), step);
    }
};

// One map with the commands to type in it. With no commands the opening alone is compared, which
// is enough where the first room is already the way out.
struct MapCase {
    const char* Name;
    std::vector<RoomSpec> Map;
    std::vector<std::string> Commands;
};

// StoryPlayTest already descends from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SmallMapTest : public StoryPlayTest, public testing::WithParamInterface<MapCase> {};

TEST_P(SmallMapTest, StoryPlaysTheMapAsTheGameDoes)
{
    const MapCase& row = GetParam();
    const game::TKontrole keywords = game::StandardKeywords();
    // The same map and keywords go to the export and to the game, so a difference in the replies
    // comes from the story and not from its input.
    ExpectPlayedAsTheGame(row.Map, keywords, row.Commands, Export(row.Map, keywords));
}

// The last room of a map is its way out, and an exit left unnamed leads nowhere.
// ExitBelowZeroLeadsToRoomOne goes east to room 2, south through -3 back to room 1, then east
// twice to room 3. The western exit of ExitsToMissingRooms is far beyond the 16-bit numbers of a
// Z-machine.
INSTANTIATE_TEST_SUITE_P(Maps, SmallMapTest, testing::Values(
    MapCase{"OneRoomIsTheWayOut", {{"The only room, and the way out."}}, {}},
    MapCase{"NoWayOut", {{"A sealed cell."}, {"Outside."}}, {"GO NORTH", "GO EAST", "LOOK", "HELP", "GO"}},
    MapCase{"OneWayExits",
            {{.Description = "Top of a slide.", .South = 2}, {.Description = "Bottom of the slide.", .East = 3}, {"The exit."}},
            {"GO SOUTH", "GO NORTH", "GO EAST"}},
    MapCase{"ExitsToMissingRooms",
            {{.Description = "A hall of doors to nowhere.", .North = 9, .West = 4'000'000'000'000, .East = 2}, {"The exit."}},
            {"GO NORTH", "GO WEST", "LOOK", "GO EAST"}},
    MapCase{"ExitIntoTheRoomItself", {{.Description = "A room that loops.", .West = 1, .East = 2}, {"Out."}},
            {"GO WEST", "GO WEST", "GO EAST"}},
    MapCase{"ExitBelowZeroLeadsToRoomOne",
            {{.Description = "Start.", .East = 2}, {.Description = "A pit.", .South = -3, .East = 3}, {"Out."}},
            {"GO EAST", "GO SOUTH", "GO EAST", "GO EAST"}},
    MapCase{"LineBreaks",
            {{.Description = "First line\r\nSecond line\r\n\r\nFourth line", .East = 2}, {.Description = "Ends with a line break\r\n", .East = 3},
             {"Out\r\nat last"}},
            {"GO EAST", "GO EAST"}},
    MapCase{"QuotesAndInformSyntax",
            {{.Description = R"(He said "run!" @ ^ ~ \ [ ] ; ! { } @@64 @{41} ~~ ^^ ~12 ^3 */ print "x"; ];)", .East = 2},
             {R"(Out: "\" and "\\")"}},
            {"GO EAST"}},
    MapCase{"CodePageLetters",
            {{.Description = Ansi("Šuma, čvor, žaba, ćup, đak: Ž Č Ć Đ Š ľ ő ű €"), .East = 2}, {Ansi("Izlaz, živi!")}},
            {"GO EAST"}},
    MapCase{"EmptyDescriptions", {{.Description = "", .East = 2}, {.Description = "", .East = 3}, {""}}, {"GO EAST", "LOOK", "GO EAST"}},
    MapCase{"ControlCharacters", {{.Description = "Bell\x07 escape\x1B[31m lone\rreturn and lone\nfeed", .East = 2}, {"Out."}},
            {"GO EAST"}}),
    test_support::CaseName());

// Help has a letter outside ASCII and so passes through Ansi; the other words are the same bytes
// in UTF-8 and in the code page.
const game::TKontrole SerbianKeywords{.Help = Ansi("POMOĆ"), .Quit = "KRAJ", .Look = "GLEDAJ", .Go = "IDI",
                                      .West = "ZAPAD", .East = "ISTOK", .North = "SJEVER", .South = "JUG"};

// Every letter of the code page, more than the Z-machine's table of 97 holds:
// those of the title and the keywords keep their place in it, the rest are
// printed by their Unicode numbers.
TEST_F(StoryPlayTest, EveryCharacterOfTheCodePageIsShownAsItself)
{
    std::string letters;
    // The counter is an int because an unsigned char could never exceed 0xFF, and the loop would
    // not end.
    for (int byte = 0xA0; byte <= 0xFF; ++byte)
        letters += static_cast<char>(byte);
    // Listed one by one, since five of the 32 bytes from 0x80 to 0x9F are not among them. These 27
    // and the 96 above make 123 characters, more than the table's 97.
    for (unsigned char byte : std::string_view("\x80\x82\x84\x85\x86\x87\x89\x8A\x8B\x8C\x8D\x8E\x8F\x91\x92\x93\x94"
                                               "\x95\x96\x97\x99\x9A\x9B\x9C\x9D\x9E\x9F"))
        letters += static_cast<char>(byte);
    const std::vector<RoomSpec> map{{.Description = "Letters: " + letters, .East = 2}, {"Out."}};
    // The title is given in UTF-8, unlike the descriptions and keywords, which are in the code
    // page.
    const std::string story = Export(map, SerbianKeywords, StoryFormat::Z5,
                                     {.Title = "\u017Duti lavirint \u0103", .Author = "", .Serial = "250102"});
    ExpectPlayedAsTheGame(map, SerbianKeywords, {"GLEDAJ", Ansi("POMOĆ"), "IDI ISTOK"}, story);
    // ExpectPlayedAsTheGame cuts the banner off before comparing, so the title needs a run of its
    // own, read from the transcript.
    const ReplyLines transcript = Lines(test_support::PlayStory(tools_, story, {}).Transcript);
    ASSERT_GE(transcript.size(), 2u);
    EXPECT_EQ(transcript[1], "\u017Duti lavirint \u0103");
}

// Rooms 1 and 2 are joined both ways and room 2 leads on to 3, so two steps east win and a step
// west can be undone.
const std::vector<RoomSpec> Corridor{{.Description = "The first room.", .East = 2}, {.Description = "The second room.", .West = 1, .East = 3},
                                     {"The way out."}};

TEST_F(StoryPlayTest, KeywordsOfTheMapAreTheStorysWordsToo)
{
    // East to room 2, then a way that is closed, help, a look and a bare IDI, none of which moves
    // the player; back west to room 1, and east twice to the way out. With the opening that makes
    // nine replies.
    ExpectPlayedAsTheGame(Corridor, SerbianKeywords,
                          {"IDI ISTOK", "IDI SJEVER", Ansi("POMOĆ"), "GLEDAJ", "IDI", "IDI ZAPAD", "IDI ISTOK",
                           "IDI ISTOK"},
                          Export(Corridor, SerbianKeywords));
}

TEST_F(StoryPlayTest, DirectionsAreTakenInTheInterpretersFormsAndAsKeywords)
{
    const std::string story = Export(Corridor, SerbianKeywords);
    // Reply 0 is the opening, so at(1) is the game's answer to the command. Each form typed below
    // must give this same answer.
    const ReplyLines expected = test_support::PlayGame(Corridor, SerbianKeywords, {"IDI ISTOK"}).Replies.at(1);
    // Mixes keywords in both cases, a direction with no verb before it, the interpreter's English
    // words, and an English verb with a keyword. Each is played from the start, so each begins in
    // room 1.
    for (const char* typed : {"idi istok", "ISTOK", "istok", "go east", "east", "e", "walk east", "go istok"}) {
        const std::vector<ReplyLines> replies =
            test_support::StoryReplies(test_support::PlayStory(tools_, story, {typed}).Screen);
        ASSERT_GE(replies.size(), 2u) << typed;
        ExpectSameReply(replies[1], expected, "The second room", 1);
    }
}

TEST_F(StoryPlayTest, HelpKeywordIsTypedInEitherCase)
{
    const std::string story = Export(Corridor, SerbianKeywords);
    const ReplyLines expected = test_support::PlayGame(Corridor, SerbianKeywords, {Ansi("POMOĆ")}).Replies.at(1);
    // The accented letter is a different byte in each case, so this needs more than ASCII folding.
    // The English word has to work too, although the map's keyword is another.
    for (const std::string& typed : {Ansi("POMOĆ"), Ansi("pomoć"), std::string("help")}) {
        const std::vector<ReplyLines> replies = test_support::StoryReplies(
            test_support::PlayStory(tools_, story, {runtime::AnsiToUtf8(typed)}).Screen);
        ASSERT_GE(replies.size(), 2u);
        // The answer to help shows no room, so there is no heading to take out and the lines are
        // compared directly.
        EXPECT_EQ(replies[1], expected) << runtime::AnsiToUtf8(typed);
    }
}

// The keyword decides where a word of the story's own is a keyword of another way.
TEST_F(StoryPlayTest, KeywordsClaimTheInterpretersWords)
{
    game::TKontrole swapped = game::StandardKeywords();
    // Now SOUTH is the word for the northern exit. GO SOUTH leads from room 1 to 2, GO NORTH takes
    // the southern exit back to 1, and the second GO NORTH reaches room 3 and wins.
    std::swap(swapped.North, swapped.South);
    const std::vector<RoomSpec> map{{.Description = "Middle.", .North = 2, .South = 3}, {.Description = "North of the middle.", .South = 1},
                                    {"South of the middle, the way out."}};
    ExpectPlayedAsTheGame(map, swapped, {"GO SOUTH", "GO NORTH", "GO NORTH"}, Export(map, swapped));
}

TEST_F(StoryPlayTest, HeadingsAndBannerNameTheRoomsTitleAndAuthor)
{
    const std::vector<RoomSpec> map{{.Description = "A cold hall, lit by torches that never burn down.", .East = 2},
                                    {.Description = "", .East = 3},
                                    {Ansi("Šuma je tamna. Put vodi dalje.")}};
    const std::string story = Export(map, game::StandardKeywords(), StoryFormat::Z5,
                                     {.Title = "The Cold Halls", .Author = "Ana Čolić", .Serial = "250102"});
    const ReplyLines transcript = Lines(test_support::PlayStory(tools_, story, {"look", "east", "east"}).Transcript);
    // Gives the line two below the first one equal to line, which is where the heading stands
    // after an echoed command. When there is no such line it gives "(missing)", so the expectation
    // fails with that text instead of reading past the end.
    auto after = [&](const std::string& line) {
        const auto found = std::find(transcript.begin(), transcript.end(), line);
        return found == transcript.end() || found + 2 >= transcript.end() ? std::string("(missing)") : *(found + 2);
    };
    // The name stops at the end of a word: it is 38 characters long, and the next word would make
    // it 43.
    EXPECT_EQ(after(">look"), "A cold hall, lit by torches that never");
    // The first of the two ">east" lines is found, the one that enters the room without a
    // description, whose heading is its number.
    EXPECT_EQ(after(">east"), "Room 2");
    // Looked for anywhere in the transcript, because after(">east") would stop at the first of the
    // two moves. The name ends before the full stop of the first sentence.
    EXPECT_NE(std::find(transcript.begin(), transcript.end(), "\u0160uma je tamna"), transcript.end());
    EXPECT_NE(std::find(transcript.begin(), transcript.end(), "    *** You have won ***"), transcript.end());
    ASSERT_GE(transcript.size(), 4u);
    EXPECT_EQ(transcript[1], "The Cold Halls");
    EXPECT_EQ(transcript[2], "by Ana \u010coli\u0107");
    EXPECT_TRUE(transcript[3].starts_with("Release 1 / Serial number 250102 / ")) << transcript[3];
}

// A long description of Inform's own syntax and escapes, cut into pieces at
// random, is shown exactly as it is.
TEST_F(StoryPlayTest, HostileDescriptionIsShownLiterally)
{
    const std::vector<std::string> pieces{"\"", "]", "];", "[ Main; quit; ]", "@@64", "@{41}", "@", "^", "~", "\\",
                                          "\\\n", "! a comment", "*/", "Include \"Parser\";", "'x//'", "$FF", "#",
                                          "print (string) 0;", " ", "\r\n", "text", "%1", "{", "}", "@print_unicode $41;"};
    // A fixed seed, and a remainder instead of a standard distribution, give the same text on
    // every platform: the standard fixes the engine's sequence but not that of the distributions.
    std::mt19937 random(7);
    std::string description;
    while (description.size() < 100'000)
        description += pieces[random() % pieces.size()];
    const std::vector<RoomSpec> map{{.Description = description, .East = 2}, {"Out."}};
    const std::string transcript =
        test_support::PlayStory(tools_, Export(map, game::StandardKeywords(), StoryFormat::Z8), {"look"}).Transcript;
    game::TranscriptText shown;
    // The line break before and the exits after pin both ends of the description, so a character
    // lost or added at either end fails too.
    EXPECT_NE(transcript.find("\n" + shown.FromGame(description) + "\nAvailable exits: EAST\n"), std::string::npos);
}

TEST_F(StoryPlayTest, TwoExportsOfOneMapAreTheSameBytes)
{
    const std::vector<RoomSpec> map{{.Description = Ansi("Čvor.\r\nDva reda."), .East = 2}, {"Out."}};
    for (StoryFormat format : {StoryFormat::Z5, StoryFormat::Z8}) {
        // The bytes are read before the second export, which writes to the same path.
        const std::string first = test_support::ReadFile(Export(map, SerbianKeywords, format));
        const std::string second = test_support::ReadFile(Export(map, SerbianKeywords, format));
        // Two empty files would be equal as well, so this keeps the comparison from passing on
        // nothing.
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(first, second);
        // A Z-machine story file starts with its version number, 5 or 8.
        EXPECT_EQ(static_cast<int>(first.at(0)), format == StoryFormat::Z8 ? 8 : 5);
    }
}

} // namespace storyfile::fixtures
