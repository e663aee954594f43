#pragma once
// The game a player left, kept to be continued: the room as Save Game writes it
// ("last-game") and, beside it, the full path of the map it was played on
// ("last-game-map") and the rooms the player had seen ("last-game-seen"), in a
// folder of the player's own.

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// The folder the front ends keep it in: $XDG_STATE_HOME/quorrin.
std::string LastGameFolder();

class LastGame {
public:
    explicit LastGame(std::string folder);

    // The saved game's file, for reading it as Open Game does.
    std::string RoomFile() const;
    // The map the kept game belongs to; nothing when no game is kept.
    // Throws InOutError when the folder cannot be read.
    std::optional<std::string> MapOfKeptGame() const;

    // The rooms seen in the kept game, as PlayerMap::Bytes wrote them; nothing
    // when none are kept. Throws InOutError when they cannot be read.
    std::optional<std::string> SeenRooms() const;

    // Keeps the room for the map (a full path), with the rooms seen. Throws
    // InOutError; a failure leaves the game kept before, or none.
    void Keep(std::int64_t room, const std::string& mapPath, const std::string& seenRooms = {}) const;
    // No game is kept afterwards.
    void Forget() const;

private:
    std::string MapFile() const;
    std::string SeenFile() const;

    std::string folder_;
};

// A saved game's 8 bytes: the room's number, little-endian.
std::string SavedGameBytes(std::int64_t room);

} // namespace game
