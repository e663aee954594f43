/*
 * Dump, Dot and Draw load a map, write whatever rooms were read and only then test for damage, so
 * a damaged map gives partial output together with status 1. Build goes the other way, from JSON
 * text to a room list to a saved map. PlayableMap is the stricter way in for verbs that walk the
 * maze: it hands back nothing when the map is damaged or has no rooms. Trouble with opening,
 * reading or writing files leaves these functions as an exception, not as a status.
 */
#include "tools/roommap/verbs.h"

#include "game/core/controls.h"
#include "rooms/room_file.h"
#include "runtime/block_input.h"
#include "runtime/errors.h"
#include "runtime/whole_file.h"
#include "tools/roommap/map_dot.h"
#include "tools/roommap/map_json.h"
#include "tools/roommap/map_picture_file.h"
#include "mapcheck/map_lint.h"

#include <unistd.h>

namespace roommap {

// The bare name is compared before anything is opened, so a real file called "-" has to be given
// with a path, such as ./-.
std::unique_ptr<runtime::InputFile> OpenInput(const std::string& fileName)
{
    if (fileName == mapcheck::StandardInputName)
        return std::make_unique<runtime::FileInput>(STDIN_FILENO, "standard input");
    return std::make_unique<runtime::FileInput>(fileName);
}

std::string ReadWholeFile(const std::string& fileName)
{
    // The temporary pointer lives until the end of the full expression, which keeps the input open
    // while ReadWhole runs.
    return runtime::ReadWhole(*OpenInput(fileName));
}

game::TKontrole ReadKeywordFile(const std::string& fileName)
{
    game::TKontrole keywords;
    try {
        game::LoadControls(fileName, keywords);
    } catch (const runtime::Error& error) {
        // The platform's text ("File not found") does not name the file.
        throw runtime::InOutError("cannot read the keyword file " + ShownName(fileName) + ": " + error.what());
    }
    return keywords;
}

std::string ShownName(const std::string& fileName)
{
    return fileName == mapcheck::StandardInputName ? std::string("standard input") : "\"" + fileName + "\"";
}

void ReportDamage(const std::string& mapFile, const mapcheck::LoadedMap& map, std::ostream& err)
{
    err << "roommap: " << ShownName(mapFile) << " is damaged: " << mapcheck::DamageText(map) << "\n";
}

game::TKontrole Keywords(const std::optional<std::string>& controlsFile)
{
    return controlsFile ? ReadKeywordFile(*controlsFile) : game::StandardKeywords();
}

std::optional<mapcheck::LoadedMap> PlayableMap(const std::string& mapFile, std::ostream& err)
{
    mapcheck::LoadedMap map = mapcheck::LoadMap(mapFile);
    if (mapcheck::IsDamaged(map)) {
        ReportDamage(mapFile, map, err);
        return std::nullopt;
    }
    // Tested after the damage, so a file that breaks off before its first room is reported as
    // damaged, not as having no rooms.
    if (!map.Rooms.FirstRoom) {
        err << "roommap: " << ShownName(mapFile) << " has no rooms\n";
        return std::nullopt;
    }
    return map;
}

int Dump(const std::string& mapFile, std::ostream& out, std::ostream& err)
{
    const mapcheck::LoadedMap map = mapcheck::LoadMap(mapFile);
    WriteMapJson(out, map.Rooms, map.Report.Header);
    if (!mapcheck::IsDamaged(map))
        return 0;
    ReportDamage(mapFile, map, err);
    return 1;
}

int Build(const std::string& jsonFile, const std::string& mapFile)
{
    // The JSON is read and parsed completely before SaveMap runs, so unreadable or malformed input
    // leaves mapFile untouched.
    const std::string json = ReadWholeFile(jsonFile);
    rooms::RoomList list;
    try {
        list = MapFromJson(json);
    } catch (const JsonError& error) {
        throw runtime::Error((jsonFile == mapcheck::StandardInputName ? std::string("standard input") : jsonFile) + ": "
            + error.what());
    }
    SaveMap(mapFile, list);
    return 0;
}

void SaveMap(const std::string& mapFile, const rooms::RoomList& list)
{
    // An empty map is written as its header alone and reported as -1; that is no failure here.
    if (rooms::SaveRooms(mapFile, list) < 0 && list.FirstRoom)
        throw runtime::InOutError("cannot write \"" + mapFile + "\": a write was cut short; the old file is unchanged");
}

int Check(const std::string& mapFile, std::ostream& out)
{
    bool errors = false;
    mapcheck::CheckMap(mapcheck::LoadMap(mapFile), [&](const mapcheck::Finding& finding) {
        // Once set, the flag stays set, so a lesser finding after an error cannot clear it.
        // Findings below Error are printed but leave the status at 0.
        errors = errors || finding.Level == mapcheck::Finding::Severity::Error;
        out << mapcheck::FormatFinding(finding) << '\n';
    });
    return errors ? 1 : 0;
}

int Dot(const std::string& mapFile, std::ostream& out, std::ostream& err)
{
    const mapcheck::LoadedMap map = mapcheck::LoadMap(mapFile);
    WriteMapDot(out, map.Rooms);
    if (!mapcheck::IsDamaged(map))
        return 0;
    ReportDamage(mapFile, map, err);
    return 1;
}

int Draw(const std::string& mapFile, const std::string& pictureFile, std::ostream& err)
{
    const mapcheck::LoadedMap map = mapcheck::LoadMap(mapFile);
    WriteMapPicture(map.Rooms, mapFile, pictureFile, err);
    if (!mapcheck::IsDamaged(map))
        return 0;
    ReportDamage(mapFile, map, err);
    return 1;
}

} // namespace roommap
