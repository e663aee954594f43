#pragma once
// What the game needs from the world around it. The window, the terminal player
// and the tests each provide one.

#include "game/core/texts.h"
#include "runtime/ansi.h"
#include "runtime/errors.h"
#include "runtime/file_system.h"

#include <optional>
#include <string>

namespace game {

class GameHost {
public:
    virtual ~GameHost() = default;

    // Asks a Yes/No question ("Do you want to play again?", "Do you want to quit game?"),
    // in the code page as every text the game shows. True only for Yes.
    virtual bool AskYesNo(const runtime::AnsiText& question) = 0;

    // Ends the application once the running handler returns; asked by the quit
    // command and by declining to play again.
    virtual void EndApplication() = 0;

    // A file to open or save a game in, exactly as chosen; nothing when cancelled.
    virtual std::optional<std::string> ChooseFileToOpen() = 0;
    virtual std::optional<std::string> ChooseFileToSave() = 0;
    // The file to save the transcript in; where the chooser has a title, it says
    // so. The save chooser by default.
    virtual std::optional<std::string> ChooseTranscriptFile() { return ChooseFileToSave(); }

    // Shows an error the way the platform's default error display does;
    // utf8Message is the error's own text in UTF-8 (the system's reasons and
    // file names), never the code page.
    virtual void ReportError(const std::string& utf8Message) = 0;

    // Memory ran out; the handler ended there, so what it was writing (a room's
    // text, say) may be missing from the log. By default an error like any other,
    // "Out of memory."; a front end that cannot show the loss ends the program
    // with a status that says it could not go on.
    virtual void ReportOutOfMemory() { ReportError(std::string(runtime::OutOfMemoryMessage)); }

    // A typed command has been answered, before any question that follows it (the
    // window empties its command box here). Nothing by default.
    virtual void CommandAnswered() {}

    // The log's line, in the code page, that says how this front end gets a keyword
    // file and then starts the game: the Controls dialog's way by default.
    virtual std::string KeywordsHowTo() const { return std::string(texts::KeywordsHowTo); }

    // True for a front end that shows nothing before the running handler returns
    // (a web page is painted only then): a typed command then leaves the question
    // whether to play again to Game::EndOfGameCheck, which the front end runs in a
    // handler of its own once the reply is shown. False by default.
    virtual bool ChecksEndOfGameLater() const { return false; }

    // Where the game replaces the files it saves (games, transcripts). The
    // system's by default.
    virtual const runtime::FileSystem& Files() const { return runtime::SystemFiles(); }
};

} // namespace game
