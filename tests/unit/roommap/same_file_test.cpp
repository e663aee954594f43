// No verb writes over a file it reads: the output file, or standard output sent
// into one, that is an input (by name, through a link, or as standard input) is
// refused before anything is written, and every input stays as it was.
#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/unit/roommap/roommap_fixtures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace roommap {
namespace {

using fixtures::MapFileBytes;
using fixtures::PrintTo;
using fixtures::TempFolder;

// One command line whose output is also one of its inputs. Rows that leave out the last fields get
// empty names there, which the test turns into /dev/null.
struct SameFileCase {
    const char* Name;
    // A function and not a ready list, because the paths depend on a folder that is made only when
    // the test runs.
    std::function<std::vector<std::string>(const TempFolder&)> Arguments;
    const char* Refused;          // the output named in the error, in the folder; "-" for standard output
    const char* StandardIn = "";  // a file of the folder as standard input
    const char* StandardOut = ""; // a file of the folder that standard output is appended to
};

class OutputOverInput : public testing::TestWithParam<SameFileCase> {};

// Fills a folder with good inputs, runs the row's command there, then checks the exit status, how
// the error begins and the bytes of the inputs.
TEST_P(OutputOverInput, IsRefusedAndEveryInputStays)
{
    const SameFileCase& c = GetParam();
    TempFolder folder;
    const std::string map = MapFileBytes({{.Description = "Hall", .East = 2}, {"End"}});
    const std::string json = R"({"rooms": [{"east": 2}, {"west": 1}]})";
    const std::string walk = "Quorrin V1.0\r\n\r\nHall\r\nAvailable exits: EAST\r\n\r\nWaiting for command: \r\n";
    folder.Write("maze", map);
    folder.Write("maze.json", json);
    folder.Write("Controls.txt", "HELP\r\nQUIT\r\nLOOK\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n");
    folder.Write("walk.txt", walk);
    ::symlink("maze", folder.File("maze.svg").c_str());
    ::symlink("maze", folder.File("maze.z5").c_str());
    ::symlink("Controls.txt", folder.File("keys.inf").c_str());
    // The copy to compare with at the end. The link keys.inf leads to this file, so a write
    // through the link would show up here.
    const std::string keywords = folder.Read("Controls.txt");

    std::vector<std::string> words{ROOMMAP_EXECUTABLE};
    for (const std::string& word : c.Arguments(folder))
        words.push_back(word);
    // An empty name is false at its first character and opens /dev/null instead. What File returns
    // lasts until the end of the whole statement, so the pointer is still good inside open.
    const int in = ::open(*c.StandardIn ? folder.File(c.StandardIn).c_str() : "/dev/null", O_RDONLY | O_CLOEXEC);
    // Opened to append and without O_TRUNC, so the opening itself changes nothing and a changed
    // byte can only come from the program.
    const int out = ::open(*c.StandardOut ? folder.File(c.StandardOut).c_str() : "/dev/null", O_WRONLY | O_APPEND | O_CLOEXEC);
    const int status = test_support::RunChild(
        {.Arguments = words, .In = {.Descriptor = in}, .Out = {.Descriptor = out}, .Err = {folder.File("err")}});
    ::close(in);
    ::close(out);

    EXPECT_EQ(status, 1);
    // The error names the output as it was given, not what it leads to: for
    // ExportOverItsMapThroughALink that is maze.z5, although the file behind it is maze.
    const std::string refused = std::string(c.Refused) == "-"
        ? std::string("Cannot write to standard output. ")
        : "Cannot create file \"" + folder.File(c.Refused) + "\". ";
    const std::string err = folder.Read("err");
    // Searching backwards from position 0 can match only at the start, so this asks for a prefix.
    // The name of the input that follows the quote is not checked.
    EXPECT_EQ(err.rfind("roommap: " + refused + "It is also the input \"", 0), 0u) << err;
    // The links' targets are read under their own names, which shows a write that went through
    // maze.svg, maze.z5 or keys.inf.
    EXPECT_EQ(folder.Read("maze"), map);
    EXPECT_EQ(folder.Read("maze.json"), json);
    EXPECT_EQ(folder.Read("Controls.txt"), keywords);
    EXPECT_EQ(folder.Read("walk.txt"), walk);
}

// The rows give the same path twice, a link to an input, an input on standard input, or an input
// as standard output. In BuildFromStandardInputOverIt the input is only "-" on the command line,
// so comparing names cannot find the clash with maze.json.
INSTANTIATE_TEST_SUITE_P(
    Verbs, OutputOverInput,
    testing::Values(
        SameFileCase{"PublishOverItsMap", [](const TempFolder& f) { return std::vector<std::string>{"publish", f.File("maze"), f.File("maze")}; },
                     "maze"},
        SameFileCase{"PublishOverItsKeywords",
                     [](const TempFolder& f) {
                         // The clash is with the keyword file after --controls, not with the map.
                         return std::vector<std::string>{"publish", f.File("maze"), f.File("Controls.txt"), "--controls", f.File("Controls.txt")};
                     },
                     "Controls.txt"},
        SameFileCase{"ExportOverItsMapThroughALink",
                     [](const TempFolder& f) { return std::vector<std::string>{"export", f.File("maze"), f.File("maze.z5")}; },
                     "maze.z5"},
        SameFileCase{"ExportOverItsKeywordsThroughALink",
                     [](const TempFolder& f) {
                         // Output and keyword file differ in name only, since keys.inf is a link
                         // to Controls.txt.
                         return std::vector<std::string>{"export", f.File("maze"), f.File("keys.inf"), "--controls", f.File("Controls.txt")};
                     },
                     "keys.inf"},
        SameFileCase{"BuildOverItsJson",
                     [](const TempFolder& f) { return std::vector<std::string>{"build", f.File("maze.json"), "-o", f.File("maze.json")}; },
                     "maze.json"},
        SameFileCase{.Name = "BuildFromStandardInputOverIt",
                     .Arguments = [](const TempFolder& f) { return std::vector<std::string>{"build", "-", "-o", f.File("maze.json")}; },
                     .Refused = "maze.json",
                     .StandardIn = "maze.json"},
        SameFileCase{"DrawOverItsMapThroughALink",
                     [](const TempFolder& f) { return std::vector<std::string>{"draw", f.File("maze"), f.File("maze.svg")}; }, "maze.svg"},
        SameFileCase{.Name = "DumpAppendedToItsMap",
                     .Arguments = [](const TempFolder& f) { return std::vector<std::string>{"dump", f.File("maze")}; },
                     .Refused = "-",
                     .StandardOut = "maze"},
        SameFileCase{.Name = "TestAppendedToItsWalkthrough",
                     .Arguments = [](const TempFolder& f) { return std::vector<std::string>{"test", f.File("maze"), f.File("walk.txt")}; },
                     .Refused = "-",
                     .StandardOut = "walk.txt"}),
    test_support::CaseName());

} // namespace
} // namespace roommap
