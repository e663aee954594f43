/*
 * Searches the ascending table of levels, so a percent between two levels works too.
 */
#include "game/core/log_zoom.h"

#include <algorithm>
#include <cmath>

namespace game {

int StepLogZoom(int percent, int step)
{
    if (step > 0) {
        // Strictly larger: both 100 and 105 give 110.
        const auto larger = std::upper_bound(LogZoomLevels.begin(), LogZoomLevels.end(), percent);
        return larger == LogZoomLevels.end() ? LogZoomLevels.back() : *larger;
    }
    // 105 stops at 110, so the level before it, 100, is taken.
    const auto notSmaller = std::lower_bound(LogZoomLevels.begin(), LogZoomLevels.end(), percent);
    return notSmaller == LogZoomLevels.begin() ? LogZoomLevels.front() : *(notSmaller - 1);
}

int NearestLogZoom(double percent)
{
    // The first of equals wins: 95 gives 90, not 100.
    return *std::min_element(LogZoomLevels.begin(), LogZoomLevels.end(), [percent](int one, int other) {
        return std::abs(one - percent) < std::abs(other - percent);
    });
}

} // namespace game
