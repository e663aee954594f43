/*
 * Runs the map check over a room list and collects one display entry for each finding: its
 * formatted text, the room it names and whether it is a summary. The room is read from the start
 * of the finding's own text.
 */
#include "editor/document/map_findings.h"

#include <charconv>
#include <string_view>

namespace editor {

std::int64_t RoomNamedBy(const mapcheck::Finding& finding)
{
    constexpr std::string_view Prefix = "room ";
    const std::string_view text = finding.Text;
    if (!text.starts_with(Prefix))
        return 0;
    std::int64_t room = 0;
    const char* digits = text.data() + Prefix.size();
    // "room 12" gives 12. Without digits, or with a number too large for 64 bits, error is set and
    // the result is 0, no room.
    const auto [end, error] = std::from_chars(digits, text.data() + text.size(), room);
    return error == std::errc() && end != digits ? room : 0;
}

std::vector<MapFinding> CheckRooms(const rooms::RoomList& list)
{
    std::vector<MapFinding> findings;
    mapcheck::CheckMap(list, [&](const mapcheck::Finding& finding) {
        findings.push_back({mapcheck::FormatFinding(finding), RoomNamedBy(finding),
                            finding.Level == mapcheck::Finding::Severity::Summary});
    });
    return findings;
}

} // namespace editor
