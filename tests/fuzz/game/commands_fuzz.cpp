// Random keyword files and command lines, with the window's menu actions mixed
// in, against a small map; the log and the current room must stay sound.
#include "tests/fuzz/game/harnesses.h"

#include <cstdint>

namespace game::fuzzing {

namespace {

constexpr char ActionMark = '\x7F';

void RunAction(Game& game, RecordingHost& host, std::uint8_t action)
{
    const FuzzFolder& folder = FuzzFolder::Get();
    // Save, Open and the transcript are all offered this one file, so an Open can meet whatever an
    // earlier action left there.
    host.FileToChoose = folder.File("game.sav");
    switch (action % 6) {
    case 0: game.NewGame(); break;
    case 1: game.SaveGameChosen(); break;
    case 2: game.OpenGameChosen(); break;
    case 3: game.CloseQuery(); break;
    case 4: game.ReloadControls(); break;
    default: game.SaveTranscriptChosen(); break;
    }
}

} // namespace

void FuzzCommands(InputBytes& input)
{
    const FuzzFolder& folder = FuzzFolder::Get();
    WriteFile(folder.File("Controls.txt"), std::string(input.Until('\0')));

    RecordingHost host;
    // Answers come off the same input as the commands, so each question eats a byte of the lines
    // still to come; once the input is used up, Byte gives 0 and the answer is false.
    host.NextAnswer = [&input] { return (input.Byte() & 1) != 0; };
    LogMirror mirror;
    Game game(host, folder.File("Sobe"), folder.File("Controls.txt"));
    game.Log().AddViewer(&mirror);
    game.Start();
    CheckInvariants(game, mirror);
    // Random keywords may leave no game, so only a missing map counts as a failure here.
    if (game.WhyNoGame() && game.WhyNoGame()->Why == NoGame::Cause::NoMap)
        Fail("the fuzz map is playable");

    for (int lines = 0; !input.Empty() && lines < 64; ++lines) {
        std::string line(input.Until('\n'));
        // 0x7F followed by 0x08 gives 8 % 6 = 2, Open Game; the mark alone counts as 0, New Game.
        if (!line.empty() && line.front() == ActionMark)
            RunAction(game, host, line.size() > 1 ? static_cast<std::uint8_t>(line[1]) : 0);
        else
            game.EnterCommand(line);
        CheckInvariants(game, mirror);
    }
    if (host.EndRequests > 1)
        Fail("the end of the application was asked for twice");
}

} // namespace game::fuzzing
