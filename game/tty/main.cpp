// quorrin-tty: the game in a plain terminal. Standard input gives the command
// lines and the answers, standard output carries the status log and nothing
// else, standard error the questions and error messages.
#include "game/core/game.h"
#include "game/core/transcript_stream.h"
#include "game/tty/file_options.h"
#include "game/tty/line_input.h"
#include "game/tty/output.h"
#include "game/tty/running_transcript.h"
#include "game/tty/terminal_host.h"
#include "game/tty/typed_line.h"
#include "runtime/errors.h"

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using namespace game;
using namespace game::tty;

constexpr int ExitOk = 0;
constexpr int ExitNoMap = 1;
constexpr int ExitUsage = 2;
constexpr int ExitNoTranscript = 1;

constexpr std::string_view Usage = "usage: quorrin-tty [MAP] [--transcript FILE] [--restore FILE]\n";
constexpr std::string_view Help =
    "Plays Quorrin in a terminal.\n"
    "MAP is the room map file; without it the game reads Fajl/Sobe beside the folder that holds\n"
    "this program. The keywords come from Controls.txt in the current folder.\n"
    "  --transcript FILE  append everything the game prints to FILE (UTF-8) as it happens\n"
    "  --restore FILE     start in the room of the saved game FILE, as \\open does\n"
    "Each input line is a command line; lines that begin with a backslash are the menu:\n"
    "  \\new          New Game\n"
    "  \\save FILE    Save Game into FILE\n"
    "  \\open FILE    Open Game from FILE\n"
    "  \\close        leave the game, after a question\n"
    "  \\controls     read Controls.txt again\n"
    "  \\transcript FILE  append the transcript to FILE from now on; \\transcript off ends it\n"
    "  \\\\...        a command line that begins with a backslash\n"
    "A question takes the next line: an answer that begins with y or Y is Yes.\n";

std::string ExecutablePath(const char* argv0)
{
    char buffer[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(length));
    return runtime::FullPath(argv0 ? argv0 : "");
}

// The map named on the command line, the default map, or an exit status for a
// command line that asks for no game.
struct Arguments {
    std::optional<std::string> Map;
    FileOptions Files;
    std::optional<int> ExitNow;
};

Arguments ParseArguments(int argc, char** argv)
{
    Arguments arguments;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            WriteAll(1, std::string(Usage) + std::string(Help));
            arguments.ExitNow = ExitOk;
            return arguments;
        }
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded) {
            TakenOption taken = TakeFileOption(argc, argv, i, arguments.Files);
            if (taken.Ours && taken.Error.empty())
                continue;
            if (taken.Ours) {
                WriteAll(2, "quorrin-tty: " + taken.Error + "\n" + std::string(Usage));
                arguments.ExitNow = ExitUsage;
                return arguments;
            }
        }
        if (!optionsEnded && argument.starts_with('-')) {
            WriteAll(2, "quorrin-tty: unknown option \"" + std::string(argument) + "\"\n" + std::string(Usage));
            arguments.ExitNow = ExitUsage;
            return arguments;
        }
        if (arguments.Map) {
            WriteAll(2, "quorrin-tty: only one map can be played at a time\n" + std::string(Usage));
            arguments.ExitNow = ExitUsage;
            return arguments;
        }
        arguments.Map = std::string(argument);
    }
    if (!arguments.Map)
        arguments.Map = MapPathFor(ExecutablePath(argc > 0 ? argv[0] : nullptr));
    return arguments;
}

// False when the file cannot be opened; the host was told why.
bool StartTranscript(RunningTranscript& transcript, const std::string& file, TerminalHost& host)
{
    try {
        transcript.Start(file);
        return true;
    } catch (const std::exception& error) {
        host.ReportError(error.what());
        return false;
    }
}

// Runs one line of input; false when the program should end.
bool Handle(const TypedLine& typed, Game& game, TerminalHost& host, RunningTranscript& transcript)
{
    switch (typed.Kind) {
    case LineKind::Command:
        game.EnterCommand(typed.Text);
        break;
    case LineKind::NewGame:
        game.NewGame();
        break;
    case LineKind::SaveGame:
        host.ChooseFile(typed.Text);
        game.SaveGameChosen();
        break;
    case LineKind::OpenGame:
        host.ChooseFile(typed.Text);
        game.OpenGameChosen();
        break;
    case LineKind::Close:
        if (game.CloseQuery())
            return false;
        break;
    case LineKind::Controls:
        game.ReloadControls();
        break;
    case LineKind::Transcript:
        if (typed.Text == "off")
            transcript.Stop();
        else
            StartTranscript(transcript, typed.Text, host);
        break;
    case LineKind::Invalid:
        WriteAll(2, "quorrin-tty: " + typed.Text + "\n");
        break;
    }
    return !host.EndRequested() && !host.InputEnded();
}

} // namespace

int main(int argc, char** argv)
{
    Arguments arguments = ParseArguments(argc, argv);
    if (arguments.ExitNow)
        return *arguments.ExitNow;

    const bool terminal = ::isatty(0) == 1;
    LineInput input(0);
    TerminalHost host(input, terminal);
    TranscriptStream printer([](std::string_view bytes) { WriteAll(1, bytes); });
    Game game(host, *arguments.Map);
    game.Log().AddViewer(&printer);
    RunningTranscript transcript(game.Log(), host);
    if (arguments.Files.Transcript && !StartTranscript(transcript, *arguments.Files.Transcript, host))
        return ExitNoTranscript;

    game.Start(arguments.Files.Restore);
    if (game.WhyNoGame() && game.WhyNoGame()->Why == NoGame::Cause::NoMap) {
        printer.Flush();
        return ExitNoMap;
    }
    bool playing = !host.EndRequested();
    while (playing) {
        if (terminal)
            printer.ShowHeldLine();
        std::optional<std::string> line = input.ReadLine();
        if (!line)
            break;
        if (terminal)
            printer.TypedOnScreen(*line);
        playing = Handle(ParseTypedLine(*line), game, host, transcript);
    }
    printer.Flush();
    return ExitOk;
}
