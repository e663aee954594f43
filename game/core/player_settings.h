#pragma once
// What the game window remembers for its player between runs: whether
// transcripts are kept, and the log's zoom when the player changed it.
// Kept in $XDG_CONFIG_HOME/quorrin/settings.

#include <optional>
#include <string>

namespace game {

struct PlayerSettings {
    bool KeepTranscripts = false;
    std::optional<int> LogZoom; // one of LogZoomLevels; nothing: the designed size

    bool operator==(const PlayerSettings&) const = default;
};

std::string PlayerSettingsFile();

// The settings in the file; the defaults for a missing file, for one that cannot
// be read and for values it does not understand. A text size in points, as
// earlier versions kept it, is taken as the zoom level nearest to it.
PlayerSettings LoadPlayerSettings(const std::string& fileName);

// Replaces the file, keeping any other settings it holds. Throws InOutError.
void SavePlayerSettings(const std::string& fileName, const PlayerSettings& settings);

} // namespace game
