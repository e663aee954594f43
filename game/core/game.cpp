/*
 * Runs a game's life cycle, from reading the map and keywords to keeping or forgetting the game at
 * its end. Start-up goes through StartIn, which loads the map, then the keywords, then picks a
 * room; PlayFrom is where a game begins, whichever way the room was chosen. While noGame_ holds a
 * value there is no game, and its line answers the player instead. The final room is the one whose
 * Id equals rooms_.RoomCount, and undo, the end-of-game question and the prompt after a win depend
 * on that. Once ending_ is set, the end is neither asked about nor requested again.
 */
#include "game/core/game.h"

#include "game/core/reporting_errors.h"
#include "game/core/texts.h"
#include "rooms/room_file.h"
#include "runtime/ansi.h"
#include "runtime/errors.h"
#include "runtime/excerpt.h"

#include <utility>

namespace game {

namespace {

// Why a file could not be read, without its naming: the line that says so names the file itself.
std::string ReasonIn(const std::exception& error)
{
    const auto* inOut = dynamic_cast<const runtime::InOutError*>(&error);
    return inOut ? inOut->Reason() : runtime::ErrorMessage(error);
}

} // namespace

Game::Game(GameHost& host, std::string mapPath, std::string controlsFile)
    : Game(host, GameSources{.MapPath = std::move(mapPath), .ControlsFile = std::move(controlsFile)})
{
}

// mapFromFile_ reads heldMap_ and lentMap_, so both must stay declared before it in the class.
// noGame_ starts as NoMap, so a command that comes before start-up gets a line in answer instead
// of reaching a room list that is still empty.
Game::Game(GameHost& host, GameSources sources)
    : host_(host),
      mapPath_(std::move(sources.MapPath)),
      controlsFile_(std::move(sources.ControlsFile)),
      heldMap_(std::move(sources.Map)),
      lentMap_{.Owner = sources.LentMap},
      mapFromFile_(!heldMap_ && !lentMap_.Owner),
      heldKeywords_(std::move(sources.Keywords)),
      noGame_(NoGame{NoGame::Cause::NoMap, std::string(texts::NoGameYet)})
{
}

Game::~Game()
{
    // Held is set when LoadMap takes the lent list; a game destroyed before that has nothing to
    // give back.
    if (!lentMap_.Held)
        return;
    // The game has overwritten both fields, so the values noted when the list was taken go back in
    // before the list returns to its owner.
    rooms_.CurrentRoom = lentMap_.CurrentRoom;
    rooms_.RoomCount = lentMap_.RoomCount;
    *lentMap_.Owner = std::move(rooms_);
}

void Game::Start(const std::optional<std::string>& savedGame)
{
    StartIn([&]() -> rooms::TNizSoba* {
        if (!savedGame)
            return nullptr;
        rooms::TNizSoba* room = SavedRoom(*savedGame);
        if (!room)
            host_.ReportError(texts::NotASavedGame(runtime::FullPath(*savedGame)));
        return room;
    });
}

void Game::StartFromLastGame()
{
    StartIn([&] {
        KeptRoom kept = LastGameRoom();
        // A refusal comes with an empty Seen, and the null room then leads StartIn to New Game,
        // which forgets the rooms seen.
        if (!kept.Room)
            host_.ReportError(kept.WhyNot);
        seen_.Add(kept.Seen, roomIndex_, rooms_.RoomCount);
        return kept.Room;
    });
}

void Game::StartInRoom(std::int64_t k)
{
    StartIn([&] { return RoomNumbered(k); });
}

void Game::StartIn(const std::function<rooms::TNizSoba*()>& startingRoom)
{
    ReportingErrors(host_, [&] {
        LoadMap();
        if (noGame_ && noGame_->Why == NoGame::Cause::NoMap) {
            log_.AddLogLine(noGame_->Line);
            return;
        }
        // LoadMap has just left the cause KeywordsMissing here, so noGame_ holds a value and
        // LoadKeywords has put the reason into its line.
        if (!LoadKeywords()) {
            log_.AddLogLine(noGame_->Line);
            log_.AddLogLine(host_.KeywordsHowTo());
            return;
        }
        rooms::TNizSoba* room = nullptr;
        // The inner guard keeps a failure to find the room from ending start-up: the error is
        // reported, room stays null and New Game follows.
        ReportingErrors(host_, [&] { room = startingRoom(); });
        if (room) {
            PlayFrom(*room, SeenBefore::Kept);
            return;
        }
        NewGame();
    });
}

std::vector<std::string> Game::FilesRead() const
{
    std::vector<std::string> files;
    // Asks the flag set at construction, because heldMap_ is emptied as soon as LoadMap takes the
    // map and would then look like a map read from a file.
    if (mapFromFile_)
        files.push_back(mapPath_);
    if (!heldKeywords_)
        files.push_back(controlsFile_);
    return files;
}

// Leaves noGame_ set whatever happens: NoMap with the reason when the map is unusable, otherwise
// KeywordsMissing, which LoadKeywords turns into NotStarted.
void Game::LoadMap()
{
    const std::string fullPath = runtime::FullPath(mapPath_);
    const std::string shownPath = runtime::Utf8ToAnsiMarkingTheRest(fullPath);
    try {
        rooms::ReadReport report;
        if (heldMap_ || lentMap_.Owner) {
            if (heldMap_) {
                rooms_ = std::move(*heldMap_);
                heldMap_.reset();
            } else if (!lentMap_.Held) {
                // Noted before the move, since CurrentRoom and RoomCount are overwritten below and
                // the destructor needs the owner's values.
                lentMap_.CurrentRoom = lentMap_.Owner->CurrentRoom;
                lentMap_.RoomCount = lentMap_.Owner->RoomCount;
                rooms_ = std::move(*lentMap_.Owner);
                lentMap_.Held = true;
            }
            rooms_.CurrentRoom = nullptr;
            report.Result = static_cast<std::int32_t>(rooms_.RoomCount);
        } else {
            report = rooms::LoadRoomsReport(mapPath_, rooms_, rooms::RoomReader::Game);
        }
        rooms_.RoomCount = report.Result;
        // Tested first, so a map that ends early is refused even when some of its rooms were read.
        if (report.EndedIn != rooms::ShortField::None)
            noGame_ = NoGame{NoGame::Cause::NoMap, texts::MapEndsEarly(shownPath)};
        else if (report.Result <= 0 || !rooms_.FirstRoom)
            noGame_ = NoGame{NoGame::Cause::NoMap, texts::MapHoldsNoRooms(shownPath)};
        else
            noGame_ = NoGame{NoGame::Cause::KeywordsMissing, std::string(texts::NoGameYet)};
    } catch (const std::exception& error) {
        ReportTo(host_, error);
        noGame_ = NoGame{NoGame::Cause::NoMap,
                         texts::MapCannotBeRead(shownPath, runtime::Utf8ToAnsiMarkingTheRest(ReasonIn(error)))};
    }
    // Built after the list has settled in rooms_, because RoomNumbered and the restoring of seen
    // rooms look rooms up through it.
    roomIndex_ = rooms::RoomIndex(rooms_);
}

bool Game::LoadKeywords()
{
    // Tells start-up, or a reload after a failed one, from a reload in a running game. In a
    // running game noGame_ is empty, so a keyword file that cannot be read is reported and the
    // game goes on.
    const bool missing = noGame_ && noGame_->Why == NoGame::Cause::KeywordsMissing;
    try {
        if (heldKeywords_)
            controls_ = *heldKeywords_;
        else
            LoadControls(controlsFile_, controls_);
    } catch (const std::exception& error) {
        ReportTo(host_, error);
        if (missing)
            noGame_->Line = texts::KeywordsCannotBeRead(runtime::Utf8ToAnsiMarkingTheRest(runtime::FullPath(controlsFile_)),
                                                        runtime::Utf8ToAnsiMarkingTheRest(ReasonIn(error)));
        return false;
    }
    directionNames_ = BuildDirectionNames(controls_);
    if (missing)
        noGame_ = NoGame{NoGame::Cause::NotStarted, std::string(texts::NoGameYet)};
    return true;
}

void Game::NewGame()
{
    ReportingErrors(host_, [&] {
        // NotStarted is the one cause that New Game can cure. It also means that LoadMap found a
        // first room, which the dereference below relies on.
        if (noGame_ && noGame_->Why != NoGame::Cause::NotStarted) {
            log_.AddLogLine(noGame_->Line);
            return;
        }
        PlayFrom(*rooms_.FirstRoom, SeenBefore::Forgotten);
    });
}

void Game::PlayInRoom(std::int64_t k)
{
    ReportingErrors(host_, [&] {
        rooms::TNizSoba* room = noGame_ ? nullptr : RoomNumbered(k);
        if (room)
            PlayFrom(*room, SeenBefore::Forgotten);
        else
            NewGame();
    });
}

rooms::TNizSoba* Game::RoomNumbered(std::int64_t k) const
{
    // With 30 rooms, 1 to 30 are looked up, while 0 and 31 give nullptr without asking the index.
    return k >= 1 && k <= rooms_.RoomCount ? roomIndex_.Find(k) : nullptr;
}

// Resets what belongs to one game: the undo history, the hint count and the log. wayOut_ stays,
// since it depends on the map and keywords and not on where the player stands.
void Game::PlayFrom(rooms::TNizSoba& room, SeenBefore seen)
{
    noGame_.reset();
    rooms_.CurrentRoom = &room;
    roomsBeforeMoves_.clear();
    if (seen == SeenBefore::Forgotten)
        seen_.Forget();
    // After Forget, so that the starting room counts as seen in the new game too.
    seen_.Visit(room);
    hintsHere_ = 0;
    log_.ClearLog();
    // The log shows the room, not where it lies in the map; a replay needs that.
    if (&room != rooms_.FirstRoom.get())
        log_.AddTranscriptNote(texts::StartingRoomNote(room.Id));
    log_.AddLogLine(texts::Banner);
    log_.AddLogLine("");
    // Runs the player's own look keyword through the interpreter, so the first room is shown as if
    // look had been typed.
    ExecuteCommand(controls_.Look);
}

bool Game::EnterCommand(const std::string& typed)
{
    const bool answered = ReportingErrors(host_, [&] {
        if (LoggedWhyNoGame())
            return;
        EchoCommand(typed);
        log_.AddLogLine("");
        ExecuteCommand(typed);
    });
    if (!answered)
        return false;
    // Comes before the end-of-game check, so the host can clear the typed command before a
    // question appears.
    host_.CommandAnswered();
    if (!host_.ChecksEndOfGameLater())
        EndOfGameCheck();
    return true;
}

bool Game::EndOfGameDue() const
{
    return !ending_ && !noGame_ && InFinalRoom();
}

void Game::EndOfGameCheck()
{
    ReportingErrors(host_, [&] {
        if (!EndOfGameDue())
            return;
        if (host_.AskYesNo(runtime::AnsiText(texts::AskPlayAgain))) {
            // A No ends the game, and with it the transcript; a Yes shows only as a fresh game.
            log_.AddTranscriptNote(texts::AnswerNote(texts::AskPlayAgain, true));
            NewGame();
            return;
        }
        // A game won is no game to continue.
        if (lastGame_)
            lastGame_->Forget();
        RequestEnd();
    });
}

bool Game::CloseQuery()
{
    // The end is already settled, so the player is not asked a second time.
    if (ending_)
        return true;
    bool confirmed = false;
    ReportingErrors(host_, [&] {
        confirmed = host_.AskYesNo(runtime::AnsiText(texts::AskQuit));
        log_.AddTranscriptNote(texts::AnswerNote(texts::AskQuit, confirmed));
        if (confirmed) {
            // Set directly and not through RequestEnd: the true returned tells the caller to
            // close, so EndApplication is not called.
            ending_ = true;
            KeepLastGame();
            return;
        }
        log_.AddLogLine(texts::QuitCanceled);
        log_.AddLogLine("");
        ShowPrompt();
    });
    return confirmed;
}

void Game::UndoMove()
{
    ReportingErrors(host_, [&] {
        // Noted even when there turns out to be nothing to undo, because the reply still appears
        // in the log.
        log_.AddTranscriptNote(texts::UndoMoveNote);
        if (LoggedWhyNoGame())
            return;
        if (roomsBeforeMoves_.empty()) {
            log_.AddLogLine(texts::NoMoveToUndo);
            log_.AddLogLine("");
            ShowPromptUnlessWon();
            return;
        }
        // Steps back without touching seen_, so the room left by undoing stays among the rooms
        // seen.
        rooms_.CurrentRoom = roomsBeforeMoves_.back();
        roomsBeforeMoves_.pop_back();
        hintsHere_ = 0;
        log_.AddLogLine(texts::MoveUndone);
        log_.AddLogLine("");
        LookAround({});
        ShowPromptUnlessWon();
    });
}

// In a map of 30 rooms, going from 4 to 7 stores 4, going from 7 to 30 clears the history, and
// going from 30 to 12 stores nothing, so undo cannot lead back into the final room. A command that
// leaves the player in place changes neither the history nor the hint count.
void Game::RememberMove(rooms::TNizSoba* before)
{
    if (rooms_.CurrentRoom == before)
        return;
    hintsHere_ = 0;
    if (InFinalRoom())
        roomsBeforeMoves_.clear();
    else if (before && before->Id != rooms_.RoomCount)
        roomsBeforeMoves_.push_back(before);
}

void Game::ContinueLastGame()
{
    ReportingErrors(host_, [&] {
        if (LoggedWhyNoGame())
            return;
        KeptRoom kept = LastGameRoom();
        if (!kept.Room) {
            log_.AddLogLine(runtime::Utf8ToAnsiMarkingTheRest(kept.WhyNot));
            log_.AddLogLine("");
            ShowPromptUnlessWon();
            return;
        }
        ContinueFrom(kept);
    });
}

void Game::ContinueFrom(const KeptRoom& kept)
{
    // Drops the rooms of the game being left before the kept ones are added; PlayFrom must then be
    // told Kept, or it would forget them again.
    seen_.Forget();
    seen_.Add(kept.Seen, roomIndex_, rooms_.RoomCount);
    PlayFrom(*kept.Room, SeenBefore::Kept);
}

Game::KeptRoom Game::LastGameRoom() const
{
    std::optional<std::string> map = lastGame_ ? lastGame_->MapOfKeptGame() : std::nullopt;
    if (!map)
        return {nullptr, std::string(texts::NoLastGame), {}};
    // KeepLastGame stores the map's full path, so the same form is compared here; a room number
    // means nothing on another map.
    if (*map != runtime::FullPath(mapPath_))
        return {nullptr, texts::LastGameOnAnotherMap(runtime::Excerpt(*map, runtime::NameExcerptCharacters)), {}};
    rooms::TNizSoba* room = SavedRoom(lastGame_->RoomFile());
    if (!room)
        return {nullptr, texts::NotASavedGame(runtime::FullPath(lastGame_->RoomFile())), {}};
    // The rooms seen are a comfort: without them the game goes on from its room all the same.
    std::string seen;
    ReportingErrors(host_, [&] { seen = lastGame_->SeenRooms().value_or(""); });
    return {room, {}, std::move(seen)};
}

void Game::KeepLastGameIn(std::string folder)
{
    lastGame_.emplace(std::move(folder));
}

void Game::KeepLastGame()
{
    if (!lastGame_ || noGame_ || !rooms_.CurrentRoom)
        return;
    ReportingErrors(host_, [&] { lastGame_->Keep(rooms_.CurrentRoom->Id, runtime::FullPath(mapPath_), seen_.Bytes()); });
}

void Game::InputEnded()
{
    // Also protects a won game: EndOfGameCheck has forgotten it and set ending_, and without this
    // return it would be kept again here.
    if (ending_)
        return;
    ending_ = true;
    KeepLastGame();
}

void Game::ReloadControls()
{
    // Other keywords may take other ways.
    wayOut_.reset();
    ReportingErrors(host_, [&] { LoadKeywords(); });
}

void Game::ShowNote(std::string_view line)
{
    // A waiting prompt is overwritten by the note and shown anew beneath it, so the log does not
    // keep an unanswered prompt above the note.
    const bool prompting = log_.GetLastLogLine() == texts::Prompt;
    if (prompting)
        log_.SetLastLogLine(line);
    else
        log_.AddLogLine(line);
    log_.AddLogLine("");
    if (prompting)
        ShowPrompt();
}

bool Game::LoggedWhyNoGame()
{
    if (noGame_)
        log_.AddLogLine(noGame_->Line);
    return noGame_.has_value();
}

bool Game::InFinalRoom() const
{
    return rooms_.CurrentRoom && rooms_.CurrentRoom->Id == rooms_.RoomCount;
}

void Game::RequestEnd()
{
    if (ending_)
        return;
    ending_ = true;
    host_.EndApplication();
}

} // namespace game
