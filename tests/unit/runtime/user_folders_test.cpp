// The per-user folders by the XDG rules, small files read whole, and settings files.
#include "runtime/user_folders.h"
#include "runtime/errors.h"
#include "runtime/settings_file.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace runtime {
namespace {

using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

// Sets (or, with nothing, unsets) an environment variable for a scope.
class Variable {
public:
    Variable(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        // Copied into a string before the change below, because setenv and unsetenv may invalidate
        // the pointer getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    // An old value that was set but empty comes back as empty, while a variable that was unset is
    // removed again.
    ~Variable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

struct FolderCase {
    const char* Name;
    std::optional<std::string> Value; // of the XDG variable
    // Empty means the fallback under HOME that the test pairs with each variable; otherwise the
    // folder expected before "/quorrin".
    std::string Expected;             // ~ for HOME
};

class UserFolders : public testing::TestWithParam<FolderCase> {};

TEST_P(UserFolders, FollowTheBaseDirectoryRules)
{
    const FolderCase& c = GetParam();
    // With HOME fixed, the fallbacks do not depend on who runs the test.
    Variable home("HOME", "/home/player");
    for (auto [variable, fallback, find] : {std::tuple{"XDG_STATE_HOME", "/home/player/.local/state", &StateFolder},
                                            std::tuple{"XDG_DATA_HOME", "/home/player/.local/share", &DataFolder},
                                            std::tuple{"XDG_CONFIG_HOME", "/home/player/.config", &ConfigFolder}}) {
        // Restored at the end of each pass, so one variable's value never reaches the next one's
        // check.
        Variable set(variable, c.Value);
        // With "state" in XDG_STATE_HOME the result is "/home/player/.local/state/quorrin"; with
        // "/srv/player" it is "/srv/player/quorrin".
        EXPECT_EQ(find("quorrin"), (c.Expected.empty() ? std::string(fallback) : c.Expected) + "/quorrin") << variable;
    }
}

INSTANTIATE_TEST_SUITE_P(Variables, UserFolders,
                         testing::Values(FolderCase{"Set", "/srv/player", "/srv/player"},
                                         FolderCase{"Unset", std::nullopt, ""},
                                         FolderCase{"Empty", "", ""},
                                         FolderCase{"RelativeIsIgnored", "state", ""}),
                         test_support::CaseName());

TEST(UserFolders, AreMadeForTheUserAlone)
{
    TempFolder folder;
    const std::string made = folder.File("a/b/c");
    MakeFolders(made);
    // Folders that exist already are no error.
    MakeFolders(made);
    struct stat info {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits and leaves the permissions; only the innermost folder is
    // looked at.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    WriteFile(folder.File("file"), "x");
    // A plain file is refused both as a parent and as the folder itself.
    EXPECT_THROW(MakeFolders(folder.File("file/below")), InOutError);
    EXPECT_THROW(MakeFolders(folder.File("file")), InOutError);
}

TEST(SmallFiles, AreReadWholeWithinTheirLimit)
{
    TempFolder folder;
    // A missing file is an ordinary answer, unlike one too large or a folder, which throw.
    EXPECT_EQ(ReadSmallFile(folder.File("missing")), std::nullopt);
    WriteSmallFile(folder.File("new/folder/file"), "12345");
    // The limit is inclusive: five bytes pass at 5, and at 4 they throw instead of being cut
    // short.
    EXPECT_EQ(ReadSmallFile(folder.File("new/folder/file"), 5), "12345");
    EXPECT_THROW(ReadSmallFile(folder.File("new/folder/file"), 4), InOutError);
    EXPECT_THROW(ReadSmallFile(folder.File("new")), InOutError);
}

TEST(SettingsFile, RoundTripsAndSkipsWhatItCannotHold)
{
    TempFolder folder;
    const std::string file = folder.File("config/settings");
    EXPECT_TRUE(ReadSettings(file).empty());
    // A line break in a name or value, or an equals sign in a name, would read back as something
    // else, so those entries are left out. An equals sign in a value is kept, since the first one
    // on the line ends the name.
    WriteSettings(file, {{"font", "12"}, {"path", "/a=b c"}, {"bad\nname", "x"}, {"bad=name", "x"}, {"badvalue", "a\nb"}, {"empty", ""}});
    EXPECT_EQ(ReadFile(file), "empty=\nfont=12\npath=/a=b c\n");
    EXPECT_EQ(ReadSettings(file), (Settings{{"empty", ""}, {"font", "12"}, {"path", "/a=b c"}}));
    WriteFile(file, "no equals sign\nkey=value\r\n=nameless\nlast=no line end");
    // Only the line without an equals sign is skipped. A CR stays in the value, and the name may
    // be empty.
    EXPECT_EQ(ReadSettings(file), (Settings{{"", "nameless"}, {"key", "value\r"}, {"last", "no line end"}}));
}

} // namespace
} // namespace runtime
