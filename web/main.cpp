// The web player: the game core in WebAssembly. The page's script calls these
// functions; the map, the keyword file and every saved or opened game are files
// of the in-memory file system that the page fills before it calls.
#include "game/core/command_history.h"
#include "game/core/controls.h"
#include "game/core/game.h"
#include "game/core/reply_history.h"
#include "game/core/reporting_errors.h"
#include "game/core/visit_transcript.h"
#include "runtime/ansi.h"
#include "web/page_calls.h"
#include "web/page_host.h"
#include "web/page_log_viewer.h"

#include <emscripten.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace {

// What lasts while the page is open, whatever runs it starts.
struct Visit {
    game::CommandHistory history;
    game::ReplyHistory replies; // for a screen reader, after each handler and by key
    game::VisitTranscript transcript;
    game::TKontrole dialogControls; // the Controls dialog's own, kept between openings
};

Visit visit;

// One run of the program: a game ended by its quit command, by declining to
// play again or by a confirmed Exit is gone, and the page starts a new run to
// play on.
struct Run {
    Run(const std::string& mapPath, const std::string& controlsFile)
        : game(host, mapPath, controlsFile), viewer(game.Log())
    {
        game.Log().AddViewer(&visit.replies);
        visit.transcript.Follow(game.Log());
    }
    ~Run()
    {
        visit.transcript.Leave();
        game.Log().RemoveViewer(&visit.replies);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    web::PageHost host;
    game::Game game;
    web::PageLogViewer viewer;
};

std::unique_ptr<Run> run;
std::string controlsFile;
std::string answer; // what a function returning text returned last

constexpr std::array DialogFields = {&game::TKontrole::Help, &game::TKontrole::Quit, &game::TKontrole::Look,
                                     &game::TKontrole::Go,   &game::TKontrole::West, &game::TKontrole::East,
                                     &game::TKontrole::North, &game::TKontrole::South};

std::string* DialogField(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= DialogFields.size())
        return nullptr;
    return &(visit.dialogControls.*DialogFields[static_cast<std::size_t>(index)]);
}

const char* Answer(const std::optional<std::string>& text)
{
    if (!text)
        return nullptr;
    answer = *text;
    return answer.c_str();
}

// A reply in the code page, as UTF-8 for the page.
const char* ReplyAnswer(const std::optional<std::string>& reply)
{
    return Answer(reply ? std::optional<std::string>(runtime::AnsiToUtf8(*reply)) : std::nullopt);
}

// A handler that needs a file hands the page's file to the host's chooser.
template <typename Handler>
void WithChosenFile(const char* fileName, Handler handler)
{
    run->host.ChooseNext(fileName ? std::optional<std::string>(fileName) : std::nullopt);
    handler();
    run->host.ChooseNext(std::nullopt);
}

} // namespace

extern "C" {

// Starts a run; savedGame, when not null, is the file of a game to start in.
EMSCRIPTEN_KEEPALIVE void quorrin_start(const char* mapPath, const char* keywordFile, const char* savedGame)
{
    run.reset();
    controlsFile = keywordFile;
    run = std::make_unique<Run>(mapPath, controlsFile);
    run->game.Start(savedGame ? std::optional<std::string>(savedGame) : std::nullopt);
}

EMSCRIPTEN_KEEPALIVE int quorrin_ended()
{
    return run->host.Ended() ? 1 : 0;
}

// A typed line (UTF-8); 1 when it was answered, 0 when it ended in an error.
// The question whether to play again is left to quorrin_end_of_game_check.
EMSCRIPTEN_KEEPALIVE int quorrin_enter(const char* typed)
{
    visit.history.Remember(typed);
    return run->game.EnterCommand(runtime::Utf8ToAnsiMarkingTheRest(typed)) ? 1 : 0;
}

// 1 when the last typed line won the game and the question waits.
EMSCRIPTEN_KEEPALIVE int quorrin_end_of_game_due()
{
    return run->game.EndOfGameDue() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void quorrin_end_of_game_check()
{
    run->game.EndOfGameCheck();
}

EMSCRIPTEN_KEEPALIVE void quorrin_new_game()
{
    run->game.NewGame();
}

// The chooser's answer is fileName, or a cancel when it is null.
EMSCRIPTEN_KEEPALIVE void quorrin_save_game(const char* fileName)
{
    WithChosenFile(fileName, [] { run->game.SaveGameChosen(); });
}

EMSCRIPTEN_KEEPALIVE void quorrin_open_game(const char* fileName)
{
    WithChosenFile(fileName, [] { run->game.OpenGameChosen(); });
}

// Save Transcript: the terminal's transcript of every game since the page opened,
// handed to the page to download.
EMSCRIPTEN_KEEPALIVE void quorrin_save_transcript()
{
    game::ReportingErrors(run->host, [] { web::page::SaveTranscript(visit.transcript.Text()); });
}

// Hint: a reply in the log, as the window's; the game itself stays as it is.
EMSCRIPTEN_KEEPALIVE void quorrin_hint()
{
    run->game.Hint();
}

// The page's Exit: when the player confirms, the game ends as a closed window's does.
EMSCRIPTEN_KEEPALIVE void quorrin_close_query()
{
    if (run->game.CloseQuery())
        run->host.EndApplication();
}

// The Controls dialog: opening reads the keyword file into the dialog's own
// keywords (an error keeps what they held), Ok stores the edits in capitals
// and writes the file (1 when written: the dialog closes), and whichever way
// it closed the game reloads the file.
EMSCRIPTEN_KEEPALIVE void quorrin_controls_open()
{
    game::ReportingErrors(run->host, [] { game::LoadControls(controlsFile, visit.dialogControls); });
}

EMSCRIPTEN_KEEPALIVE const char* quorrin_controls_keyword(int index)
{
    const std::string* field = DialogField(index);
    return Answer(field ? std::optional<std::string>(runtime::AnsiToUtf8(*field)) : std::nullopt);
}

EMSCRIPTEN_KEEPALIVE void quorrin_controls_edit(int index, const char* typed)
{
    if (std::string* field = DialogField(index))
        *field = runtime::Utf8ToAnsiMarkingTheRest(typed);
}

EMSCRIPTEN_KEEPALIVE int quorrin_controls_ok()
{
    return game::ReportingErrors(run->host, [] {
        visit.dialogControls = game::UpperCaseKeywords(visit.dialogControls);
        game::SaveControls(controlsFile, visit.dialogControls);
    }) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void quorrin_controls_closed()
{
    run->game.ReloadControls();
}

// Up and Down in the command box: the line to show, or null for none.
EMSCRIPTEN_KEEPALIVE const char* quorrin_history_older(const char* shown)
{
    return Answer(visit.history.Older(shown));
}

EMSCRIPTEN_KEEPALIVE const char* quorrin_history_newer()
{
    return Answer(visit.history.Newer());
}

// The reply of the handler that just ran, for a screen reader, or null for none;
// its lines end in CR LF.
EMSCRIPTEN_KEEPALIVE const char* quorrin_reply()
{
    return ReplyAnswer(visit.replies.TakeReply());
}

// Alt+Up and Alt+Down in the command box: an earlier or later reply again.
EMSCRIPTEN_KEEPALIVE const char* quorrin_reply_older()
{
    return ReplyAnswer(visit.replies.Older());
}

EMSCRIPTEN_KEEPALIVE const char* quorrin_reply_newer()
{
    return ReplyAnswer(visit.replies.Newer());
}

} // extern "C"
