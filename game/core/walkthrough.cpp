#include "game/core/walkthrough.h"

#include "game/core/texts.h"
#include "game/core/transcript_text.h"
#include "runtime/ansi.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/excerpt.h"
#include "runtime/full_stop.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace game {

namespace {

// The lines of a text, each ended by a line feed; the last one may lack it.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Where the commands stand. A bare prompt was answered by an empty command only
// when its empty line and the next prompt of the same game follow it.
std::vector<std::size_t> CommandLines(const std::vector<std::string_view>& lines)
{
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].starts_with(texts::Prompt))
            continue;
        // The open prompt at the end of a transcript has no lines after it, so it counts as no
        // command.
        const bool bare = lines[i].size() == texts::Prompt.size();
        if (bare && !(i + 2 < lines.size() && lines[i + 1].empty() && lines[i + 2].starts_with(texts::Prompt)))
            continue;
        at.push_back(i);
    }
    return at;
}

// Each step asks at most one question: a command the one to play again, a close
// the quit question. The first error the game reports ends the replay.
class ReplayHost final : public GameHost {
public:
    bool AskYesNo(const runtime::AnsiText&) override { return answer_; }
    void EndApplication() override { ended_ = true; }
    std::optional<std::string> ChooseFileToOpen() override { return std::nullopt; }
    std::optional<std::string> ChooseFileToSave() override { return std::nullopt; }
    void ReportError(const std::string& utf8Message) override
    {
        if (!error_)
            error_ = utf8Message;
    }

    void AnswerNext(bool yes) { answer_ = yes; }
    bool Ended() const { return ended_; }
    const std::optional<std::string>& Error() const { return error_; }

private:
    bool answer_ = false;
    bool ended_ = false;
    std::optional<std::string> error_;
};

// The transcript with CR LF read as LF; storage holds it when it had to change.
std::string_view WithLineFeeds(std::string_view transcript, std::string& storage)
{
    if (transcript.find("\r\n") == std::string_view::npos)
        return transcript;
    storage.reserve(transcript.size());
    for (std::size_t i = 0; i < transcript.size(); ++i)
        if (transcript[i] != '\r' || i + 1 == transcript.size() || transcript[i + 1] != '\n')
            storage += transcript[i];
    return storage;
}

// The room of a "-- Starting in room K --" line.
std::optional<std::int64_t> StartingRoom(std::string_view line)
{
    // Made once: every line of a transcript that is nothing else is tried.
    static const std::string pattern = texts::StartingRoomNote(0);
    const std::string_view before = std::string_view(pattern).substr(0, pattern.find('0'));
    const std::string_view after = std::string_view(pattern).substr(pattern.find('0') + 1);
    if (!line.starts_with(before) || !line.ends_with(after) || line.size() <= before.size() + after.size())
        return std::nullopt;
    try {
        return runtime::StrToInt(std::string(line.substr(before.size(), line.size() - before.size() - after.size())));
    } catch (const runtime::ConvertError&) {
        return std::nullopt;
    }
}

void Replay(Game& game, const WalkthroughStep& step)
{
    switch (step.What) {
    case WalkthroughStep::Kind::Command:
        game.EnterCommand(runtime::Utf8ToAnsiMarkingTheRest(step.Text));
        break;
    case WalkthroughStep::Kind::UndoMove:
        game.UndoMove();
        break;
    case WalkthroughStep::Kind::Hint:
        game.Hint();
        break;
    case WalkthroughStep::Kind::CloseQuery:
        game.CloseQuery();
        break;
    case WalkthroughStep::Kind::FreshGame:
        game.PlayInRoom(step.Room);
        break;
    }
}

// What a replay entered and took, each with the step (from 1; 0 for the start)
// that did it, so that a walkthrough that fails counts only what it played up to there.
class PlayedMoves {
public:
    void Entered(std::size_t step, const Game& game)
    {
        if (const rooms::TNizSoba* room = game.Rooms().CurrentRoom)
            moves_.push_back({step, room->Id, NoWay});
    }
    void Took(std::size_t step, std::int64_t from, rooms::Direction way, std::int64_t to)
    {
        moves_.push_back({step, from, static_cast<int>(rooms::DirectionIndex(way))});
        moves_.push_back({step, to, NoWay});
    }
    void AddTo(WalkthroughCoverage& coverage, std::size_t lastStep) const
    {
        for (const Move& move : moves_) {
            if (move.Step > lastStep)
                break;
            if (move.Way == NoWay)
                coverage.Entered(move.Room);
            else
                coverage.Took(move.Room, rooms::Directions[static_cast<std::size_t>(move.Way)]);
        }
    }

private:
    static constexpr int NoWay = -1;
    struct Move {
        std::size_t Step;
        std::int64_t Room;
        int Way; // the exit of Room taken, as its place in the direction order; NoWay for the room entered
    };
    std::vector<Move> moves_;
};

std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Room for a backslash, x, two hex digits and the ending zero: ESC becomes \x1B, which
            // keeps the report on one line. Bytes from 0x80 up pass unchanged, so UTF-8 stays
            // readable.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// A line quoted from a little before differsAt, where it parts from the line it is compared with.
std::string LineOrEnd(const std::optional<std::string>& line, std::size_t differsAt)
{
    return line ? Quoted(runtime::ExcerptFrom(*line, differsAt)) : std::string("the end of the transcript");
}

} // namespace

Walkthrough ReadWalkthrough(std::string_view transcript)
{
    std::string storage;
    const std::vector<std::string_view> lines = Lines(WithLineFeeds(transcript, storage));
    const std::vector<std::size_t> commandLines = CommandLines(lines);
    const std::string quitYes = texts::AnswerNote(texts::AskQuit, true);
    const std::string quitNo = texts::AnswerNote(texts::AskQuit, false);
    const std::string playAgain = texts::AnswerNote(texts::AskPlayAgain, true);
    Walkthrough walk;
    std::vector<WalkthroughStep>& steps = walk.Steps;
    auto nextCommand = commandLines.begin();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (nextCommand != commandLines.end() && *nextCommand == i) {
            ++nextCommand;
            steps.push_back({.Text = std::string(line.substr(texts::Prompt.size())), .Line = i});
        } else if (line == texts::UndoMoveNote) {
            steps.push_back({.What = WalkthroughStep::Kind::UndoMove, .Text = std::string(line), .Line = i});
        } else if (line == texts::HintNote) {
            steps.push_back({.What = WalkthroughStep::Kind::Hint, .Text = std::string(line), .Line = i});
        } else if (line == quitYes || line == quitNo) {
            steps.push_back(
                {.What = WalkthroughStep::Kind::CloseQuery, .Text = std::string(line), .Yes = line == quitYes, .Line = i});
        } else if (line == playAgain) {
            if (!steps.empty() && steps.back().What == WalkthroughStep::Kind::Command)
                steps.back().Yes = true;
        } else if (line == NewGameLine) {
            // Chosen at a prompt; after a win the answer to play again started it.
            if (i > 0 && lines[i - 1] == texts::Prompt)
                steps.push_back({.What = WalkthroughStep::Kind::FreshGame, .Text = std::string(line), .Line = i});
        } else if (const std::optional<std::int64_t> room = StartingRoom(line)) {
            if (steps.empty())
                walk.StartRoom = *room;
            else if (steps.back().What == WalkthroughStep::Kind::FreshGame)
                steps.back().Room = *room;
        }
    }
    return walk;
}

std::vector<std::string> WalkthroughCommands(std::string_view transcript)
{
    std::vector<std::string> commands;
    for (WalkthroughStep& step : ReadWalkthrough(transcript).Steps)
        if (step.What == WalkthroughStep::Kind::Command)
            commands.push_back(std::move(step.Text));
    return commands;
}

ReplayResult ReplayWalkthrough(std::string_view recorded, GameSources sources, WalkthroughCoverage* coverage)
{
    std::string storage;
    const std::string_view transcript = WithLineFeeds(recorded, storage);
    const Walkthrough walk = ReadWalkthrough(transcript);
    const std::vector<WalkthroughStep>& steps = walk.Steps;
    ReplayResult result;
    result.Commands = steps.size();
    if (steps.empty())
        return result;

    std::string written;
    written.reserve(transcript.size()); // what a matching replay writes
    ReplayHost host;
    std::size_t done = 0;
    PlayedMoves played;
    {
        Game game(host, std::move(sources));
        TranscriptStream stream = TextTranscriptStream(game.Log(), [&](std::string_view bytes) { written += bytes; });
        game.Log().AddViewer(&stream);
        if (coverage)
            game.WatchMoves([&](std::int64_t from, rooms::Direction way, std::int64_t to) {
                played.Took(done + 1, from, way, to);
            });
        game.StartInRoom(walk.StartRoom);
        if (coverage)
            played.Entered(0, game);
        for (; done < steps.size() && !host.Ended() && !host.Error(); ++done) {
            const WalkthroughStep& step = steps[done];
            host.AnswerNext(step.What == WalkthroughStep::Kind::Command ? step.Yes || done + 1 < steps.size() : step.Yes);
            Replay(game, step);
            // A fresh game, and a game begun again after a win, start in a room no exit led into.
            if (coverage)
                played.Entered(done + 1, game);
        }
        stream.Flush();
        game.Log().RemoveViewer(&stream);
    }
    const auto counted = [&](const ReplayResult& counting) {
        if (coverage)
            played.AddTo(*coverage, counting.Matches ? steps.size() : counting.Step);
        return counting;
    };
    if (host.Error()) {
        result.Error = host.Error();
        result.Step = done;
        if (done > 0)
            result.Command = steps[done - 1].Text;
        return counted(result);
    }
    // Save Transcript writes the log as it stands, without the mark of a fresh game.
    const std::string mark = std::string(NewGameLine) + "\n";
    if (!transcript.starts_with(mark) && written.starts_with(mark))
        written.erase(0, mark.size());

    const std::vector<std::string_view> expected = Lines(transcript);
    const std::vector<std::string_view> actual = Lines(written);
    std::size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
        ++i;
    result.Matches = i == expected.size() && i == actual.size();
    if (result.Matches)
        return counted(result);
    result.Step = static_cast<std::size_t>(std::partition_point(steps.begin(), steps.end(),
        [i](const WalkthroughStep& step) { return step.Line <= i; }) - steps.begin());
    if (result.Step > 0)
        result.Command = steps[result.Step - 1].Text;
    if (i < expected.size())
        result.Expected = std::string(expected[i]);
    if (i < actual.size())
        result.Actual = std::string(actual[i]);
    return counted(result);
}

std::string ReplayLine(const std::string& fileName, const ReplayResult& result)
{
    if (result.Commands == 0)
        return "FAIL " + fileName + ": no command to replay (no answered \"" + std::string(texts::Prompt) + "\" line)";
    if (result.Matches)
        return "ok " + fileName + " (" + std::to_string(result.Commands)
            + (result.Commands == 1 ? " command)" : " commands)");
    const std::string where = result.Step == 0 ? std::string("at the start")
                                               : "step " + std::to_string(result.Step) + " " + Quoted(runtime::Excerpt(result.Command));
    if (result.Error)
        return "FAIL " + fileName + ": " + where + ": the game reported an error: "
            + std::string(runtime::WithoutFullStop(*result.Error));
    std::size_t differsAt = 0;
    if (result.Expected && result.Actual)
        differsAt = static_cast<std::size_t>(
            std::mismatch(result.Expected->begin(), result.Expected->end(), result.Actual->begin(), result.Actual->end()).first
            - result.Expected->begin());
    return "FAIL " + fileName + ": " + where + ": expected " + LineOrEnd(result.Expected, differsAt) + ", got "
        + LineOrEnd(result.Actual, differsAt);
}

} // namespace game
