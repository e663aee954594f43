#include "mapdiff/explanation_search.h"

#include "mapdiff/change_count.h"
#include "mapdiff/exhaustive_search.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace mapdiff {

namespace {

constexpr std::uint64_t Unreached = std::numeric_limits<std::uint64_t>::max() / 4;
// The back steps of one alignment, a byte a cell, are held at most this many.
constexpr std::uint64_t MaxCells = std::uint64_t{1} << 26;
constexpr std::int64_t FirstBand = 16;
constexpr int ProfileRounds = 4;

// How each cell of the band was reached.
constexpr std::uint8_t ByDeletion = 1; // from the cell with one deletion fewer, else by keeping a room
constexpr std::uint8_t DeletionTies = 2; // kept, but a deletion reached it at the same cost

// A path through the band: the rooms of OLD it deletes (ascending) and its cost
// under the comparison it was found with; and another path of the same cost, when asked for.
struct Path {
    std::vector<std::int64_t> Deleted;
    std::uint64_t Cost = 0;
    std::optional<std::vector<std::int64_t>> Alternative;
};

// The best path through the cells (j, d): NEW's first j rooms kept as OLD's
// first j + d less d deleted ones, d within the band. pairCost(i, j) is what
// keeping room i of OLD as room j of NEW costs. Of equal costs the path keeps
// rather than deletes, and keeps as many rooms as it can.
template <typename PairCost>
Path Align(std::int64_t n, std::int64_t m, std::int64_t band, PairCost pairCost, bool withAlternative)
{
    const auto width = static_cast<std::size_t>(band + 1);
    std::vector<std::uint8_t> steps(static_cast<std::size_t>(m + 1) * width, 0);
    std::vector<std::uint64_t> row(width, Unreached);
    std::vector<std::uint64_t> next(width, Unreached);
    row[0] = 0;
    std::uint64_t bestEnd = Unreached;
    std::int64_t endJ = 0;
    std::int64_t endD = 0;
    // Another end as cheap, when there is one.
    bool otherEnds = false;
    std::int64_t otherJ = 0;
    std::int64_t otherD = 0;
    for (std::int64_t j = 0; j <= m; ++j) {
        std::uint8_t* cell = &steps[static_cast<std::size_t>(j) * width];
        for (std::int64_t d = 0; d <= band && j + d <= n; ++d) {
            const auto at = static_cast<std::size_t>(d);
            if (d > 0 && row[at - 1] != Unreached) {
                const std::uint64_t deleting = row[at - 1] + 1;
                if (deleting < row[at]) {
                    row[at] = deleting;
                    cell[at] = ByDeletion;
                } else if (deleting == row[at]) {
                    cell[at] |= DeletionTies;
                }
            }
            if (row[at] == Unreached)
                continue;
            const std::uint64_t end
                = row[at] + static_cast<std::uint64_t>(n - j - d) + static_cast<std::uint64_t>(m - j);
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
        for (std::int64_t d = 0; d <= band; ++d) {
            const auto at = static_cast<std::size_t>(d);
            next[at] = row[at] != Unreached && j + d + 1 <= n ? row[at] + pairCost(j + d + 1, j + 1) : Unreached;
        }
        std::swap(row, next);
    }

    // Back from an end, taking the deletion at the first tie met when told to.
    const auto trace = [&](std::int64_t j, std::int64_t d, bool leaveAtTie, bool& left) {
        std::vector<std::int64_t> deleted;
        for (std::int64_t room = n; room > j + d; --room)
            deleted.push_back(room);
        while (j > 0 || d > 0) {
            const std::uint8_t step = steps[static_cast<std::size_t>(j) * width + static_cast<std::size_t>(d)];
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

class Search {
public:
    Search(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms)
        : old_(oldRooms), new_(newRooms), n_(oldRooms.Count()), m_(newRooms.Count())
    {
    }

    FoundExplanation Run()
    {
        if (Identical()) {
            found_.Explained = ExplanationDeleting(n_, m_, {});
            return found_;
        }
        // Widening the band pays only while an explanation outside it could do better.
        std::int64_t band = std::min(n_, std::max(FirstBand, n_ - m_ + FirstBand));
        std::int64_t fewestPossible = 0;
        while (true) {
            band = std::min(band, BandWithinBudget());
            const Path relaxed = Align(n_, m_, band, [&](std::int64_t i, std::int64_t j) { return RelaxedCost(i, j, band); }, false);
            fewestPossible = static_cast<std::int64_t>(std::min<std::uint64_t>(relaxed.Cost, OutsideBand(band)));
            Improve(relaxed.Deleted, band);
            Improve(Align(n_, m_, band, [&](std::int64_t i, std::int64_t j) { return DescriptionCost(i, j); }, false).Deleted,
                    band);
            if (found_.Changes <= fewestPossible || band >= n_ || band >= BandWithinBudget()
                || static_cast<std::int64_t>(OutsideBand(band)) >= found_.Changes)
                break;
            band = std::min(n_, band * 2);
        }
        found_.FewestPossible = std::min(found_.Changes, std::max(fewestPossible, FewestWithin(band)));
        if (const std::optional<ExhaustiveResult> every = SearchEveryExplanation(old_, new_, found_.Changes)) {
            found_.Explained = every->Explained;
            found_.Changes = found_.FewestPossible = every->Changes;
            found_.AnotherAsFew = every->AnotherAsFew;
            return found_;
        }
        LookForAnotherAsFew(band);
        return found_;
    }

private:
    // Equal maps, explained by keeping every room: no other explanation takes no change.
    bool Identical() const
    {
        if (n_ != m_)
            return false;
        for (std::int64_t room = 1; room <= n_; ++room)
            if (!SameDescription(old_, room, new_, room)
                || rooms::ExitsOf(old_.Room(room)) != rooms::ExitsOf(new_.Room(room)))
                return false;
        return true;
    }

    // The widest band whose steps fit the budget.
    std::int64_t BandWithinBudget() const
    {
        return std::max<std::int64_t>(0, static_cast<std::int64_t>(MaxCells / static_cast<std::uint64_t>(m_ + 1)) - 1);
    }

    // Fewer changes than an explanation needs that keeps a room of OLD after
    // more than band deletions: it deletes band + 1 rooms or more, and appends
    // what it did not keep of NEW.
    std::uint64_t OutsideBand(std::int64_t band) const
    {
        const std::int64_t mostKept = std::min(m_, n_ - band - 1);
        if (mostKept < 0)
            return Unreached;
        return static_cast<std::uint64_t>(n_ + m_ - 2 * mostKept);
    }

    // A better bound than the band's, or 0: an explanation with fewer changes
    // than the best deletes at most within rooms (each costs one, and each
    // beyond n - m an appended room too), and in that narrower band the relaxed
    // exits come closer to the truth.
    std::int64_t FewestWithin(std::int64_t band) const
    {
        const std::int64_t twice = found_.Changes - 1 + n_ - m_;
        if (twice < 0)
            return found_.Changes;
        const std::int64_t within = twice / 2;
        if (within >= band)
            return 0;
        const Path relaxed
            = Align(n_, m_, within, [&](std::int64_t i, std::int64_t j) { return RelaxedCost(i, j, within); }, false);
        return static_cast<std::int64_t>(std::min<std::uint64_t>(relaxed.Cost, OutsideBand(within)));
    }

    std::uint64_t DescriptionCost(std::int64_t i, std::int64_t j) const
    {
        return SameDescription(old_, i, new_, j) ? 0 : 1;
    }

    // Never more than keeping room i as room j costs under any deletions within
    // the band: an exit counts only when no such deletions could make the one of
    // OLD into the one of NEW.
    std::uint64_t RelaxedCost(std::int64_t i, std::int64_t j, std::int64_t band) const
    {
        std::uint64_t cost = DescriptionCost(i, j);
        const std::int64_t d = i - j;
        const rooms::RoomExits before = rooms::ExitsOf(old_.Room(i));
        const rooms::RoomExits after = rooms::ExitsOf(new_.Room(j));
        for (std::size_t side = 0; side < before.size(); ++side) {
            const std::int64_t t = before[side];
            const std::int64_t f = after[side];
            bool possible;
            if (t < 1)
                possible = f == t;
            else if (t > n_)
                possible = f > j && f >= t - (n_ - j) && f <= t - d;
            else if (t == i)
                possible = f == j;
            else if (t < i)
                possible = f == 0 || (f >= std::max<std::int64_t>(1, t - d) && f <= std::min(t, j - 1));
            else
                possible = f == 0 || (f > j && f >= t - band && f <= t - d);
            cost += possible ? 0 : 1;
        }
        return cost;
    }

    // Takes the explanation deleting these rooms when it is better, then aligns
    // again with the exits renumbered as the best says, while that helps.
    void Improve(const std::vector<std::int64_t>& deleted, std::int64_t band)
    {
        if (!Consider(deleted))
            return;
        for (int round = 0; round < ProfileRounds; ++round)
            if (!Consider(AlignByBest(band, false).Deleted))
                return;
    }

    Path AlignByBest(std::int64_t band, bool withAlternative)
    {
        std::vector<rooms::RoomExits> renumbered(static_cast<std::size_t>(n_));
        for (std::int64_t i = 1; i <= n_; ++i) {
            rooms::RoomExits& exits = renumbered[static_cast<std::size_t>(i - 1)];
            exits = rooms::ExitsOf(old_.Room(i));
            for (std::int64_t& exit : exits)
                exit = found_.Explained.Renumbered(exit);
        }
        return Align(n_, m_, band, [&](std::int64_t i, std::int64_t j) {
            std::uint64_t cost = DescriptionCost(i, j);
            const rooms::RoomExits& before = renumbered[static_cast<std::size_t>(i - 1)];
            const rooms::RoomExits after = rooms::ExitsOf(new_.Room(j));
            for (std::size_t side = 0; side < before.size(); ++side)
                cost += before[side] == after[side] ? 0 : 1;
            return cost;
        }, withAlternative);
    }

    // Whether the explanation deleting these rooms takes fewer changes than the best so far; it becomes the best.
    bool Consider(const std::vector<std::int64_t>& deleted)
    {
        Explanation explanation = ExplanationDeleting(n_, m_, deleted);
        const std::int64_t changes = ChangeCount(old_, new_, explanation);
        if (considered_ && changes >= found_.Changes)
            return false;
        considered_ = true;
        found_.Explained = std::move(explanation);
        found_.Changes = changes;
        return true;
    }

    // Another path as cheap under the best's renumbering is another
    // explanation with as few changes when its own renumbering agrees.
    void LookForAnotherAsFew(std::int64_t band)
    {
        const Path path = AlignByBest(band, true);
        if (!path.Alternative)
            return;
        const std::int64_t changes = ChangeCount(old_, new_, ExplanationDeleting(n_, m_, *path.Alternative));
        if (changes < found_.Changes)
            Improve(*path.Alternative, band);
        found_.AnotherAsFew = changes == found_.Changes;
    }

    const RoomsByNumber& old_;
    const RoomsByNumber& new_;
    const std::int64_t n_;
    const std::int64_t m_;
    FoundExplanation found_;
    bool considered_ = false;
};

} // namespace

FoundExplanation FindExplanation(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms)
{
    return Search(oldRooms, newRooms).Run();
}

} // namespace mapdiff
