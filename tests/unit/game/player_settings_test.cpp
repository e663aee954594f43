// What the window remembers for its player, read leniently and written keeping the rest.
#include "tests/unit/game/game_fixture.h"
#include "game/core/player_settings.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace game::fixtures {
namespace {

struct SettingsCase {
    const char* Name;
    std::optional<std::string> File; // nothing: no file
    PlayerSettings Expected;
};

class PlayerSettingsRead : public testing::TestWithParam<SettingsCase> {};

TEST_P(PlayerSettingsRead, TakeWhatTheyUnderstandAndDefaultTheRest)
{
    const SettingsCase& c = GetParam();
    TempFolder folder;
    const std::string file = folder.File("settings");
    if (c.File)
        test_support::WriteFile(file, *c.File);
    EXPECT_EQ(LoadPlayerSettings(file), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlayerSettingsRead,
    testing::Values(SettingsCase{"None", std::nullopt, {}},
                    SettingsCase{"Both", "keep-transcripts=yes\nlog-point-size=14\n", {true, 14}},
                    SettingsCase{"Off", "keep-transcripts=no\n", {false, std::nullopt}},
                    SettingsCase{"NotANumber", "log-point-size=14pt\n", {}},
                    SettingsCase{"Zero", "log-point-size=0\n", {}},
                    SettingsCase{"Huge", "log-point-size=99999999999\n", {}},
                    SettingsCase{"UnknownYes", "keep-transcripts=YES\n", {}},
                    SettingsCase{"OtherSettingsBeside", "colour=blue\nlog-point-size=9\n", {false, 9}}),
    test_support::CaseName());

TEST(PlayerSettingsWritten, KeepOtherSettingsAndReadBack)
{
    TempFolder folder;
    const std::string file = folder.File("config/quorrin/settings");
    std::filesystem::create_directories(folder.File("config/quorrin"));
    test_support::WriteFile(file, "colour=blue\nlog-point-size=9\n");
    SavePlayerSettings(file, {true, std::nullopt});
    EXPECT_EQ(ReadFile(file), "colour=blue\nkeep-transcripts=yes\n");
    SavePlayerSettings(file, {false, 12});
    EXPECT_EQ(LoadPlayerSettings(file), (PlayerSettings{false, 12}));
}

} // namespace
} // namespace game::fixtures
