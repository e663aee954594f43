/*
 * Reads a room map from a file or from standard input and puts any damage into words. LoadMap
 * picks the source and hands it to ReadMap, which keeps the rooms together with the reader's
 * report. IsDamaged and DamageText work from that report alone, so neither needs the input again.
 */
#include "mapcheck/map_reading.h"

#include <unistd.h>

namespace mapcheck {

namespace {

std::string FieldName(rooms::ShortField field)
{
    switch (field) {
    case rooms::ShortField::Header: return "header (the room count)";
    case rooms::ShortField::Length: return "description length";
    case rooms::ShortField::Description: return "description";
    case rooms::ShortField::Exits: return "exits";
    case rooms::ShortField::None: break;
    }
    return "nothing";
}

} // namespace

std::string RoomCountText(std::int64_t count)
{
    return std::to_string(count) + (count == 1 ? " room" : " rooms");
}

LoadedMap ReadMap(runtime::BlockInput& input)
{
    LoadedMap map;
    map.Report = rooms::ReadRoomsReport(input, map.Rooms, rooms::RoomReader::Editor);
    // The map is handed back with no current room, whatever the reader set.
    map.Rooms.CurrentRoom = nullptr;
    // For a damaged map BytesAfter stays empty: bytes after the counted rooms mean something only
    // when all of those rooms were read.
    if (!IsDamaged(map))
        map.BytesAfter = input.BytesLeft();
    return map;
}

LoadedMap LoadMap(const std::string& fileName)
{
    if (fileName == StandardInputName) {
        runtime::FileInput input(STDIN_FILENO, "standard input");
        return ReadMap(input);
    }
    runtime::FileInput file(fileName);
    LoadedMap map = ReadMap(file);
    file.Close();
    return map;
}

bool IsDamaged(const LoadedMap& map)
{
    return map.Report.EndedIn != rooms::ShortField::None;
}

std::string DamageText(const LoadedMap& map)
{
    const rooms::ReadReport& report = map.Report;
    // Must come first, as the sentences below quote a room number and the header's count.
    if (report.EndedIn == rooms::ShortField::Header)
        return "the file ends inside its header (the 8-byte room count); no rooms were read";
    const std::string room = "room " + std::to_string(report.EndedInRoom);
    // A negative length stops the read too, but the file need not end there.
    const std::string what = report.EndedIn == rooms::ShortField::Description && report.EndedLength < 0
        ? room + " has a negative description length, " + std::to_string(report.EndedLength)
        : room + " ends early in its " + FieldName(report.EndedIn);
    // With Header 3, EndedInRoom 2, EndedLength -5 and RoomsRead 1 this gives "room 2 has a
    // negative description length, -5 (the header says 3 rooms; 1 was read)".
    return what + " (the header says " + RoomCountText(report.Header) + "; " + std::to_string(report.RoomsRead)
        + (report.RoomsRead == 1 ? " was" : " were") + " read)";
}

} // namespace mapcheck
