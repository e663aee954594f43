/*
 * Translates between PlayerSettings and the named text values of a settings file. Loading starts
 * from the defaults and overrides them with what it can interpret. Saving reads the file again
 * first and changes just its own two entries, so that the others survive.
 */
#include "game/core/player_settings.h"

#include "runtime/settings_file.h"
#include "runtime/user_folders.h"

#include <charconv>
#include <exception>

namespace game {

namespace {

constexpr const char* KeepTranscriptsName = "keep-transcripts";
constexpr const char* LogPointSizeName = "log-point-size";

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
    if (auto size = read.find(LogPointSizeName); size != read.end()) {
        int points = 0;
        const std::string& text = size->second;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), points);
        // The check of end rejects text such as "12pt", which from_chars would otherwise accept as
        // 12. Sizes outside 1 to 400 leave the setting empty.
        if (error == std::errc() && end == text.data() + text.size() && points > 0 && points <= 400)
            settings.LogPointSize = points;
    }
    return settings;
}

void SavePlayerSettings(const std::string& fileName, const PlayerSettings& settings)
{
    runtime::Settings written = ReadOrNone(fileName);
    written[KeepTranscriptsName] = settings.KeepTranscripts ? "yes" : "no";
    // An empty size is saved by removing the entry, so that it loads as empty again.
    if (settings.LogPointSize)
        written[LogPointSizeName] = std::to_string(*settings.LogPointSize);
    else
        written.erase(LogPointSizeName);
    runtime::WriteSettings(fileName, written);
}

} // namespace game
