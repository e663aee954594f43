#pragma once
// How large the window shows its log: a share of the designed size in percent,
// in the steps a web browser zooms by, from the smallest still readable (6
// points of the designed 8) to five times the designed size.

#include <array>

namespace game {

inline constexpr std::array<int, 13> LogZoomLevels{75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400, 500};
inline constexpr int DesignedLogZoom = 100;

// The level after percent in the direction of step (+1 larger, -1 smaller);
// percent itself at either end.
int StepLogZoom(int percent, int step);

// The level nearest to percent, the smaller of two as near.
int NearestLogZoom(double percent);

} // namespace game
