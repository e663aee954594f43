// Where the game finds its map, from the executable's path.
#include "game/core/map_path.h"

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
        // Characters, not bytes, of the UTF-8 name.
        {"/x/\u017E/\u010Da\u0161a/Game", "/x/\u017E/Fajl/Sobe"},
        {"/igre/\u010Cuda/Game", "/igre/Fajl/Sobe"},
        {"/igre/\u010Cud/Game", "/igreFajl/Sobe"},
        {"/\u017E\u017E\u017E\u017E\u017E/Game", "/\u017EFajl/Sobe"},
        {"/\u017E/Game", "Fajl/Sobe"},
        {"/a/\U0001F3B2\U0001F3B2\U0001F3B2\U0001F3B2/Game", "/a/Fajl/Sobe"},
        // A byte that is not UTF-8 counts as one character.
        {"/a/\xFF\xFE\xC5\xFC/Game", "/a/Fajl/Sobe"},
        {"/a/\xC5\xBE\xC5/Game", "/Fajl/Sobe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapPathFor(c.Executable), c.Map) << c.Executable;
}

} // namespace
} // namespace game
