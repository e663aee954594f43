#include "tools/roommap/verbs.h"

#include "editor/picture/map_picture.h"
#include "editor/picture/picture_file.h"
#include "rooms/room_file.h"
#include "runtime/block_input.h"
#include "tools/roommap/map_dot.h"
#include "tools/roommap/map_json.h"
#include "mapcheck/map_lint.h"
#include "mapcheck/map_reading.h"

#include <iostream>
#include <iterator>

namespace roommap {

namespace {

constexpr std::size_t ReadPiece = 1 << 16;

std::string ReadWholeFile(const std::string& fileName)
{
    if (fileName == "-")
        return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    runtime::FileInput file(fileName);
    std::string text;
    for (;;) {
        const std::size_t start = text.size();
        text.resize(start + ReadPiece);
        const std::size_t moved = file.BlockRead(text.data() + start, ReadPiece);
        text.resize(start + moved);
        if (moved < ReadPiece)
            break;
    }
    file.Close();
    return text;
}

void ReportDamage(const std::string& mapFile, const LoadedMap& map, std::ostream& err)
{
    err << "roommap: \"" << mapFile << "\" is damaged: " << DamageText(map) << "\n";
}

} // namespace

int Dump(const std::string& mapFile, std::ostream& out, std::ostream& err)
{
    const LoadedMap map = LoadMap(mapFile);
    out << MapToJson(map.Rooms, map.Report.Header);
    if (!IsDamaged(map))
        return 0;
    ReportDamage(mapFile, map, err);
    return 1;
}

int Build(const std::string& jsonFile, const std::string& mapFile)
{
    const std::string json = ReadWholeFile(jsonFile);
    rooms::RoomList list;
    try {
        list = MapFromJson(json);
    } catch (const JsonError& error) {
        throw runtime::Error((jsonFile == "-" ? std::string("standard input") : jsonFile) + ": " + error.what());
    }
    // An empty map is written as its header alone and reported as -1; that is no failure here.
    if (rooms::SaveRooms(mapFile, list) < 0 && list.FirstRoom)
        throw runtime::InOutError("cannot write \"" + mapFile + "\": a write was cut short; the old file is unchanged");
    return 0;
}

int Check(const std::string& mapFile, std::ostream& out)
{
    const std::vector<Finding> findings = CheckMap(LoadMap(mapFile));
    for (const Finding& finding : findings)
        out << FormatFinding(finding) << "\n";
    return HasErrors(findings) ? 1 : 0;
}

int Dot(const std::string& mapFile, std::ostream& out, std::ostream& err)
{
    const LoadedMap map = LoadMap(mapFile);
    out << MapToDot(map.Rooms);
    if (!IsDamaged(map))
        return 0;
    ReportDamage(mapFile, map, err);
    return 1;
}

int Draw(const std::string& mapFile, const std::string& pictureFile, std::ostream& err)
{
    const LoadedMap map = LoadMap(mapFile);
    const editor::MapPicture picture(map.Rooms);
    if (picture.Layout().InRows)
        err << "roommap: \"" << mapFile << "\" has too many parts to lay out in time; they stand in rows\n";
    editor::SavePicture(picture, pictureFile);
    if (!IsDamaged(map))
        return 0;
    ReportDamage(mapFile, map, err);
    return 1;
}

} // namespace roommap
