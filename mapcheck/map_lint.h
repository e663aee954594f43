#pragma once
// The author's lint: what makes a map unplayable (errors) or merely odd (warnings).

#include "mapcheck/map_reading.h"
#include "mapcheck/map_walks.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mapcheck {

struct Finding {
    // A summary is neither: one line about the whole maze, after the findings.
    enum class Severity { Error, Warning, Summary };
    Severity Level = Severity::Error;
    std::string Text; // names the room and direction, e.g. "room 3 north: exit 9 names no room (the map has 5 rooms)"
};

// Errors: a damaged file, a header that is not the number of rooms in the file,
// bytes after the counted rooms, no rooms, exits above the room count or below 0,
// and a final room that cannot be reached from room 1.
// Warnings: other rooms that cannot be reached, one-way exits, exits into the
// room itself, rooms that no exit leads out of, and traps: rooms reached from
// room 1 from which the final room cannot be reached (named only while the final
// room can be reached). The
// final room is the way out, so exits into it need no way back and its own exits
// are never taken: they get no warnings.
// Findings come file first, then room by room and, within a room, by direction;
// a map with rooms ends with the summary of its walks.
std::vector<Finding> CheckMap(const LoadedMap& map);
// The same findings in the same order, each handed to report as it is found,
// so that a map with millions of them needs no memory for the list.
void CheckMap(const LoadedMap& map, const std::function<void(const Finding&)>& report);
// The findings of a complete map held in memory, as if read from a file of
// just its rooms (a header that counts them, nothing after them), one by one.
void CheckMap(const rooms::RoomList& rooms, const std::function<void(const Finding&)>& report);

// What a player's walks come to: the steps of the shortest walk from room 1 to
// the final room (nothing when there is none) and the dead ends reached on the
// way (rooms reached for which IsDeadEnd holds).
struct WalkSummary {
    std::optional<std::size_t> ShortestWalk;
    std::size_t DeadEnds = 0;
};
// "the shortest walk from room 1 to the final room takes 7 steps; 2 dead ends".
std::string SummaryText(const WalkSummary& summary);

// "error: <text>", "warning: <text>" or "summary: <text>".
std::string FormatFinding(const Finding& finding);

bool HasErrors(const std::vector<Finding>& findings);

} // namespace mapcheck
