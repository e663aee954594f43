#pragma once
// What the game's tests share: room maps written into a temporary folder, a
// host that records what the game asked of it, and a plain mirror of the log.

#include "game/core/game.h"
#include "tests/support/file_bytes.h"
#include "tests/support/little_endian.h"
#include "tests/support/log_mirror.h"
#include "tests/support/map_bytes.h"
#include "tests/support/recording_host.h"
#include "tests/support/room_spec.h"
#include "tests/support/standard_keywords.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::fixtures {

using test_support::LastLineStartOf;
using test_support::LittleEndian;
using test_support::LogMirror;
using test_support::MapBytes;
using test_support::MapFileBytes;
using test_support::ReadFile;
using test_support::RecordingHost;
using test_support::RoomSpec;
using test_support::StandardKeywords;
using test_support::TempFolder;
using test_support::WriteFile;

inline std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

// Lines of a log, each followed by CR LF.
inline std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Hall -east-> Cellar -south-> Exit; the cellar's north exit is -1 and its east
// exit names a room the map does not have.
inline const std::vector<RoomSpec> ThreeRooms = {
    {.Description = "Hall", .East = 2},
    {.Description = "Cellar\r\nDark", .North = -1, .West = 1, .South = 3, .East = 9},
    {.Description = "Exit", .North = 1, .West = 1, .South = 1, .East = 1},
};

inline const std::string Prompt = "Waiting for command: ";

inline std::string Opening(const std::string& roomLines)
{
    return Lines({"Quorrin V1.0", ""}) + roomLines;
}

// What ThreeRooms shows of its rooms, and the echo of a typed line.
inline const std::string HallLines = Lines({"Hall", "Available exits: EAST", ""});
inline const std::string CellarLines = Lines({"Cellar", "Dark", "Available exits: WEST, SOUTH, EAST", ""});
inline const std::string ExitLines = Lines({"Exit", "YOU DID IT!!!", "You have found the exit!", ""});

inline std::string Typed(const std::string& line)
{
    return Lines({Prompt + line, ""});
}

// A folder with a map and a keyword file, and a game on them.
class GameTest : public testing::Test {
protected:
    void WriteMap(const std::vector<RoomSpec>& rooms) { WriteFile(MapFile(), MapFileBytes(rooms)); }
    void WriteControls(const std::string& text) { WriteFile(ControlsFile(), text); }
    std::string MapFile() const { return folder.File("Sobe"); }
    std::string ControlsFile() const { return folder.File("Controls.txt"); }

    Game& Start()
    {
        game = std::make_unique<Game>(host, MapFile(), ControlsFile());
        game->Log().AddViewer(&mirror);
        game->Start();
        return *game;
    }

    // A map and the standard keywords, started.
    Game& Play(const std::vector<RoomSpec>& rooms, const std::string& keywords = StandardKeywords)
    {
        WriteMap(rooms);
        WriteControls(keywords);
        return Start();
    }

    // A command line as the window's button runs it.
    void Type(const std::string& line) { game->EnterCommand(line); }

    const std::string& LogText() const { return game->Log().GetLogText(); }
    std::int64_t CurrentId() const
    {
        const rooms::TNizSoba* room = game->Rooms().CurrentRoom;
        return room ? room->Id : 0;
    }

    TempFolder folder;
    RecordingHost host;
    LogMirror mirror;
    std::unique_ptr<Game> game;
};

} // namespace game::fixtures
