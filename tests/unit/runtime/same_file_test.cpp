// An output that is also an input, by what the names reach: the file itself,
// through links of either kind, and never two files that only look alike.
#include "runtime/same_file.h"
#include "runtime/errors.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {
namespace {

using test_support::PrintTo;
using test_support::TempFolder;
using test_support::WriteFile;

struct SameFileCase {
    const char* Name;
    // Runs after both inputs are written and before the check, so it can link to "map" or copy it.
    std::function<void(const TempFolder&)> Make; // "map" exists already
    // A name inside the temporary folder, joined to its path by the test.
    std::string Output;
    bool Refused;
};

class OutputThatIsAnInput : public testing::TestWithParam<SameFileCase> {};

TEST_P(OutputThatIsAnInput, IsRefusedBeforeAnythingIsWritten)
{
    const SameFileCase& c = GetParam();
    TempFolder folder;
    WriteFile(folder.File("map"), "the map");
    // This input is passed first and is never the output, so a refusal depends on the check going
    // on to the second input.
    WriteFile(folder.File("keywords"), "the keywords");
    c.Make(folder);
    const std::string output = folder.File(c.Output);
    // Both outcomes end in one check of Refused: a normal return expects false, an InOutError
    // expects true and the exact message.
    try {
        RefuseOutputThatIsAnInput(output, {folder.File("keywords"), folder.File("map")});
        EXPECT_FALSE(c.Refused) << "not refused";
    } catch (const InOutError& error) {
        EXPECT_TRUE(c.Refused) << error.what();
        // The message gives the output by its full path but the input as the caller spelled it, so
        // a link or "sub/../map" is still reported against "map".
        EXPECT_EQ(std::string(error.what()),
                  "Cannot create file \"" + FullPath(output) + "\". It is also the input \"" + folder.File("map") + "\"");
    }
    EXPECT_EQ(test_support::ReadFile(folder.File("map")), "the map");
}

// "sub" has to exist, because the system looks up each part of "sub/../map" in turn. The copy
// holds the same bytes in another file, so comparing contents would refuse it wrongly. A blocking
// open of the FIFO would wait for its other end, so a check that opened the output that way would
// hang.
INSTANTIATE_TEST_SUITE_P(
    Names, OutputThatIsAnInput,
    testing::Values(
        SameFileCase{"TheSameName", [](const TempFolder&) {}, "map", true},
        SameFileCase{"ADifferentSpelling", [](const TempFolder& f) { std::filesystem::create_directory(f.File("sub")); },
                     "sub/../map", true},
        SameFileCase{"ASymbolicLink", [](const TempFolder& f) { ::symlink("map", f.File("link").c_str()); }, "link", true},
        SameFileCase{"AHardLink", [](const TempFolder& f) { ::link(f.File("map").c_str(), f.File("hard").c_str()); },
                     "hard", true},
        SameFileCase{"ACopy", [](const TempFolder& f) { WriteFile(f.File("copy"), "the map"); }, "copy", false},
        SameFileCase{"AMissingFile", [](const TempFolder&) {}, "page.html", false},
        SameFileCase{"ADanglingLink", [](const TempFolder& f) { ::symlink("nowhere", f.File("link").c_str()); }, "link", false},
        SameFileCase{"AFifo", [](const TempFolder& f) { ::mkfifo(f.File("fifo").c_str(), 0600); }, "fifo", false}),
    test_support::CaseName());

// Standard output sent into an input (a shell's >> onto the map) is refused as
// an output file is; a terminal or a pipe is never an input.
TEST(OutputThatIsAnInput, IsRefusedAtADescriptor)
{
    TempFolder folder;
    WriteFile(folder.File("map"), "the map");
    const int appended = ::open(folder.File("map").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(appended, 0);
    try {
        // A descriptor has no name of its own, so the caller passes the words that the message
        // uses for it.
        RefuseOutputThatIsAnInput(appended, "standard output", {folder.File("map")});
        ADD_FAILURE() << "not refused";
    } catch (const InOutError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot write to standard output. It is also the input \"" + folder.File("map") + "\"");
    }
    ::close(appended);
    // The array hides the function of the same name for the rest of the scope, so the call below
    // needs its "::".
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // /dev/stdin is among the inputs, so the fresh pipe must be accepted even beside an input that
    // may be a pipe itself.
    EXPECT_NO_THROW(RefuseOutputThatIsAnInput(pipe[1], "standard output", {folder.File("map"), "/dev/stdin"}));
    ::close(pipe[0]);
    ::close(pipe[1]);
}

} // namespace
} // namespace runtime
