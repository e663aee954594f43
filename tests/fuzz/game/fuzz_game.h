#pragma once
// What the game's fuzz targets share: a folder holding a small map, a host that
// answers from the input, a plain mirror of the log and the log's invariants.

#include "game/core/game.h"
#include "tests/support/file_bytes.h"
#include "tests/support/log_mirror.h"
#include "tests/support/map_bytes.h"
#include "tests/support/recording_host.h"
#include "tests/support/temp_folder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace game::fuzzing {

using test_support::LastLineStartOf;
using test_support::LogMirror;
using test_support::RecordingHost;
using test_support::WriteFile;

[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// A folder made once per process, with a four-room map whose exits include 0,
// a negative one, one past the last room and a circle.
class FuzzFolder {
public:
    static const FuzzFolder& Get()
    {
        static FuzzFolder folder;
        return folder;
    }
    std::string File(const char* name) const { return folder_.File(name); }

private:
    FuzzFolder()
    {
        WriteFile(File("Sobe"),
            test_support::MapFileBytes({
                {.Description = "Hall", .West = 3, .South = 2, .East = 2},
                {.Description = "Cellar\r\nDark", .North = -1, .West = 1, .South = 4, .East = 9},
                {.Description = "", .North = 2, .South = 1, .East = 3},
                {.Description = "Exit\r\n", .North = 1, .West = 1, .South = 1, .East = 1},
            }));
    }
    test_support::TempFolder folder_;
};

// Reads bytes off the front of the input.
class InputBytes {
public:
    InputBytes(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}
    bool Empty() const { return rest_.empty(); }
    std::uint8_t Byte()
    {
        if (rest_.empty())
            return 0;
        auto byte = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return byte;
    }
    // Up to (not including) the next terminator, or the rest.
    std::string_view Until(char terminator)
    {
        std::size_t end = rest_.find(terminator);
        std::string_view piece = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return piece;
    }

private:
    std::string_view rest_;
};

// The log agrees with its mirror and with its own line rules, and the player
// stands in a room of the map.
inline void CheckInvariants(const Game& game, const LogMirror& mirror)
{
    const std::string& text = game.Log().GetLogText();
    if (mirror.Text != text)
        Fail("viewer mirror differs from the log");
    if (game.Log().LastLineStart() != LastLineStartOf(text))
        Fail("LastLineStart");
    if (game.Log().EndsWithLineBreak() != text.ends_with("\r\n"))
        Fail("EndsWithLineBreak");
    const rooms::TNizSoba* current = game.Rooms().CurrentRoom;
    if (!current)
        return;
    for (const rooms::TNizSoba* node = game.Rooms().FirstRoom.get(); node; node = node->Next.get())
        if (node == current)
            return;
    Fail("the current room is no room of the map");
}

} // namespace game::fuzzing
