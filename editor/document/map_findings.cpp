#include "editor/document/map_findings.h"

#include "mapcheck/map_reading.h"

#include <charconv>
#include <string_view>
#include <utility>

namespace editor {

std::int64_t RoomNamedBy(const mapcheck::Finding& finding)
{
    constexpr std::string_view Prefix = "room ";
    const std::string_view text = finding.Text;
    if (!text.starts_with(Prefix))
        return 0;
    std::int64_t room = 0;
    const char* digits = text.data() + Prefix.size();
    const auto [end, error] = std::from_chars(digits, text.data() + text.size(), room);
    return error == std::errc() && end != digits ? room : 0;
}

std::vector<MapFinding> CheckRooms(rooms::RoomList& list)
{
    // Held in memory, the map is complete: its header is its room count and nothing follows it.
    mapcheck::LoadedMap lent;
    lent.Report.Result = static_cast<std::int32_t>(list.RoomCount);
    lent.Report.Header = list.RoomCount;
    lent.Report.RoomsRead = list.RoomCount;
    lent.Rooms = std::move(list);
    struct GiveBack {
        rooms::RoomList& owner;
        rooms::RoomList& lent;
        ~GiveBack() { owner = std::move(lent); }
    } giveBack{list, lent.Rooms};

    std::vector<MapFinding> findings;
    for (const mapcheck::Finding& finding : mapcheck::CheckMap(lent))
        findings.push_back({mapcheck::FormatFinding(finding), RoomNamedBy(finding),
                            finding.Level == mapcheck::Finding::Severity::Summary});
    return findings;
}

} // namespace editor
