/*
 * Checks the search for the Inform 6 compiler and its library, and the messages when either is
 * absent. Each test builds a small installation in a temporary folder, with a stub script as the
 * compiler, and hands FindInform a search path and a library folder. The table covers success and
 * the failures whose message is a fixed text. A missing library alone has its own test, because
 * that message contains the temporary folder's path.
 */
#include "storyfile/inform_compiler.h"

#include "runtime/errors.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace storyfile::fixtures {

using test_support::PrintTo;
using test_support::TempFolder;

struct ToolsCase {
    const char* Name;
    bool CompilerThere;
    // Has an effect only when CompilerThere is true; without the file there is nothing to set
    // permissions on.
    bool CompilerRuns; // executable
    bool LibraryThere;
    const char* Message; // empty: found
};

class InformToolsTest : public testing::TestWithParam<ToolsCase> {};

TEST_P(InformToolsTest, MissingToolsNameTheDebianPackages)
{
    const ToolsCase& row = GetParam();
    TempFolder folder;
    std::filesystem::create_directories(folder.File("bin"));
    std::filesystem::create_directories(folder.File("library"));
    if (row.CompilerThere) {
        const std::string compiler = folder.Write("bin/inform6", "#!/bin/sh\n");
        // The permissions are replaced, not added to, so owner_read leaves no execute bit. The
        // file is then there under the right name but must count as not installed.
        std::filesystem::permissions(compiler, row.CompilerRuns ? std::filesystem::perms::owner_all
                                                                : std::filesystem::perms::owner_read);
    }
    if (row.LibraryThere)
        folder.Write("library/Parser.h", "! the library\n");
    // "elsewhere" is never made, so the search has to pass over a folder that does not exist and
    // go on to "bin".
    const std::string path = folder.File("elsewhere") + ":" + folder.File("bin");
    try {
        const InformTools tools = FindInform(path, folder.File("library"));
        // Reaching this line means both tools were found, which is right only for a row with an
        // empty message; a failure is compared in the handler instead.
        EXPECT_STREQ(row.Message, "");
        EXPECT_EQ(tools.Compiler, folder.File("bin/inform6"));
        EXPECT_EQ(tools.LibraryFolder, folder.File("library"));
    } catch (const runtime::Error& error) {
        EXPECT_STREQ(error.what(), row.Message);
    }
}

// With both tools missing, one apt-get command names both packages, so the search must not stop at
// the first one it lacks.
INSTANTIATE_TEST_SUITE_P(Installs, InformToolsTest, testing::Values(
    ToolsCase{"BothThere", true, true, true, ""},
    ToolsCase{"NeitherThere", false, false, false,
              "a .z5 or .z8 story needs Inform 6, which is not installed: apt-get install inform6-compiler inform6-library"},
    ToolsCase{"CompilerMissing", false, false, true,
              "a .z5 or .z8 story needs Inform 6, which is not installed: apt-get install inform6-compiler"},
    ToolsCase{"CompilerThatCannotRun", true, false, true,
              "a .z5 or .z8 story needs Inform 6, which is not installed: apt-get install inform6-compiler"}),
    test_support::CaseName());

TEST(InformToolsTest, MissingLibraryNamesItsPackageAndFolder)
{
    TempFolder folder;
    const std::string compiler = folder.Write("inform6", "#!/bin/sh\n");
    // The stub must be executable, or the error would be about the compiler and not the library.
    std::filesystem::permissions(compiler, std::filesystem::perms::owner_all);
    try {
        FindInform(folder.File(""), folder.File("no-library"));
        ADD_FAILURE() << "found a library that is not there";
    } catch (const runtime::Error& error) {
        EXPECT_EQ(std::string(error.what()), "a .z5 or .z8 story needs the Inform 6 library, which is not installed in "
                                                 + folder.File("no-library") + ": apt-get install inform6-library");
    }
}

} // namespace storyfile::fixtures
