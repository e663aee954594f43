/*
 * Reads and writes the player's settings as name and value pairs, where a zoom that makes no sense
 * counts as not given. Loading turns the older point size into a zoom level, and saving removes
 * it. Loading also holds the designed zoom as nothing, so saving that result leaves no zoom entry
 * in the file.
 */
#include "game/core/player_settings.h"

#include "game/core/log_zoom.h"
#include "runtime/settings_file.h"
#include "runtime/user_folders.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>

namespace game {

namespace {

constexpr const char* KeepTranscriptsName = "keep-transcripts";
constexpr const char* LogZoomName = "log-zoom";
// What earlier versions kept instead: the log's size in points, of the designed 8.
constexpr const char* LogPointSizeName = "log-point-size";
constexpr double DesignedLogPoints = 8;

std::optional<int> Number(const std::string& text)
{
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Trailing text and overflow both fail: "125x" is no number.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

runtime::Settings ReadOrNone(const std::string& fileName)
{
    try {
        return runtime::ReadSettings(fileName);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

std::string PlayerSettingsFile()
{
    return runtime::ConfigFolder("quorrin") + "/settings";
}

PlayerSettings LoadPlayerSettings(const std::string& fileName)
{
    const runtime::Settings read = ReadOrNone(fileName);
    PlayerSettings settings;
    if (auto keep = read.find(KeepTranscriptsName); keep != read.end())
        settings.KeepTranscripts = keep->second == "yes";
    // A log-zoom entry, even an unusable one, keeps the point size from being looked at.
    if (auto zoom = read.find(LogZoomName); zoom != read.end()) {
        const std::optional<int> percent = Number(zoom->second);
        if (percent && std::find(LogZoomLevels.begin(), LogZoomLevels.end(), *percent) != LogZoomLevels.end())
            settings.LogZoom = *percent;
    } else if (auto size = read.find(LogPointSizeName); size != read.end()) {
        const std::optional<int> points = Number(size->second);
        // The upper bound also keeps the int product from overflowing. 11 points make 137.5
        // percent, as near to 125 as to 150, so 125 is taken.
        if (points && *points > 0 && *points <= 400)
            settings.LogZoom = NearestLogZoom(*points * 100 / DesignedLogPoints);
    }
    if (settings.LogZoom == DesignedLogZoom)
        settings.LogZoom.reset();
    return settings;
}

void SavePlayerSettings(const std::string& fileName, const PlayerSettings& settings)
{
    // Read again, so that entries under other names survive the rewrite.
    runtime::Settings written = ReadOrNone(fileName);
    written[KeepTranscriptsName] = settings.KeepTranscripts ? "yes" : "no";
    // Left in, the old size would count again once log-zoom is erased.
    written.erase(LogPointSizeName);
    if (settings.LogZoom)
        written[LogZoomName] = std::to_string(*settings.LogZoom);
    else
        written.erase(LogZoomName);
    runtime::WriteSettings(fileName, written);
}

} // namespace game
