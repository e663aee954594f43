// quorrin-tty: the game in a plain terminal. Standard input gives the command
// lines and the answers, standard output carries the status log and nothing
// else, standard error the questions and all other messages.
#include "game/core/game.h"
#include "game/core/kept_transcripts.h"
#include "game/core/last_game.h"
#include "game/core/map_path.h"
#include "game/core/running_transcript.h"
#include "game/core/transcript_stream.h"
#include "game/tty/file_options.h"
#include "game/tty/keyword_file_advice.h"
#include "game/tty/line_editor.h"
#include "game/tty/message_text.h"
#include "game/tty/output.h"
#include "game/tty/standard_input_lines.h"
#include "game/tty/terminal_host.h"
#include "game/tty/terminal_text.h"
#include "game/tty/typed_line.h"
#include "runtime/errors.h"
#include "runtime/excerpt.h"
#include "runtime/write_all.h"

#include <chrono>
#include <clocale>
#include <csignal>
#include <langinfo.h>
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

constexpr std::string_view Usage =
    "Usage: quorrin-tty [--raw] [MAP] [--transcript FILE] [--restore FILE | --continue] [--keep-transcripts]\n";
constexpr std::string_view Help =
    "Plays Quorrin in a terminal; MAP, when given, is the room map file played instead of the maze.\n";
constexpr std::string_view HelpOptions =
    "The transcript is written in the locale's character set, with line feeds and a line that\n"
    "marks each new game; --raw writes the game's own bytes instead (Windows-1250, CR LF, and a\n"
    "form feed before each new game) and takes typed lines as bytes.\n"
    "  --transcript FILE  append everything the game prints to FILE (UTF-8) as it happens\n"
    "  --restore FILE     start in the room of the saved game FILE, as \\open does\n"
    "  --continue         start in the room of the last game played on MAP, kept when it ended\n"
    "                     by quit, \\close or the end of input (in $XDG_STATE_HOME/quorrin)\n"
    "  --keep-transcripts keep this session's transcript (UTF-8) in\n"
    "                     $XDG_DATA_HOME/quorrin/transcripts, with the newest 50 sessions\n"
    "  --help, --version  print this text, or the version\n"
    "Each input line is a command line; lines that begin with a backslash are the menu:\n";
constexpr std::string_view HelpEnd =
    "A question takes the next line: an answer that begins with y or Y is Yes, one that begins\n"
    "with n or N is No, and any other asks again; the end of input is No.\n";

// The map named on the command line, the default map, or an exit status for a
// command line that asks for no game.
struct Arguments {
    std::optional<std::string> Map;
    bool Raw = false;
    bool Continue = false;
    bool KeepTranscripts = false;
    FileOptions Files;
    std::optional<int> ExitNow;
};

Arguments ParseArguments(int argc, char** argv)
{
    Arguments arguments;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (!optionsEnded && (argument == "--help" || argument == "-h" || argument == "--version")) {
            const std::string text = argument == "--version" ? "quorrin-tty " QUORRIN_VERSION "\n"
                : std::string(Usage) + std::string(Help) + GameFilesHelp(argv[0]) + std::string(HelpOptions)
                      + MenuItemsHelp() + std::string(HelpEnd);
            arguments.ExitNow = runtime::WriteAll(1, text) == text.size() ? ExitOk : ExitNoMap;
            return arguments;
        }
        if (!optionsEnded && (argument == "--raw" || argument == "--continue" || argument == "--keep-transcripts")) {
            bool& flag = argument == "--raw" ? arguments.Raw : argument == "--continue" ? arguments.Continue : arguments.KeepTranscripts;
            flag = true;
            continue;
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
                WriteMessage("quorrin-tty: " + taken.Error);
                runtime::WriteAll(2, Usage);
                arguments.ExitNow = ExitUsage;
                return arguments;
            }
        }
        if (!optionsEnded && argument.starts_with('-')) {
            WriteMessage("quorrin-tty: unknown option " + QuotedName(runtime::Excerpt(argument)));
            runtime::WriteAll(2, Usage);
            arguments.ExitNow = ExitUsage;
            return arguments;
        }
        if (arguments.Map) {
            runtime::WriteAll(2, "quorrin-tty: only one map can be played at a time\n" + std::string(Usage));
            arguments.ExitNow = ExitUsage;
            return arguments;
        }
        arguments.Map = std::string(argument);
    }
    if (arguments.Continue && arguments.Files.Restore) {
        runtime::WriteAll(2, "quorrin-tty: --continue and --restore each name the room to start in; give one\n" + std::string(Usage));
        arguments.ExitNow = ExitUsage;
        return arguments;
    }
    if (!arguments.Map)
        arguments.Map = MapPathFor(RunningProgramPath(argc > 0 ? argv[0] : nullptr));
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
        if (host.ChosenFileUsed())
            WriteMessage("quorrin-tty: the game was saved in " + QuotedName(runtime::FullPath(typed.Text)));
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
    case LineKind::UndoMove:
        game.UndoMove();
        break;
    case LineKind::ContinueLastGame:
        game.ContinueLastGame();
        break;
    case LineKind::Help:
        runtime::WriteAll(2, MenuItemsHelp());
        break;
    case LineKind::Invalid:
        WriteMessage("quorrin-tty: " + typed.Text);
        break;
    }
    return !host.EndRequested() && !host.InputEnded();
}

// Standard input line by line. On a terminal the held prompt is shown first and,
// when the transcript goes to the terminal too, libedit edits the line.
class CommandLines {
public:
    CommandLines(TerminalText* text, StandardInputLines& input, bool terminal, LineEditor* editor)
        : text_(text), input_(input), terminal_(terminal), editor_(editor)
    {
    }

    // Where the printer's bytes go: the terminal, or the prompt of the line editor.
    void Show(std::string_view bytes)
    {
        std::string shown = text_ ? text_->FromGame(bytes) : std::string(bytes);
        if (capturingPrompt_)
            prompt_ += shown;
        else
            WriteTranscript(shown);
    }

    std::optional<std::string> Next(TranscriptStream& printer)
    {
        std::optional<std::string> line = editor_ ? Edited(printer) : Read(printer);
        if (line && terminal_)
            printer.TypedOnScreen(text_ ? text_->ToGame(*line) : *line);
        return line;
    }

private:
    std::optional<std::string> Read(TranscriptStream& printer)
    {
        if (terminal_)
            printer.ShowHeldLine();
        return input_.ReadLine();
    }

    std::optional<std::string> Edited(TranscriptStream& printer)
    {
        capturingPrompt_ = true;
        printer.ShowHeldLine();
        capturingPrompt_ = false;
        std::size_t lastBreak = prompt_.rfind('\n');
        if (lastBreak != std::string::npos) {
            WriteTranscript(std::string_view(prompt_).substr(0, lastBreak + 1));
            prompt_.erase(0, lastBreak + 1);
        }
        std::optional<std::string> line = editor_->ReadLine(prompt_);
        prompt_.clear();
        if (!line)
            WriteTranscript("\n");
        return line;
    }

    TerminalText* text_;
    StandardInputLines& input_;
    bool terminal_;
    LineEditor* editor_;
    bool capturingPrompt_ = false;
    std::string prompt_;
};

// A command line typed in the terminal's character set becomes the game's bytes;
// file names stay as typed, since they name files of this system.
TypedLine Parse(const std::string& line, TerminalText* text)
{
    TypedLine typed = ParseTypedLine(line);
    if (text && typed.Kind == LineKind::Command)
        typed.Text = text->ToGame(typed.Text);
    return typed;
}

} // namespace

int main(int argc, char** argv)
{
    Arguments arguments = ParseArguments(argc, argv);
    if (arguments.ExitNow)
        return *arguments.ExitNow;
    // A closed pipe is a write error to report, not a silent end.
    std::signal(SIGPIPE, SIG_IGN);

    std::optional<TerminalText> text;
    if (!arguments.Raw) {
        std::setlocale(LC_CTYPE, "");
        text.emplace(::nl_langinfo(CODESET));
    }
    TerminalText* terminalText = text ? &*text : nullptr;

    const bool terminal = ::isatty(0) == 1;
    StandardInputLines input(0);
    // Lines are edited when the transcript goes to the terminal too, and is text.
    std::optional<LineEditor> editor;
    if (text && terminal && ::isatty(1) == 1)
        editor.emplace(text->Ascii());
    LineEditor* lineEditor = editor ? &*editor : nullptr;
    TerminalHost host(input, terminal, lineEditor);
    CommandLines commandLines(terminalText, input, terminal, lineEditor);
    TranscriptStream::PageStart markPage;
    if (text)
        markPage = [&] { WriteTranscript(text->NewTranscriptMark()); };
    TranscriptStream printer([&](std::string_view bytes) { commandLines.Show(bytes); }, markPage);
    Game game(host, *arguments.Map);
    game.Log().AddViewer(&printer);
    RunningTranscript transcript(game.Log(), host);
    if (arguments.Files.Transcript && !StartTranscript(transcript, *arguments.Files.Transcript, host))
        return ExitNoTranscript;
    // A transcript that cannot be kept is said once; the game goes on without it.
    RunningTranscript keptTranscript(game.Log(), host);
    if (arguments.KeepTranscripts) {
        try {
            keptTranscript.Start(NewKeptTranscript(KeptTranscriptsFolder(), std::chrono::system_clock::now()));
        } catch (const std::exception& error) {
            host.ReportError(error.what());
        }
    }

    game.KeepLastGameIn(LastGameFolder());
    if (arguments.Continue)
        game.StartFromLastGame();
    else
        game.Start(arguments.Files.Restore);
    if (game.WhyNoGame() && game.WhyNoGame()->Why == NoGame::Cause::NoMap) {
        printer.Flush();
        return ExitNoMap;
    }
    if (game.WhyNoGame() && game.WhyNoGame()->Why == NoGame::Cause::KeywordsMissing) {
        if (auto advice = MissingKeywordFileAdvice("Controls.txt", SampleKeywordFileFor(RunningProgramPath(argv[0]))))
            WriteMessage(*advice);
    }
    bool playing = !host.EndRequested();
    while (playing) {
        std::optional<std::string> line = commandLines.Next(printer);
        if (!line)
            break;
        playing = Handle(Parse(*line, terminalText), game, host, transcript);
    }
    game.InputEnded();
    printer.Flush();
    return ExitOk;
}
