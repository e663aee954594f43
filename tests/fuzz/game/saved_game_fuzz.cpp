// Random saved-game files through Open Game and through start-up: the player
// lands in the saved room when the map has it, and otherwise stays where he was
// (Open Game) or starts in the first room (start-up).
#include "tests/fuzz/game/harnesses.h"
#include "tests/support/standard_keywords.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace game::fuzzing {

void FuzzSavedGame(std::string_view bytes)
{
    const FuzzFolder& folder = FuzzFolder::Get();
    WriteFile(folder.File("Controls.txt"), test_support::StandardKeywords);
    WriteFile(folder.File("fuzz.sav"), std::string(bytes));

    RecordingHost host;
    LogMirror mirror;
    Game game(host, folder.File("Sobe"), folder.File("Controls.txt"));
    game.Log().AddViewer(&mirror);
    game.Start();
    game.EnterCommand("go south");
    const std::int64_t before = game.Rooms().CurrentRoom->Id;

    host.FileToChoose = folder.File("fuzz.sav");
    game.OpenGameChosen();
    CheckInvariants(game, mirror);

    std::optional<std::int64_t> savedRoom;
    if (bytes.size() >= 4) {
        std::int32_t stored = 0;
        std::memcpy(&stored, bytes.data(), sizeof stored);
        if (stored <= game.Rooms().RoomCount)
            savedRoom = stored < 1 ? 1 : stored;
    }
    if (game.Rooms().CurrentRoom->Id != savedRoom.value_or(before))
        Fail("Open Game put the player in the wrong room");
    if (!host.Errors.empty())
        Fail("a readable saved game was reported as an error");

    // Start-up from the same file: its room, or the first room after a report.
    LogMirror restoredMirror;
    Game restored(host, folder.File("Sobe"), folder.File("Controls.txt"));
    restored.Log().AddViewer(&restoredMirror);
    restored.Start(folder.File("fuzz.sav"));
    CheckInvariants(restored, restoredMirror);
    if (restored.Rooms().CurrentRoom->Id != savedRoom.value_or(1))
        Fail("start-up put the player in the wrong room");
    if (restored.WhyNoGame())
        Fail("start-up from a saved game left no game");
}

} // namespace game::fuzzing
