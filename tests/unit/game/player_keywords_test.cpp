// The keywords that stand in for the installed game's: the player's file while
// there is one, else the installation's sample.
#include "game/core/player_keywords.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace game {
namespace {

using test_support::TempFolder;

TEST(GameKeywordFile, IsThePlayersWhileThereIsOneElseTheSample)
{
    TempFolder folder;
    const runtime::Installation installation{.GameMap = "", .SampleControls = folder.File("sample"), .WebPlayer = ""};
    const std::string player = folder.File("Controls.txt");

    std::optional<KeywordFileChoice> chosen = GameKeywordFile(player, installation);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->File, folder.File("sample"));
    EXPECT_TRUE(chosen->Sample);
    EXPECT_FALSE(GameKeywordFile(player, std::nullopt)) << "no file is made up where neither is there";

    // Anything by the player's name is theirs, to be read (and to fail there) rather than passed over.
    std::filesystem::create_directory_symlink(folder.File("nowhere"), player);
    for (const auto& installed : {std::optional(installation), std::optional<runtime::Installation>()}) {
        chosen = GameKeywordFile(player, installed);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->File, player);
        EXPECT_FALSE(chosen->Sample);
    }
}

} // namespace
} // namespace game
