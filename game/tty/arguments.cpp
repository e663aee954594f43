/*
 * Reads the arguments from left to right into an Arguments and holds the usage and help texts. The
 * caller gets either what a game needs or, in ExitNow, a text and a status to leave with; nothing
 * is printed here. Parsing stops at the first argument that settles on an early exit, so the other
 * fields then hold only what came before it. Options that name a file are left to TakeFileOption.
 */
#include "game/tty/arguments.h"

#include "game/core/map_path.h"
#include "game/tty/message_text.h"
#include "game/tty/typed_line.h"
#include "runtime/excerpt.h"

#include <string_view>

namespace game::tty {

namespace {

constexpr std::string_view Usage = "Usage: quorrin-tty [--raw] [MAP] [--transcript FILE] [--keep-transcripts]\n"
                                   "                   [--restore FILE | --continue]\n";
// Every line fits a terminal of 80 columns.
constexpr std::string_view Help =
    "Plays Quorrin in a terminal; MAP, when given, is the room map file played\n"
    "instead of the maze.\n";
// The help is in pieces because two parts are made at run time: GameFilesHelp goes before this
// piece and MenuItemsHelp after it.
constexpr std::string_view HelpOptions =
    "The transcript is written in the locale's character set, with line feeds and a\n"
    "line that marks each new game; on a terminal its lines break between words at\n"
    "the terminal's width. --raw writes the game's own bytes instead (Windows-1250,\n"
    "CR LF, and a form feed before each new game) and takes typed lines as bytes.\n"
    "  --transcript FILE  append everything the game prints to FILE (UTF-8) as it\n"
    "                     happens, with lines of its own for what roommap test needs\n"
    "                     to replay it (a move undone, an answer)\n"
    "  --restore FILE     start in the room of the saved game FILE, as \\open does\n"
    "  --continue         start in the room of the last game played on MAP, kept\n"
    "                     when it ended by quit, \\close, Ctrl+C or the end of input\n"
    "                     (in $XDG_STATE_HOME/quorrin)\n"
    "  --keep-transcripts keep this session's transcript (UTF-8), as --transcript\n"
    "                     writes it, in $XDG_DATA_HOME/quorrin/transcripts, with the\n"
    "                     newest 50 sessions\n"
    "  --help, --version  print this text, or the version\n"
    "Each input line is a command line; lines that begin with a backslash are the\n"
    "menu:\n";
constexpr std::string_view HelpEnd =
    "A question takes the next line: an answer that begins with y or Y is Yes, one\n"
    "that begins with n or N is No, and any other asks again; the end of input is\n"
    "No. Ctrl+C at a prompt or a question ends the game as the end of input does.\n";

// The mistake on a line of its own, as every message is, then the usage.
EarlyExit Mistake(const std::string& what)
{
    // The line break and the usage are added after EscapedControls has run, so their own line
    // feeds stay as they are.
    return {.Text = EscapedControls("quorrin-tty: " + what) + "\n" + std::string(Usage), .ToStandardError = true,
            .Status = ExitUsage};
}

} // namespace

Arguments ParseArguments(int argc, char** argv)
{
    Arguments arguments;
    // Set by a lone --, after which each argument is taken as a map: -- -cave plays the map -cave.
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (!optionsEnded && (argument == "--help" || argument == "-h" || argument == "--version")) {
            // Help counts only when it is reached: --help --bad prints the help, while --bad
            // --help reports the unknown option. The defaults of EarlyExit send the text to
            // standard output with status 0.
            arguments.ExitNow = EarlyExit{.Text = argument == "--version" ? "quorrin-tty " QUORRIN_VERSION "\n"
                                              : std::string(Usage) + std::string(Help) + GameFilesHelp(argv[0])
                                                    + std::string(HelpOptions) + MenuItemsHelp() + std::string(HelpEnd)};
            return arguments;
        }
        if (!optionsEnded && (argument == "--raw" || argument == "--continue" || argument == "--keep-transcripts")) {
            // Repeating one of these flags changes nothing, whereas a file option given twice is a
            // mistake.
            bool& flag = argument == "--raw" ? arguments.Raw : argument == "--continue" ? arguments.Continue : arguments.KeepTranscripts;
            flag = true;
            continue;
        }
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded) {
            // i goes by reference, since a file given as the next argument must not come round
            // again as the map.
            TakenOption taken = TakeFileOption(argc, argv, i, arguments.Files);
            if (taken.Ours && taken.Error.empty())
                continue;
            if (taken.Ours) {
                arguments.ExitNow = Mistake(taken.Error);
                return arguments;
            }
        }
        // Known options have had their turn by now, so whatever still begins with a dash is a
        // mistake, a lone - included.
        if (!optionsEnded && argument.starts_with('-')) {
            arguments.ExitNow = Mistake("unknown option " + QuotedName(runtime::Excerpt(argument)));
            return arguments;
        }
        if (arguments.Map) {
            arguments.ExitNow = Mistake("only one map can be played at a time");
            return arguments;
        }
        arguments.Map = std::string(argument);
    }
    // Tested after the loop, so that the two clash in either order.
    if (arguments.Continue && arguments.Files.Restore) {
        arguments.ExitNow = Mistake("--continue and --restore each name the room to start in; give one");
        return arguments;
    }
    // Play dereferences Map without a test, so a return without ExitNow must have set it. With
    // argc 0 there is no program name to go by, hence the null.
    if (!arguments.Map)
        arguments.Map = MapPathFor(RunningProgramPath(argc > 0 ? argv[0] : nullptr));
    return arguments;
}

} // namespace game::tty
