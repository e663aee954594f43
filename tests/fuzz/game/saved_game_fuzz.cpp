// Random saved-game files through Open Game: the player lands in the saved room
// when the map has it, and otherwise stays where he was.
#include "harnesses.h"

#include <cstdint>
#include <cstring>

namespace game::fuzzing {

void FuzzSavedGame(std::string_view bytes)
{
    const FuzzFolder& folder = FuzzFolder::Get();
    WriteFile(folder.File("Controls.txt"), "HELP\r\nQUIT\r\nLOOK\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n");
    WriteFile(folder.File("fuzz.sav"), std::string(bytes));

    InputBytes noAnswers(nullptr, 0);
    FuzzHost host(noAnswers);
    LogMirror mirror;
    Game game(host, folder.File("Sobe"), folder.File("Controls.txt"));
    game.Log().AddViewer(&mirror);
    game.Start();
    game.EnterCommand("go south");
    const std::int64_t before = game.Rooms().CurrentRoom->Id;

    host.FileToChoose = folder.File("fuzz.sav");
    game.OpenGameChosen();
    CheckInvariants(game, mirror);

    std::int64_t expected = before;
    if (bytes.size() >= 4) {
        std::int32_t stored = 0;
        std::memcpy(&stored, bytes.data(), sizeof stored);
        if (stored <= game.Rooms().RoomCount)
            expected = stored < 1 ? 1 : stored;
    }
    if (game.Rooms().CurrentRoom->Id != expected)
        Fail("Open Game put the player in the wrong room");
    if (host.Errors != 0)
        Fail("a readable saved game was reported as an error");
}

} // namespace game::fuzzing
