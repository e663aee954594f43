#pragma once
// What "Proveri prolaze…" shows of the walkthroughs' coverage: the rows under
// their results (the summary, and each room never entered and exit never taken
// a row naming its room), and the marks the map picture draws.

#include "editor/document/map_findings.h"
#include "game/core/walkthrough_coverage.h"
#include "mappicture/map_picture.h"

#include <vector>

namespace editor {

// "rooms: 8 of 14 entered", "never entered: room 2", ..., "exits: 7 of 26
// taken", "never taken: room 1 east", ...
std::vector<MapFinding> CoverageRows(const game::WalkthroughCoverage& coverage);

// A room each: whether it was never entered, and its exits never taken.
std::vector<mappicture::RoomCoverage> CoverageMarks(const game::WalkthroughCoverage& coverage);

} // namespace editor
