/*
 * Plays commands through a story file in dfrotz and through the game itself, and cuts what each
 * shows into replies that can be laid side by side. PlayStory needs the interpreter that
 * FindStoryTools found, and the screen it returns is split at the prompts by StoryReplies;
 * PlayGame cuts the game's log after each command instead. Either way the first reply is what is
 * shown before any command.
 */
#include "tests/support/story_player.h"

#include "game/core/game.h"
#include "game/core/texts.h"
#include "game/core/transcript_text.h"
#include "runtime/errors.h"
#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/recording_host.h"
#include "tests/support/room_list.h"
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <unistd.h>

namespace test_support {

namespace {

// Debian puts its interpreters where a user's PATH may not look.
constexpr const char* GamesFolder = "/usr/games";
constexpr const char* InterpreterName = "dfrotz";
// The interpreter's question for the transcript's file, where its prompt stands.
constexpr std::string_view FileQuestion = ">Please enter a filename";

// The first executable match wins, and the games folder is tried last. Empty when there is none.
std::string FindInterpreter()
{
    const char* path = std::getenv("PATH");
    std::string folders = std::string(path ? path : "") + ":" + GamesFolder;
    for (std::size_t start = 0; start < folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string program = folders.substr(start, end - start) + "/" + InterpreterName;
        // An empty entry, as in /bin::/usr/bin or when PATH is unset, is skipped; it would
        // otherwise be tried as /dfrotz.
        if (end > start && ::access(program.c_str(), X_OK) == 0)
            return program;
        start = end + 1;
    }
    return {};
}

// A line of the story that merely begins with ">" is not a prompt and stays in its reply.
bool IsPrompt(const std::string& line)
{
    return line == ">" || line.starts_with(FileQuestion);
}

// The game's log from byte start on, as the terminal player prints it.
ReplyLines ShownFrom(const std::string& log, std::size_t start)
{
    game::TranscriptText text;
    ReplyLines lines = Lines(text.FromGame(std::string_view(log).substr(start)));
    // The prompt waiting for the next command is no part of the reply; StoryReplies leaves prompts
    // out as well.
    if (!lines.empty() && lines.back() == game::texts::Prompt)
        lines.pop_back();
    return lines;
}

} // namespace

StoryTools FindStoryTools()
{
    StoryTools tools;
    try {
        tools.Inform = storyfile::FindInform();
    } catch (const runtime::Error& error) {
        tools.WhyMissing = error.what();
    }
    // This search runs even when the first one failed, so that WhyMissing can give both reasons.
    tools.Interpreter = FindInterpreter();
    if (tools.Interpreter.empty())
        tools.WhyMissing += std::string(tools.WhyMissing.empty() ? "" : "; ")
            + "playing a story needs Debian's dfrotz: apt-get install frotz";
    return tools;
}

StoryPlay PlayStory(const StoryTools& tools, const std::string& storyFile, const std::vector<std::string>& commands)
{
    TempFolder folder;
    // These two lines switch the transcript on and name its file. They cause one reply of their
    // own, which StoryReplies takes out again.
    std::string input = "script\n" + folder.File("transcript") + "\n";
    for (const std::string& command : commands)
        input += command + "\n";
    const std::string in = folder.Write("commands", input);
    // -S 0: the transcript's lines are not cut at a width; -w: nor are the screen's lines of the tests.
    const int status = RunChild({.Arguments = {tools.Interpreter, "-m", "-q", "-S", "0", "-w", "250", storyFile},
                                 .In = {in},
                                 .Out = {folder.File("screen")},
                                 .Err = {folder.File("errors")},
                                 .Set = {"LC_ALL=C.UTF-8"}});
    // The status is -1 when dfrotz could not be started or a signal ended it.
    if (status != 0)
        throw std::runtime_error("dfrotz ended with " + std::to_string(status) + ": " + ReadFile(folder.File("errors")));
    return {ReadFile(folder.File("screen")), ReadFile(folder.File("transcript"))};
}

std::vector<ReplyLines> StoryReplies(const std::string& screen)
{
    // One reply is there from the start, for the text before the first prompt. The lines "Hall",
    // ">Please enter a filename", "Start", ">", "Cave" make three replies, and the erase below
    // leaves Hall and Cave.
    std::vector<ReplyLines> replies(1);
    for (const std::string& line : Lines(screen)) {
        if (IsPrompt(line))
            replies.emplace_back();
        else
            replies.back().push_back(line);
    }
    // The transcript's question and its answer are not the player's commands.
    if (replies.size() > 1)
        replies.erase(replies.begin() + 1);
    return replies;
}

GamePlay PlayGame(const std::vector<RoomSpec>& map, const game::TKontrole& keywords,
                  const std::vector<std::string>& commands)
{
    RecordingHost host;
    game::Game game(host, {.MapPath = "story", .Map = RoomListOf(map), .Keywords = keywords});
    game.Start();
    GamePlay play;
    const std::string opening = game.Log().GetLogText();
    const std::string banner = std::string(game::texts::Banner) + "\r\n";
    // Replies and Rooms grow together, so an index means the same moment in both: 0 is the
    // opening, and n follows the nth command.
    play.Replies.push_back(ShownFrom(opening, banner.size()));
    play.Rooms.push_back(game.Rooms().CurrentRoom->Id);
    for (const std::string& command : commands) {
        // The echo goes onto the prompt line; the reply starts after it.
        const std::size_t echoed = game.Log().GetLogText().size() - 2 + command.size() + 2;
        // The start must be worked out before this call changes the log. With 100 bytes in the log
        // and the command WEST it is 100 - 2 + 4 + 2 = 104.
        game.EnterCommand(command);
        play.Replies.push_back(ShownFrom(game.Log().GetLogText(), echoed));
        play.Rooms.push_back(game.Rooms().CurrentRoom->Id);
    }
    return play;
}

// Only LF ends a line, so a CR before it would stay in the text. Empty lines are kept: "a\n\nb"
// gives three lines.
ReplyLines Lines(const std::string& text)
{
    ReplyLines lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // Text after the last LF is a line too, but a closing LF adds no empty one: "a\n" gives just
    // "a".
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

} // namespace test_support
