#pragma once
// The author's lint: what makes a map unplayable (errors) or merely odd (warnings).

#include "mapcheck/map_reading.h"

#include <functional>
#include <string>
#include <vector>

namespace mapcheck {

struct Finding {
    enum class Severity { Error, Warning };
    Severity Level = Severity::Error;
    std::string Text; // names the room and direction, e.g. "room 3 north: exit 9 names no room (the map has 5 rooms)"
};

// Errors: a damaged file, a header that is not the number of rooms in the file,
// bytes after the counted rooms, no rooms, exits above the room count or below 0,
// and a final room that cannot be reached from room 1.
// Warnings: other rooms that cannot be reached, one-way exits, exits into the room
// itself, and rooms that no exit leads out of. The final room is the way out, so exits into it need no
// way back and its own exits are never taken: they get no warnings.
// Findings come file first, then room by room and, within a room, by direction.
std::vector<Finding> CheckMap(const LoadedMap& map);
// The same findings in the same order, each handed to report as it is found,
// so that a map with millions of them needs no memory for the list.
void CheckMap(const LoadedMap& map, const std::function<void(const Finding&)>& report);

// "error: <text>" or "warning: <text>".
std::string FormatFinding(const Finding& finding);

bool HasErrors(const std::vector<Finding>& findings);

} // namespace mapcheck
