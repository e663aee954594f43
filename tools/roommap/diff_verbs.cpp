// The verbs that compare and merge maps: diff, textconv and merge.
#include "tools/roommap/version_control.h"

#include "mapcheck/map_reading.h"
#include "mapdiff/diff_lines.h"
#include "mapdiff/map_diff.h"
#include "mapdiff/map_merge.h"
#include "mapdiff/room_lines.h"
#include "tools/roommap/diff_json.h"
#include "tools/roommap/verbs.h"

namespace roommap {

namespace {

// Status 1 already says that maps differ or that a merge has conflicts, so a map that cannot be
// used needs a status of its own.
constexpr int Trouble = 2;

// The map, or nothing with its damage told on err.
std::optional<mapcheck::LoadedMap> SoundMap(const std::string& mapFile, std::ostream& err)
{
    mapcheck::LoadedMap map = mapcheck::LoadMap(mapFile);
    if (!mapcheck::IsDamaged(map))
        return map;
    // Told here, so a caller that gets nothing only has to return its status.
    ReportDamage(mapFile, map, err);
    return std::nullopt;
}

// What differs between the files beside their rooms: a header that is not the
// number of rooms, and bytes after the rooms.
std::vector<FileDifference> FileDifferences(const mapcheck::LoadedMap& oldMap, const mapcheck::LoadedMap& newMap)
{
    std::vector<FileDifference> differences;
    const std::int64_t oldHeader = oldMap.Report.Header;
    const std::int64_t newHeader = newMap.Report.Header;
    // When both headers match their own room counts, a difference between them only repeats that
    // rooms were added or deleted, and is left out. Headers 4 and 5 over 4 and 5 rooms give
    // nothing; headers 7 and 5 over 5 rooms each give a difference.
    if ((oldHeader != oldMap.Rooms.RoomCount || newHeader != newMap.Rooms.RoomCount) && oldHeader != newHeader)
        differences.push_back({FileDifference::Of::Header, oldHeader, newHeader});
    // A map without a count of bytes after its rooms is taken to have none.
    const auto oldAfter = static_cast<std::int64_t>(oldMap.BytesAfter.value_or(0));
    const auto newAfter = static_cast<std::int64_t>(newMap.BytesAfter.value_or(0));
    if (oldAfter != newAfter)
        differences.push_back({FileDifference::Of::BytesAfterRooms, oldAfter, newAfter});
    return differences;
}

} // namespace

int Diff(const std::string& oldFile, const std::string& newFile, bool json, std::ostream& out, std::ostream& err)
{
    const std::optional<mapcheck::LoadedMap> oldMap = SoundMap(oldFile, err);
    // The new file is not read when the old one is damaged, so only one damage report appears, and
    // an empty newMap stands for either failure.
    const std::optional<mapcheck::LoadedMap> newMap = oldMap ? SoundMap(newFile, err) : std::nullopt;
    if (!newMap)
        return Trouble;
    const mapdiff::RoomsByNumber oldRooms(oldMap->Rooms);
    const mapdiff::RoomsByNumber newRooms(newMap->Rooms);
    const mapdiff::MapDiff diff = mapdiff::DiffMaps(oldRooms, newRooms);
    const std::vector<FileDifference> differences = FileDifferences(*oldMap, *newMap);
    if (json) {
        WriteDiffJson(out, diff, oldRooms, newRooms, differences);
    } else {
        for (const FileDifference& difference : differences)
            out << DifferenceText(difference) << '\n';
        mapdiff::ForEachDiffLine(diff, oldRooms, newRooms, {ShownName(oldFile), ShownName(newFile)},
                                 [&](const mapdiff::DiffLine& line) { out << line.Text << '\n'; });
    }
    // The statuses of the diff command: 0 for no difference, 1 for some, and Trouble from above
    // when a map is damaged.
    return diff.Equal() && differences.empty() ? 0 : 1;
}

// Gives 0 for a damaged map too, because git gives up on the whole diff when its textconv command
// fails. The damage becomes part of the text instead.
int Textconv(const std::string& mapFile, std::ostream& out)
{
    const mapcheck::LoadedMap map = mapcheck::LoadMap(mapFile);
    mapdiff::WriteRoomLines(out, mapdiff::RoomsByNumber(map.Rooms));
    // After the rooms, so that line k stays room k; a description line starts with a quote.
    if (mapcheck::IsDamaged(map)) {
        // For a damaged map this is the only remark; the header and the bytes after the rooms are
        // not looked at.
        out << "# damaged: " << mapcheck::DamageText(map) << '\n';
        return 0;
    }
    if (map.Report.Header != map.Rooms.RoomCount)
        out << "# the header says " << mapcheck::RoomCountText(map.Report.Header) << '\n';
    if (map.BytesAfter.value_or(0) > 0)
        out << "# " << *map.BytesAfter << (*map.BytesAfter == 1 ? " byte" : " bytes") << " after the rooms\n";
    return 0;
}

int Merge(const std::string& baseFile, const std::string& oursFile, const std::string& theirsFile,
          const std::string& output, std::ostream& err)
{
    std::optional<mapcheck::LoadedMap> maps[3];
    const std::string* files[] = {&baseFile, &oursFile, &theirsFile};
    // Base, ours, theirs: the first damaged map ends the merge before anything is saved to output.
    for (std::size_t k = 0; k < 3; ++k)
        if (!(maps[k] = SoundMap(*files[k], err)))
            return Trouble;
    const mapdiff::RoomsByNumber base(maps[0]->Rooms);
    const mapdiff::MergeResult merged
        = mapdiff::MergeMaps(base, mapdiff::RoomsByNumber(maps[1]->Rooms), mapdiff::RoomsByNumber(maps[2]->Rooms));
    const bool derived[] = {merged.OursDerived, merged.TheirsDerived};
    // files starts with the base, so side 0 is files[1], ours, and side 1 is files[2], theirs.
    // This is only a notice and leaves the status alone.
    for (std::size_t side = 0; side < 2; ++side)
        if (!derived[side])
            err << "roommap: " << ShownName(*files[side + 1]) << " does not look derived from " << ShownName(baseFile)
                << "; its rooms are merged room by room\n";
    for (const mapdiff::MergeConflict& conflict : merged.Conflicts)
        err << "roommap: " << conflict.Text << '\n';
    // Saved even when there are conflicts; only the status 1 and the lines on err tell of them.
    // Git, running this as its merge driver, then marks the file as conflicted.
    SaveMap(output, merged.Merged);
    return merged.Conflicts.empty() ? 0 : 1;
}

} // namespace roommap
