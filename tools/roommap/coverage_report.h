#pragma once
// What roommap test --coverage prints of the rooms the walkthroughs entered and
// the exits they took: two lines, or one JSON object.
//   rooms: 8 of 14 entered; never entered: 2, 3, 7, 8, 11, 12
//   exits: 7 of 26 taken; never taken: room 1 east, room 2 west, ...
//   {"rooms": 14, "rooms_entered": 8, "never_entered": [2, 3], "exits": 26, "exits_taken": 7,
//    "never_taken": [{"room": 1, "direction": "east"}]}

#include "game/core/walkthrough_coverage.h"

#include <ostream>
#include <string>

namespace roommap {

void WriteCoverage(const game::WalkthroughCoverage& coverage, std::ostream& out);
void WriteCoverageJson(const game::WalkthroughCoverage& coverage, std::ostream& out);

// A share as the messages give it: "57.1%", "80%".
std::string Percent(double percent);

} // namespace roommap
