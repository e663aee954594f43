// What a story can hold: the messages for a map too large for .z5, for .z8 or
// for any story, and the old file kept when the story cannot be made.
#include "storyfile/story_export.h"

#include "tests/support/child_process.h"
#include "tests/support/failing_files.h"
#include "tests/support/file_bytes.h"
#include "tests/support/room_list.h"
#include "tests/support/story_player.h"
#include "tests/support/temp_folder.h"
#include "tests/unit/storyfile/story_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace storyfile::fixtures {

using test_support::RoomSpec;
using test_support::TempFolder;

const StoryDetails Details{.Title = "Large", .Author = "", .Serial = "250102"};
// A compiler that is never there: a test that names it shows that nothing was compiled.
const InformTools NoCompiler{.Compiler = "/nonexistent/inform6", .LibraryFolder = DebianInformLibrary};

// A corridor of rooms with descriptions of about 100 bytes, as a sample maze has them.
std::vector<RoomSpec> SampleLikeCorridor(std::int64_t rooms)
{
    // Corridor supplies the rooms and their exits, and the loop replaces the descriptions. Each
    // one carries its room's number, so a test can tell from the transcript which room was
    // reached.
    std::vector<RoomSpec> map = test_support::Corridor(rooms);
    for (std::size_t room = 0; room < map.size(); ++room)
        map[room].Description = "Room " + std::to_string(room + 1)
            + " of a long corridor: damp stone walls, a dripping roof, and a draught from the north.";
    return map;
}

std::string MessageOf(const StoryExport& story, const std::vector<RoomSpec>& map, const std::string& file)
{
    // Only StoryTooLarge is turned into text; any other exception passes through and fails the
    // test under its own name. A save that succeeds gives "(saved)", which none of the expected
    // messages match.
    try {
        story.Save(test_support::RoomListOf(map), game::StandardKeywords(), Details, file);
    } catch (const StoryTooLarge& error) {
        return error.what();
    }
    return "(saved)";
}

using StorySizeTest = StoryToolsTest;

TEST_F(StorySizeTest, MapTooLargeForZ5SaysThatZ8HoldsIt)
{
    const std::vector<RoomSpec> map = SampleLikeCorridor(2500);
    // The old file is there before the export, so that its bytes can show it was left alone. The
    // count of entries below shows that no half-made file stays beside it.
    const std::string z5 = folder_.Write("maze.z5", "the old story");
    const std::string message = MessageOf(StoryExport(StoryFormat::Z5, *tools_.Inform), map, z5);
    EXPECT_TRUE(message.starts_with("\"" + z5 + "\" cannot hold this map: the story would take ")) << message;
    EXPECT_TRUE(message.ends_with(" KB, more than the 256 KB of a .z5 story; a .z8 story (up to 512 KB) holds it"))
        << message;
    EXPECT_EQ(test_support::ReadFile(z5), "the old story");
    EXPECT_EQ(folder_.Entries().size(), 1u);

    const std::string z8 = folder_.File("maze.z8");
    StoryExport(StoryFormat::Z8, *tools_.Inform).Save(test_support::RoomListOf(map), game::StandardKeywords(), Details, z8);
    // From room 1 it takes 2499 steps south to reach room 2500, so the story's last room is shown
    // and the win follows.
    const test_support::StoryPlay played = test_support::PlayStory(tools_, z8, std::vector<std::string>(2499, "s"));
    EXPECT_NE(played.Transcript.find("Room 2500 of a long corridor"), std::string::npos);
    EXPECT_NE(played.Transcript.find("*** You have won ***"), std::string::npos);
}

TEST_F(StorySizeTest, MapTooLargeForZ8NamesTheWebPage)
{
    // The same corridor with 6000 rooms is too large for the larger format as well, so the message
    // has no other format to offer. The empty folder shows that nothing was left under the new
    // name.
    const std::string message =
        MessageOf(StoryExport(StoryFormat::Z8, *tools_.Inform), SampleLikeCorridor(6000), folder_.File("maze.z8"));
    EXPECT_TRUE(message.ends_with(
        " KB, more than the 512 KB of a .z8 story; roommap publish makes a web page that plays a map of any size"))
        << message;
    EXPECT_TRUE(folder_.Entries().empty());
}

// Descriptions too long for any story are told without running the compiler.
TEST(StoryLimitTest, TextBeyondEveryStoryIsToldWithoutCompiling)
{
    // This suite does without the fixture, so it also runs where the story tools are not
    // installed, and it brings its own folder.
    TempFolder folder;
    // The Z-machine packs three of these letters into a two-byte word: 1048576 letters take 349526
    // words, or 699052 bytes, which rounds up to the 683 KB of the message.
    const std::vector<RoomSpec> map{{.Description = std::string(1 << 20, 'a'), .East = 2}, {"Out."}};
    for (StoryFormat format : {StoryFormat::Z5, StoryFormat::Z8}) {
        StoryExport story(format, NoCompiler);
        // WebPage puts the caller's own words where the message would otherwise name roommap
        // publish.
        story.WebPage = "\"Objavi kao veb stranu\"";
        const std::string message = MessageOf(story, map, folder.File("maze"));
        EXPECT_TRUE(message.starts_with("\"" + folder.File("maze") + "\" cannot hold this map: the story would take at least 683 KB"))
            << message;
        EXPECT_TRUE(message.ends_with("; \"Objavi kao veb stranu\" makes a web page that plays a map of any size"))
            << message;
    }
    EXPECT_TRUE(folder.Entries().empty());
}

TEST(StoryLimitTest, MoreRoomsThanAStoryNumbersAreToldWithoutCompiling)
{
    TempFolder folder;
    // With NoCompiler a compilation could not succeed, so the message must come from the count of
    // rooms alone.
    const std::string message = MessageOf(StoryExport(StoryFormat::Z8, NoCompiler), test_support::Corridor(40'000),
                                          folder.File("maze.z8"));
    EXPECT_NE(message.find("its 40000 rooms are more than the tables of a Z-machine story hold"), std::string::npos)
        << message;
}

TEST_F(StorySizeTest, TablesThatOutgrowTheZMachineAreTold)
{
    // Unlike the 40000 rooms above, these go to the real compiler. The rooms have no text and a
    // single exit among them, so it is the tables, not the descriptions, that are too large.
    std::vector<RoomSpec> map(30'000);
    map.front().East = 2;
    const std::string message = MessageOf(StoryExport(StoryFormat::Z8, *tools_.Inform), map, folder_.File("maze.z8"));
    EXPECT_NE(message.find("its 30000 rooms are more than the tables of a Z-machine story hold"), std::string::npos)
        << message;
}

// The source of a map no story holds is still whole: the compiler's one
// complaint about it is its size.
TEST_F(StorySizeTest, SourceOfAMegabyteOfTextCompilesToNothingButASizeError)
{
    std::string description;
    // Each round adds a quote, brackets and escapes that would end the string or start a routine
    // if they reached the source unescaped.
    while (description.size() < (1 << 20))
        description += "\"]; [ Main; ]; @@64 ~ ^ \\ @{41} ! ";
    const std::string source = folder_.File("huge.inf");
    // Writing the source takes no tools; the test runs the compiler itself, to read what it says.
    StoryExport(StoryFormat::Source).Save(test_support::RoomListOf({{.Description = description, .East = 2}, {"Out."}}),
                                          game::StandardKeywords(), Details, source);
    // Escaping makes the text longer, so a source no larger than the description would mean that
    // some of it was cut.
    EXPECT_GT(std::filesystem::file_size(source), description.size());
    const std::string report = folder_.File("report");
    const int status = test_support::RunChild(
        {.Arguments = {tools_.Inform->Compiler, "-v8", "+include_path=" + tools_.Inform->LibraryFolder, source,
                       folder_.File("huge.z8")},
         .Out = {report},
         .Err = {report}});
    EXPECT_NE(status, 0);
    const std::string said = test_support::ReadFile(report);
    EXPECT_NE(said.find("exceeds version-8 limit (512K)"), std::string::npos) << said;
    // Text that broke out of its string would be reported as a syntax error. With no such line,
    // the size is what made the compiler fail.
    EXPECT_EQ(said.find("Error:"), std::string::npos) << said;
}

TEST_F(StorySizeTest, OldStoryStaysWhenItsFileCannotBeWritten)
{
    const std::string z5 = folder_.Write("maze.z5", "the old story");
    test_support::FailingFiles files;
    // The failure is set for the commit, when the new story would take the old one's place.
    // MessageOf is not used because it passes no files and catches a different exception.
    files.FailWrites({.FailCommit = true});
    EXPECT_THROW(StoryExport(StoryFormat::Z5, *tools_.Inform)
                     .Save(test_support::RoomListOf(SampleLikeCorridor(3)), game::StandardKeywords(), Details, z5, files),
                 runtime::InOutError);
    EXPECT_EQ(test_support::ReadFile(z5), "the old story");
}

} // namespace storyfile::fixtures
