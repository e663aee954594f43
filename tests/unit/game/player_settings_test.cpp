// What the window remembers for its player, read leniently and written keeping the rest.
#include "tests/unit/game/game_fixture.h"
#include "game/core/log_zoom.h"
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
    // No value and an empty string differ: without a value no file is written, so loading meets a
    // missing file.
    if (c.File)
        test_support::WriteFile(file, *c.File);
    EXPECT_EQ(LoadPlayerSettings(file), c.Expected);
}

// A zoom that is not one of the levels, or is the designed 100, reads as no zoom at all. Earlier
// points are instead divided by 8 and brought to a level: 14 gives 175, 9 gives 112.5 and so 110,
// and 60 gives 750, which is held at 500. A zoom in the file wins even when it stands after the
// points.
INSTANTIATE_TEST_SUITE_P(
    Files, PlayerSettingsRead,
    testing::Values(SettingsCase{"None", std::nullopt, {}},
                    SettingsCase{"Both", "keep-transcripts=yes\nlog-zoom=175\n", {true, 175}},
                    SettingsCase{"Off", "keep-transcripts=no\n", {false, std::nullopt}},
                    SettingsCase{"NotANumber", "log-zoom=125%\n", {}},
                    SettingsCase{"NoLevel", "log-zoom=120\n", {}},
                    SettingsCase{"TheDesignedSize", "log-zoom=100\n", {}},
                    SettingsCase{"Huge", "log-zoom=99999999999\n", {}},
                    SettingsCase{"UnknownYes", "keep-transcripts=YES\n", {}},
                    SettingsCase{"OtherSettingsBeside", "colour=blue\nlog-zoom=90\n", {false, 90}},
                    // Points of the designed 8, as earlier versions kept the size: the nearest level.
                    SettingsCase{"EarlierPoints", "keep-transcripts=yes\nlog-point-size=14\n", {true, 175}},
                    SettingsCase{"EarlierPointsBetweenLevels", "log-point-size=9\n", {false, 110}},
                    SettingsCase{"EarlierPointsBeyondTheLargest", "log-point-size=60\n", {false, 500}},
                    SettingsCase{"EarlierPointsNotANumber", "log-point-size=14pt\n", {}},
                    SettingsCase{"EarlierPointsZero", "log-point-size=0\n", {}},
                    SettingsCase{"TheZoomBeforeEarlierPoints", "log-point-size=14\nlog-zoom=80\n", {false, 80}}),
    test_support::CaseName());

TEST(LogZoom, StepsAsABrowserBetweenTheEnds)
{
    EXPECT_EQ(StepLogZoom(100, +1), 110);
    EXPECT_EQ(StepLogZoom(100, -1), 90);
    EXPECT_EQ(StepLogZoom(125, +1), 150);
    // At either end the step gives back the percentage it was handed. The loop below relies on
    // this to stop.
    EXPECT_EQ(StepLogZoom(500, +1), 500);
    EXPECT_EQ(StepLogZoom(75, -1), 75);
    // From between two levels, to the nearer one on that side.
    EXPECT_EQ(StepLogZoom(120, +1), 125);
    EXPECT_EQ(StepLogZoom(120, -1), 110);
    int percent = DesignedLogZoom;
    std::vector<int> up;
    while (StepLogZoom(percent, +1) != percent)
        up.push_back(percent = StepLogZoom(percent, +1));
    // The list starts at 110 because the starting size is not pushed; a level added to or taken
    // from the zoom table above 100 has to be changed here too.
    EXPECT_EQ(up, (std::vector<int>{110, 125, 150, 175, 200, 250, 300, 400, 500}));
    EXPECT_EQ(NearestLogZoom(112.5), 110);
    // 85 lies exactly between 80 and 90, and the tie goes to the smaller level.
    EXPECT_EQ(NearestLogZoom(85), 80);
}

TEST(PlayerSettingsWritten, KeepOtherSettingsAndReadBack)
{
    TempFolder folder;
    const std::string file = folder.File("config/quorrin/settings");
    std::filesystem::create_directories(folder.File("config/quorrin"));
    test_support::WriteFile(file, "colour=blue\nlog-point-size=9\n");
    // No zoom is set here, so no zoom line is written, but the old points line must go all the
    // same. Left in the file, its 9 points would be read back as 110 percent.
    SavePlayerSettings(file, {true, std::nullopt});
    // The earlier size in points is dropped once the zoom is written.
    EXPECT_EQ(ReadFile(file), "colour=blue\nkeep-transcripts=yes\n");
    // The second save works on the file left by the first, so the yes written before has to be
    // replaced by the new value.
    SavePlayerSettings(file, {false, 125});
    EXPECT_EQ(LoadPlayerSettings(file), (PlayerSettings{false, 125}));
}

} // namespace
} // namespace game::fixtures
