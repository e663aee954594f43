// Where the game finds its map, from the executable's path.
#include "game/core/game.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(MapPath, DropsFiveCharactersOfTheDirectoryPart)
{
    struct Case {
        const char* Executable;
        const char* Map;
    };
    const Case cases[] = {
        {"/x/build/game/Game", "/x/build/Fajl/Sobe"},
        {"/play/Bin/Game", "/playFajl/Sobe"},
        {"/work/b/game/quorrin-tty", "/work/b/Fajl/Sobe"},
        {"/abcd/Game", "/Fajl/Sobe"},
        {"/abc/Game", "Fajl/Sobe"},
        {"/Game", "Fajl/Sobe"},
        {"Game", "Fajl/Sobe"},
        {"", "Fajl/Sobe"},
        {"/abcde/Game", "/aFajl/Sobe"},
        {"/x/game/", "/x/Fajl/Sobe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapPathFor(c.Executable), c.Map) << c.Executable;
}

} // namespace
} // namespace game
