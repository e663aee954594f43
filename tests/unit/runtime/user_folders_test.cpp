// The per-user folders by the XDG rules, small files read whole, and settings files.
#include "runtime/user_folders.h"
#include "runtime/errors.h"
#include "runtime/settings_file.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {
namespace {

using test_support::PrintTo;
using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

// Sets (or, with nothing, unsets) an environment variable for a scope.
class Variable {
public:
    Variable(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        // The old value is copied before the change, since setenv and unsetenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    // Puts back the old value, or unsets the variable if it had none. Objects for the same name
    // must therefore end in the reverse order of their making, as locals do.
    ~Variable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* name_;
    // Without a value the variable was not set at all, which is not the same as set to an empty
    // text.
    std::optional<std::string> old_;
};

struct FolderCase {
    const char* Name;
    std::optional<std::string> Value; // of the XDG variable
    // Empty stands for the fallback under HOME, which differs for each of the three variables.
    std::string Expected;             // ~ for HOME
};

class UserFolders : public testing::TestWithParam<FolderCase> {};

TEST_P(UserFolders, FollowTheBaseDirectoryRules)
{
    const FolderCase& c = GetParam();
    Variable home("HOME", "/home/player");
    // Each variable goes with its fallback and the function that reads it. HOME is fixed first, as
    // the fallbacks are built on it.
    for (auto [variable, fallback, find] : {std::tuple{"XDG_STATE_HOME", "/home/player/.local/state", &StateFolder},
                                            std::tuple{"XDG_DATA_HOME", "/home/player/.local/share", &DataFolder},
                                            std::tuple{"XDG_CONFIG_HOME", "/home/player/.config", &ConfigFolder}}) {
        Variable set(variable, c.Value);
        // The program's name is added in either case: "/srv/player" gives "/srv/player/quorrin",
        // while "state", being relative, gives "/home/player/.local/state/quorrin" for the first
        // variable.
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
    // The second call finds the whole path there already and must succeed without a change.
    MakeFolders(made);
    struct stat info {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    WriteFile(folder.File("file"), "x");
    // A plain file in the way is an error, both as a parent of the folder wanted and, in the next
    // line, as the folder itself.
    EXPECT_THROW(MakeFolders(folder.File("file/below")), InOutError);
    EXPECT_THROW(MakeFolders(folder.File("file")), InOutError);
}

// A per-user folder that exists already but that another user may change (a
// misconfigured $XDG_STATE_HOME in a shared folder) is refused, naming it,
// before anything is read from it or made in it.
struct SharedCase {
    const char* Name;
    mode_t BaseMode;
    mode_t ProgramMode = 0;     // of base/quorrin; 0: it does not exist
    uid_t Owner = 0;            // of the folder with the last mode given; 0: the test's
    const char* Refused = "";   // the folder named, "state" or "state/quorrin"; empty: used
    const char* Reason = "";
};

class SharedUserFolders : public testing::TestWithParam<SharedCase> {};

TEST_P(SharedUserFolders, AreRefusedNamingTheFolder)
{
    const SharedCase& c = GetParam();
    // Only the rows with an Owner need root; the others run for any user.
    if (c.Owner && ::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    TempFolder folder;
    const std::string base = folder.File("state");
    Variable state("XDG_STATE_HOME", base);
    // The mode given at creation is cut by the umask, so chmod sets the exact bits of the row
    // afterwards.
    std::filesystem::create_directory(base);
    ::chmod(base.c_str(), c.BaseMode);
    // Called outside the outcome helper below, so working out the path must not throw even for a
    // bad base; the refusal has to come from the read or the write.
    const std::string program = StateFolder("quorrin");
    if (c.ProgramMode) {
        std::filesystem::create_directory(program);
        ::chmod(program.c_str(), c.ProgramMode);
    }
    // The program's folder changes hands if the row made one, otherwise the base does, so that one
    // folder alone is at fault.
    if (c.Owner)
        ::chown((c.ProgramMode ? program : base).c_str(), c.Owner, c.Owner);

    // Refused is tested by its first character, so an empty text means "used". BaseAnyoneMayWrite
    // expects the path of "state" followed by "Anyone may write in it".
    const std::string expected = *c.Refused
        ? "Cannot use folder \"" + folder.File(c.Refused) + "\". " + c.Reason : std::string("used");
    // Turns a normal return and a refusal into texts that one comparison can cover. Any other
    // exception passes through and fails the test.
    const auto outcome = [](auto use) -> std::string {
        try {
            use();
            return "used";
        } catch (const InOutError& error) {
            return error.what();
        }
    };
    // Reading comes first, while the file does not exist yet: in a row that is accepted, a missing
    // file still counts as "used".
    EXPECT_EQ(outcome([&] { ReadSmallFile(program + "/last-game"); }), expected) << "reading";
    EXPECT_EQ(outcome([&] { WriteSmallFile(program + "/transcripts/last-game", "kept"); }), expected) << "writing";
    // The file must exist exactly when the folder was accepted, which shows that a refused write
    // left no file behind.
    EXPECT_EQ(std::filesystem::exists(program + "/transcripts/last-game"), !*c.Refused);
}

// Others may read the folders (0755) but not write in them. The sticky bit of 01777 makes no
// difference, and the rows with another owner use 0700, so ownership alone causes the refusal.
INSTANTIATE_TEST_SUITE_P(
    Folders, SharedUserFolders,
    testing::Values(SharedCase{.Name = "PrivateBase", .BaseMode = 0700},
                    SharedCase{.Name = "BaseOthersMayRead", .BaseMode = 0755, .ProgramMode = 0755},
                    SharedCase{.Name = "BaseAnyoneMayWrite", .BaseMode = 0777, .Refused = "state", .Reason = "Anyone may write in it"},
                    SharedCase{.Name = "StickyBaseAnyoneMayWrite", .BaseMode = 01777, .Refused = "state", .Reason = "Anyone may write in it"},
                    SharedCase{.Name = "BaseItsGroupMayWrite", .BaseMode = 0770, .Refused = "state", .Reason = "Its group may write in it"},
                    SharedCase{.Name = "BaseOfAnotherUser", .BaseMode = 0700, .Owner = 4242, .Refused = "state", .Reason = "It belongs to another user"},
                    SharedCase{.Name = "ProgramFolderAnyoneMayWrite", .BaseMode = 0700, .ProgramMode = 0777, .Refused = "state/quorrin", .Reason = "Anyone may write in it"},
                    SharedCase{.Name = "ProgramFolderOfAnotherUser", .BaseMode = 0700, .ProgramMode = 0700, .Owner = 4242, .Refused = "state/quorrin", .Reason = "It belongs to another user"}),
    test_support::CaseName());

// A base folder reached through a link is judged by the folder it names.
TEST(SharedUserFolders, AreRefusedThroughALink)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.File("shared"));
    ::chmod(folder.File("shared").c_str(), 0777);
    std::filesystem::create_directory_symlink(folder.File("shared"), folder.File("state"));
    Variable state("XDG_STATE_HOME", folder.File("state"));
    try {
        MakeFolders(StateFolder("quorrin"));
        ADD_FAILURE() << "a folder was made in a folder anyone may write";
    } catch (const InOutError& error) {
        // The mode judged is that of "shared", but the message names "state", the path that the
        // user set.
        EXPECT_EQ(std::string(error.what()), "Cannot use folder \"" + folder.File("state") + "\". Anyone may write in it");
        EXPECT_EQ(error.SystemError(), EACCES);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("shared")));
}

TEST(SmallFiles, AreReadWholeWithinTheirLimit)
{
    TempFolder folder;
    EXPECT_EQ(ReadSmallFile(folder.File("missing")), std::nullopt);
    WriteSmallFile(folder.File("new/folder/file"), "12345");
    // The limit is inclusive: five bytes pass a limit of 5, and with a limit of 4 the read throws
    // instead of returning a shortened text.
    EXPECT_EQ(ReadSmallFile(folder.File("new/folder/file"), 5), "12345");
    EXPECT_THROW(ReadSmallFile(folder.File("new/folder/file"), 4), InOutError);
    // Only a missing file gives nullopt; a folder under that name is an error.
    EXPECT_THROW(ReadSmallFile(folder.File("new")), InOutError);
}

TEST(SettingsFile, RoundTripsAndSkipsWhatItCannotHold)
{
    TempFolder folder;
    const std::string file = folder.File("config/settings");
    EXPECT_TRUE(ReadSettings(file).empty());
    // A line break in a name or value, or an equals sign in a name, would read back as something
    // else, so those three entries are left out. The equals sign in "/a=b c" may stay, as a line
    // is split at its first one.
    WriteSettings(file, {{"font", "12"}, {"path", "/a=b c"}, {"bad\nname", "x"}, {"bad=name", "x"}, {"badvalue", "a\nb"}, {"empty", ""}});
    EXPECT_EQ(ReadFile(file), "empty=\nfont=12\npath=/a=b c\n");
    EXPECT_EQ(ReadSettings(file), (Settings{{"empty", ""}, {"font", "12"}, {"path", "/a=b c"}}));
    // Reading is looser than writing: a line without an equals sign is skipped, an empty name is
    // kept, a CR stays in the value and the last line needs no line end.
    WriteFile(file, "no equals sign\nkey=value\r\n=nameless\nlast=no line end");
    EXPECT_EQ(ReadSettings(file), (Settings{{"", "nameless"}, {"key", "value\r"}, {"last", "no line end"}}));
}

} // namespace
} // namespace runtime
