#include "game/core/walkthrough.h"

#include "game/core/texts.h"
#include "game/core/transcript_text.h"
#include "runtime/ansi.h"
#include "runtime/excerpt.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace game {

namespace {

// The lines of a text, each ended by a line feed; the last one may lack it.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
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
        const bool bare = lines[i].size() == texts::Prompt.size();
        if (bare && !(i + 2 < lines.size() && lines[i + 1].empty() && lines[i + 2].starts_with(texts::Prompt)))
            continue;
        at.push_back(i);
    }
    return at;
}

// Questions come only after a win, and a game that walkthrough goes on with is a new one.
class ReplayHost final : public GameHost {
public:
    explicit ReplayHost(const std::size_t& commandsLeft) : commandsLeft_(commandsLeft) {}
    bool AskYesNo(const runtime::AnsiText&) override { return commandsLeft_ > 0; }
    void EndApplication() override { ended_ = true; }
    std::optional<std::string> ChooseFileToOpen() override { return std::nullopt; }
    std::optional<std::string> ChooseFileToSave() override { return std::nullopt; }
    // What goes wrong shows in the transcript; the error box is not part of it.
    void ReportError(const std::string&) override {}

    bool Ended() const { return ended_; }

private:
    const std::size_t& commandsLeft_;
    bool ended_ = false;
};

std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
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

std::vector<std::string> WalkthroughCommands(std::string_view transcript)
{
    const std::vector<std::string_view> lines = Lines(transcript);
    std::vector<std::string> commands;
    for (const std::size_t at : CommandLines(lines))
        commands.emplace_back(lines[at].substr(texts::Prompt.size()));
    return commands;
}

ReplayResult ReplayWalkthrough(std::string_view transcript, GameSources sources)
{
    const std::vector<std::string> commands = WalkthroughCommands(transcript);
    ReplayResult result;
    result.Commands = commands.size();
    if (commands.empty())
        return result;

    std::string written;
    std::size_t commandsLeft = commands.size();
    ReplayHost host(commandsLeft);
    {
        Game game(host, std::move(sources));
        TranscriptStream stream = TextTranscriptStream(game.Log(), [&](std::string_view bytes) { written += bytes; });
        game.Log().AddViewer(&stream);
        game.Start();
        for (const std::string& command : commands) {
            if (host.Ended())
                break;
            --commandsLeft;
            game.EnterCommand(runtime::Utf8ToAnsiMarkingTheRest(command));
        }
        stream.Flush();
        game.Log().RemoveViewer(&stream);
    }
    // Save Transcript writes the log as it stands, without the mark of a fresh game.
    const std::string mark = std::string(NewGameLine) + "\n";
    if (!transcript.starts_with(mark) && written.starts_with(mark))
        written.erase(0, mark.size());

    const std::vector<std::string_view> expected = Lines(transcript);
    const std::vector<std::string_view> actual = Lines(written);
    const std::vector<std::size_t> commandLines = CommandLines(expected);
    std::size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
        ++i;
    result.Matches = i == expected.size() && i == actual.size();
    if (result.Matches)
        return result;
    result.Step = static_cast<std::size_t>(
        std::upper_bound(commandLines.begin(), commandLines.end(), i) - commandLines.begin());
    if (result.Step > 0)
        result.Command = commands[result.Step - 1];
    if (i < expected.size())
        result.Expected = std::string(expected[i]);
    if (i < actual.size())
        result.Actual = std::string(actual[i]);
    return result;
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
    std::size_t differsAt = 0;
    if (result.Expected && result.Actual)
        differsAt = static_cast<std::size_t>(
            std::mismatch(result.Expected->begin(), result.Expected->end(), result.Actual->begin(), result.Actual->end()).first
            - result.Expected->begin());
    return "FAIL " + fileName + ": " + where + ": expected " + LineOrEnd(result.Expected, differsAt) + ", got "
        + LineOrEnd(result.Actual, differsAt);
}

} // namespace game
