#pragma once
// A story played by a real interpreter beside the game playing the same map:
// Debian's dfrotz reads the commands from standard input, and its replies are
// compared with the game's, as the terminal player prints them.

#include "game/core/controls.h"
#include "storyfile/inform_compiler.h"
#include "tests/support/room_spec.h"

#include <optional>
#include <string>
#include <vector>

namespace test_support {

using ReplyLines = std::vector<std::string>;

// Inform 6 and the interpreter when both are installed; otherwise why the
// tests that need them are skipped.
struct StoryTools {
    std::optional<storyfile::InformTools> Inform;
    std::string Interpreter; // dfrotz
    std::string WhyMissing;  // empty when both are there
};
StoryTools FindStoryTools();

struct StoryPlay {
    std::string Screen;     // what dfrotz wrote to standard output (UTF-8)
    std::string Transcript; // the interpreter's own transcript of it (SCRIPT), unwrapped
};

// Plays the story with dfrotz -m -q, the commands one a line on standard input,
// in a UTF-8 locale and a screen wide enough for the tests' lines. The transcript
// is the interpreter's own, started before the first command.
StoryPlay PlayStory(const StoryTools& tools, const std::string& storyFile, const std::vector<std::string>& commands);

// What dfrotz wrote, cut at its prompts: reply 0 is the banner and the first room,
// reply k what the k-th command brought.
std::vector<ReplyLines> StoryReplies(const std::string& screen);

// The game's replies to the commands on the map, as the terminal player prints
// them, each from the blank line after the command's echo to the line before the
// next prompt; reply 0 is the first room, from the blank line after the banner.
// The room the player stands in after each is in rooms.
struct GamePlay {
    std::vector<ReplyLines> Replies;
    std::vector<std::int64_t> Rooms;
};
GamePlay PlayGame(const std::vector<RoomSpec>& map, const game::TKontrole& keywords,
                  const std::vector<std::string>& commands);

// The lines of a UTF-8 text, without their line feeds.
ReplyLines Lines(const std::string& text);

} // namespace test_support
