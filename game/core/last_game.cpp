/*
 * Keeps one left game as three files in a folder, the room file doubling as the sign that the game
 * is there. Keep clears the old files and writes that one last, and MapOfKeptGame answers nothing
 * without it. SeenRooms reads its own file and does not look for that sign.
 */
#include "game/core/last_game.h"

#include "runtime/user_folders.h"

#include <cstdio>
#include <utility>

namespace game {

std::string LastGameFolder()
{
    return runtime::StateFolder("quorrin");
}

LastGame::LastGame(std::string folder) : folder_(std::move(folder))
{
}

std::string LastGame::RoomFile() const
{
    return folder_ + "/last-game";
}

std::string LastGame::MapFile() const
{
    return folder_ + "/last-game-map";
}

std::string LastGame::SeenFile() const
{
    return folder_ + "/last-game-seen";
}

std::optional<std::string> LastGame::MapOfKeptGame() const
{
    std::optional<std::string> map = runtime::ReadSmallFile(MapFile());
    if (!map || !runtime::FileExists(RoomFile()))
        return std::nullopt;
    // Only the newline that Keep added is taken off.
    if (map->ends_with('\n'))
        map->pop_back();
    return map;
}

std::optional<std::string> LastGame::SeenRooms() const
{
    // A room number a line: room enough for a walk through hundreds of thousands of rooms.
    constexpr std::size_t MostSeenBytes = std::size_t{8} << 20;
    return runtime::ReadSmallFile(SeenFile(), MostSeenBytes);
}

void LastGame::Keep(std::int64_t room, const std::string& mapPath, const std::string& seenRooms) const
{
    // The map first: a room without its map is never taken for another map's.
    Forget();
    runtime::WriteSmallFile(MapFile(), mapPath + "\n");
    runtime::WriteSmallFile(SeenFile(), seenRooms);
    runtime::WriteSmallFile(RoomFile(), SavedGameBytes(room));
}

void LastGame::Forget() const
{
    // The room file goes first, so a stop part way leaves no kept game.
    std::remove(RoomFile().c_str());
    std::remove(MapFile().c_str());
    std::remove(SeenFile().c_str());
}

std::string SavedGameBytes(std::int64_t room)
{
    // Unsigned, so a shift brings in zeros; room 300 gives the bytes 2C 01 and six zeros.
    auto id = static_cast<std::uint64_t>(room);
    std::string bytes(8, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((id >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace game
