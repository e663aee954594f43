// quorrin-tty: the game in a plain terminal. Standard input gives the command
// lines and the answers, standard output carries the status log and nothing
// else, standard error the questions and all other messages.
#include "game/core/game.h"
#include "game/core/kept_transcripts.h"
#include "game/core/last_game.h"
#include "game/core/map_path.h"
#include "game/core/reporting_errors.h"
#include "game/core/running_transcript.h"
#include "game/core/transcript_stream.h"
#include "game/tty/arguments.h"
#include "game/tty/command_lines.h"
#include "game/tty/interrupt.h"
#include "game/tty/keyword_file_advice.h"
#include "game/tty/line_editor.h"
#include "game/tty/map_listing.h"
#include "game/tty/message_text.h"
#include "game/tty/output.h"
#include "game/tty/standard_input_lines.h"
#include "game/tty/terminal_host.h"
#include "game/tty/terminal_text.h"
#include "game/tty/typed_line.h"
#include "game/tty/word_wrap.h"
#include "runtime/errors.h"
#include "runtime/same_file.h"
#include "runtime/write_all.h"

#include <chrono>
#include <clocale>
#include <csignal>
#include <langinfo.h>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using namespace game;
using namespace game::tty;

constexpr int ExitNoMap = 1;
constexpr int ExitNotWritten = 1;
constexpr int ExitNoTranscript = 1;
constexpr int ExitTranscriptLost = 1;
constexpr int ExitOutOfMemory = 1;

// False when the file cannot be opened, or is one the game reads; the host was told why.
bool StartTranscript(RunningTranscript& transcript, const std::string& file, const Game& game, TerminalHost& host)
{
    try {
        runtime::RefuseOutputThatIsAnInput(file, game.FilesRead());
        transcript.Start(file);
        return true;
    } catch (const std::exception& error) {
        ReportTo(host, error);
        return false;
    }
}

// Runs one line of input; false when the program should end.
// charset: the terminal's, nullptr with --raw.
bool Handle(const TypedLine& typed, Game& game, TerminalHost& host, RunningTranscript& transcript, const char* charset)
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
            StartTranscript(transcript, typed.Text, game, host);
        break;
    case LineKind::UndoMove:
        game.UndoMove();
        break;
    case LineKind::ContinueLastGame:
        game.ContinueLastGame();
        break;
    case LineKind::Hint:
        game.Hint();
        break;
    case LineKind::Map:
        runtime::WriteAll(2, MapListing(game, charset, charset ? TerminalColumns(2) : 0));
        break;
    case LineKind::Help:
        runtime::WriteAll(2, MenuItemsHelp());
        break;
    case LineKind::Invalid:
        WriteMessage("quorrin-tty: " + typed.Text);
        break;
    }
    return !host.EndRequested() && !host.InputEnded() && !host.RanOutOfMemory();
}

// A command line typed in the terminal's character set becomes the game's bytes;
// file names stay as typed, since they name files of this system.
TypedLine Parse(const std::string& line, TerminalText* text)
{
    TypedLine typed = ParseTypedLine(line);
    if (text && typed.Kind == LineKind::Command)
        typed.Text = text->ToGame(typed.Text);
    return typed;
}

// The game from the first line of input to the last; the exit status.
int Play(const Arguments& arguments, const char* argv0)
{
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
    // Text on a terminal is broken at word boundaries to its width; the game's own bytes never are.
    std::optional<WordWrap> wrap;
    if (text && ::isatty(1) == 1)
        wrap.emplace(::nl_langinfo(CODESET), [] { return TerminalColumns(1); });
    CommandLines commandLines(terminalText, input, terminal, lineEditor, wrap ? &*wrap : nullptr);
    TranscriptStream::PageStart markPage;
    if (text)
        markPage = [&] { WriteTranscript(text->NewTranscriptMark()); };
    Game game(host, *arguments.Map);
    TranscriptStream printer(game.Log(), [&](std::string_view bytes) { commandLines.Show(bytes); }, markPage);
    game.Log().AddViewer(&printer);
    RunningTranscript transcript(game.Log(), host);
    if (arguments.Files.Transcript && !StartTranscript(transcript, *arguments.Files.Transcript, game, host))
        return ExitNoTranscript;
    // A transcript that cannot be kept is said once; the game goes on without it.
    RunningTranscript keptTranscript(game.Log(), host);
    if (arguments.KeepTranscripts) {
        try {
            keptTranscript.Start(NewKeptTranscript(KeptTranscriptsFolder(), std::chrono::system_clock::now()));
        } catch (const std::exception& error) {
            ReportTo(host, error);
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
        if (auto advice = MissingKeywordFileAdvice("Controls.txt", SampleKeywordFileFor(RunningProgramPath(argv0))))
            WriteMessage(*advice);
    }
    bool playing = !host.EndRequested() && !host.RanOutOfMemory();
    while (playing) {
        std::optional<std::string> line = commandLines.Next(printer);
        if (!line)
            break;
        playing = Handle(Parse(*line, terminalText), game, host, transcript, text ? ::nl_langinfo(CODESET) : nullptr);
    }
    game.InputEnded();
    printer.Flush();
    // The player asked for the transcript: one that lost lines is no success.
    transcript.Stop();
    if (host.RanOutOfMemory())
        return ExitOutOfMemory;
    return transcript.Lost() ? ExitTranscriptLost : ExitOk;
}

} // namespace

int main(int argc, char** argv)
{
    // Memory may run out outside the game's handlers too, as the last lines are printed.
    try {
        Arguments arguments = ParseArguments(argc, argv);
        if (arguments.ExitNow) {
            const EarlyExit& early = *arguments.ExitNow;
            const bool written = runtime::WriteAll(early.ToStandardError ? 2 : 1, early.Text) == early.Text.size();
            return written || early.ToStandardError ? early.Status : ExitNotWritten;
        }
        // A closed pipe is a write error to report, not a silent end.
        std::signal(SIGPIPE, SIG_IGN);
        CatchInterruptsWhileReading();
        // Everything is flushed and closed before an interrupt ends the program.
        return StatusAfterInterrupt(Play(arguments, argc > 0 ? argv[0] : nullptr));
    } catch (const TranscriptLost& lost) {
        // Unwinding here flushed and closed the transcript files.
        runtime::WriteAll(2, lost.Message());
        return ExitTranscriptLost;
    } catch (const std::bad_alloc&) {
        WriteOutOfMemory();
        return ExitOutOfMemory;
    }
}
