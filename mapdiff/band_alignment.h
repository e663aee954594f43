#pragma once
// Aligning NEW with OLD within a band of deletions. Row j of the alignment has
// NEW's first j rooms kept as OLD's first j + d less the d deleted among them;
// a band says which d each row may have. Time and the back steps held grow with
// the cells of the band, never with rows times rooms.

#include "mapdiff/rooms_by_number.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace mapdiff {

class Band {
public:
    // Every row from 0 to width deletions.
    static Band Plain(std::int64_t newRooms, std::int64_t width);
    // width deletions either side of what the anchors say: rooms whose
    // description no other room of either map has, paired in an order that
    // deletions can make, give the deletions before them; between two anchors
    // a row may have any number from the first's to the second's.
    static Band Guided(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms, std::int64_t width);

    std::int64_t Low(std::int64_t j) const { return low_.empty() ? 0 : low_[static_cast<std::size_t>(j)]; }
    std::int64_t High(std::int64_t j) const { return high_.empty() ? width_ : high_[static_cast<std::size_t>(j)]; }
    // The most deletions a row may have.
    std::int64_t Widest() const { return high_.empty() ? width_ : high_.back(); }
    // The cells of its rows.
    std::uint64_t Cells() const;

private:
    std::int64_t rows_ = 0;
    std::int64_t width_ = 0;
    std::vector<std::int64_t> low_;  // per row, rising; empty for a plain band
    std::vector<std::int64_t> high_;
};

// How each cell of the band was reached.
inline constexpr std::uint8_t ByDeletion = 1;   // from the cell with one deletion fewer, else by keeping a room
inline constexpr std::uint8_t DeletionTies = 2; // kept, but a deletion reached it at the same cost

inline constexpr std::uint64_t Unreached = std::numeric_limits<std::uint64_t>::max() / 4;

// A path through the band: the rooms of OLD it deletes (ascending) and its cost
// under the comparison it was found with; and another path of the same cost, when asked for.
struct Path {
    std::vector<std::int64_t> Deleted;
    std::uint64_t Cost = 0;
    std::optional<std::vector<std::int64_t>> Alternative;
};

// The best path through the band; pairCost(i, j) is what keeping room i of OLD
// as room j of NEW costs. Of equal costs the path keeps rather than deletes,
// and keeps as many rooms as it can.
template <typename PairCost>
Path Align(std::int64_t n, std::int64_t m, const Band& band, PairCost pairCost, bool withAlternative)
{
    // Row j's cells start at start[j], one for each d from band.Low(j).
    std::vector<std::uint64_t> start(static_cast<std::size_t>(m + 2), 0);
    std::int64_t widest = 0;
    for (std::int64_t j = 0; j <= m; ++j) {
        const std::int64_t cells = band.High(j) - band.Low(j) + 1;
        widest = std::max(widest, cells);
        start[static_cast<std::size_t>(j + 1)] = start[static_cast<std::size_t>(j)] + static_cast<std::uint64_t>(cells);
    }
    std::vector<std::uint8_t> steps(start.back(), 0);
    std::vector<std::uint64_t> row(static_cast<std::size_t>(widest), Unreached);
    std::vector<std::uint64_t> next(static_cast<std::size_t>(widest), Unreached);
    const auto at = [&](std::int64_t j, std::int64_t d) { return static_cast<std::size_t>(d - band.Low(j)); };
    row[at(0, 0)] = 0;
    std::uint64_t bestEnd = Unreached;
    std::int64_t endJ = 0;
    std::int64_t endD = 0;
    // Another end as cheap, when there is one.
    bool otherEnds = false;
    std::int64_t otherJ = 0;
    std::int64_t otherD = 0;
    for (std::int64_t j = 0; j <= m; ++j) {
        std::uint8_t* cell = &steps[start[static_cast<std::size_t>(j)]];
        for (std::int64_t d = band.Low(j); d <= band.High(j) && j + d <= n; ++d) {
            const std::size_t here = at(j, d);
            if (d > band.Low(j) && row[here - 1] != Unreached) {
                const std::uint64_t deleting = row[here - 1] + 1;
                if (deleting < row[here]) {
                    row[here] = deleting;
                    cell[here] = ByDeletion;
                } else if (deleting == row[here]) {
                    cell[here] |= DeletionTies;
                }
            }
            if (row[here] == Unreached)
                continue;
            const std::uint64_t end
                = row[here] + static_cast<std::uint64_t>(n - j - d) + static_cast<std::uint64_t>(m - j);
            if (end < bestEnd || (end == bestEnd && j > endJ)) {
                otherEnds = end == bestEnd;
                otherJ = endJ;
                otherD = endD;
                bestEnd = end;
                endJ = j;
                endD = d;
            } else if (end == bestEnd) {
                otherEnds = true;
                otherJ = j;
                otherD = d;
            }
        }
        if (j == m)
            break;
        for (std::int64_t d = band.Low(j + 1); d <= band.High(j + 1); ++d) {
            const bool inRow = d <= band.High(j) && j + d + 1 <= n;
            const std::uint64_t kept = inRow ? row[at(j, d)] : Unreached;
            next[at(j + 1, d)] = kept != Unreached ? kept + pairCost(j + d + 1, j + 1) : Unreached;
        }
        std::swap(row, next);
    }

    // Back from an end, taking the deletion at the first tie met when told to.
    const auto trace = [&](std::int64_t j, std::int64_t d, bool leaveAtTie, bool& left) {
        std::vector<std::int64_t> deleted;
        for (std::int64_t room = n; room > j + d; --room)
            deleted.push_back(room);
        while (j > 0 || d > 0) {
            const std::uint8_t step = steps[start[static_cast<std::size_t>(j)] + at(j, d)];
            const bool byDeletion = (step & ByDeletion) || (leaveAtTie && !left && (step & DeletionTies));
            if (byDeletion) {
                left = left || !(step & ByDeletion);
                deleted.push_back(j + d);
                --d;
            } else {
                --j;
            }
        }
        std::reverse(deleted.begin(), deleted.end());
        return deleted;
    };
    Path path;
    path.Cost = bestEnd;
    bool left = false;
    path.Deleted = trace(endJ, endD, false, left);
    if (withAlternative) {
        if (otherEnds) {
            path.Alternative = trace(otherJ, otherD, false, left);
        } else {
            std::vector<std::int64_t> other = trace(endJ, endD, true, left);
            if (left)
                path.Alternative = std::move(other);
        }
    }
    return path;
}

} // namespace mapdiff
