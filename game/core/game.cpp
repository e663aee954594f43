#include "game/core/game.h"

#include "game/core/native_text.h"
#include "game/core/reporting_errors.h"
#include "game/core/texts.h"
#include "rooms/room_file.h"
#include "runtime/errors.h"

#include <utility>

namespace game {

namespace {

// The system's reason inside an I/O error's text ("Cannot open file "<path>". <reason>"),
// or the whole text when it names the file otherwise.
std::string ReasonIn(const std::exception& error, const std::string& fullPath)
{
    std::string what = error.what();
    std::string naming = "\"" + fullPath + "\". ";
    std::size_t at = what.find(naming);
    return at == std::string::npos ? what : what.substr(at + naming.size());
}

std::string Sentence(std::string text)
{
    if (!text.ends_with('.'))
        text += '.';
    return text;
}

} // namespace

Game::Game(GameHost& host, std::string mapPath, std::string controlsFile)
    : host_(host), mapPath_(std::move(mapPath)), controlsFile_(std::move(controlsFile))
{
}

void Game::Start()
{
    ReportingErrors(host_, [&] {
        LoadMap();
        if (!MapPlayable()) {
            log_.AddLogLine(mapProblem_);
            return;
        }
        if (!LoadKeywords()) {
            log_.AddLogLine(keywordProblem_);
            log_.AddLogLine(texts::KeywordsHowTo);
            return;
        }
        NewGame();
    });
}

void Game::LoadMap()
{
    const std::string fullPath = runtime::FullPath(mapPath_);
    const std::string named = std::string(texts::NoGameToPlay) + NativeTextForLog(fullPath);
    try {
        rooms::ReadReport report = rooms::LoadRoomsReport(mapPath_, rooms_, rooms::RoomReader::Game);
        rooms_.RoomCount = report.Result;
        if (report.EndedIn != rooms::ShortField::None)
            mapProblem_ = named + std::string(texts::MapEndsEarly);
        else if (report.Result <= 0)
            mapProblem_ = named + std::string(texts::MapHoldsNoRooms);
    } catch (const std::exception& error) {
        host_.ReportError(error.what());
        mapProblem_ = Sentence(named + std::string(texts::MapCannotBeRead)
                               + NativeTextForLog(ReasonIn(error, fullPath)));
    }
}

bool Game::LoadKeywords()
{
    try {
        LoadControls(controlsFile_, controls_);
    } catch (const std::exception& error) {
        host_.ReportError(error.what());
        if (!keywordsLoaded_)
            keywordProblem_ = Sentence(std::string(texts::NoKeywords) + NativeTextForLog(runtime::FullPath(controlsFile_))
                                       + std::string(texts::KeywordsCannotBeRead) + NativeTextForLog(error.what()));
        return false;
    }
    directionNames_ = BuildDirectionNames(controls_);
    keywordsLoaded_ = true;
    return true;
}

void Game::NewGame()
{
    ReportingErrors(host_, [&] {
        if (auto line = CannotStartLine()) {
            log_.AddLogLine(*line);
            return;
        }
        rooms_.CurrentRoom = rooms_.FirstRoom.get();
        BeginTranscript();
        ExecuteCommand(controls_.Look);
    });
}

void Game::BeginTranscript()
{
    log_.ClearLog();
    log_.AddLogLine(texts::Banner);
    log_.AddLogLine("");
}

bool Game::EnterCommand(const std::string& typed)
{
    return ReportingErrors(host_, [&] {
        if (AnsweredWithoutAGame())
            return;
        EchoCommand(typed);
        log_.AddLogLine("");
        ExecuteCommand(typed);
    });
}

void Game::EndOfGameCheck()
{
    ReportingErrors(host_, [&] {
        if (ending_ || NoGameLine() || !InFinalRoom())
            return;
        if (host_.AskYesNo(std::string(texts::AskPlayAgain)))
            NewGame();
        else
            RequestEnd();
    });
}

bool Game::CloseQuery()
{
    if (ending_)
        return true;
    bool confirmed = false;
    ReportingErrors(host_, [&] {
        confirmed = host_.AskYesNo(std::string(texts::AskQuit));
        if (confirmed) {
            ending_ = true;
            return;
        }
        log_.AddLogLine(texts::QuitCanceled);
        log_.AddLogLine("");
        ShowPrompt();
    });
    return confirmed;
}

void Game::ReloadControls()
{
    ReportingErrors(host_, [&] { LoadKeywords(); });
}

std::optional<std::string> Game::CannotStartLine() const
{
    if (!mapProblem_.empty())
        return mapProblem_;
    if (!keywordsLoaded_ && !keywordProblem_.empty())
        return keywordProblem_;
    if (!keywordsLoaded_ || !rooms_.FirstRoom)
        return std::string(texts::NoGameYet);
    return std::nullopt;
}

std::optional<std::string> Game::NoGameLine() const
{
    if (auto line = CannotStartLine())
        return line;
    if (!rooms_.CurrentRoom)
        return std::string(texts::NoGameYet);
    return std::nullopt;
}

bool Game::AnsweredWithoutAGame()
{
    auto line = NoGameLine();
    if (line)
        log_.AddLogLine(*line);
    return line.has_value();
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
