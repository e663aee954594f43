#include "mapdiff/explanation_search.h"

#include "mapdiff/band_alignment.h"
#include "mapdiff/change_count.h"
#include "mapdiff/exhaustive_search.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

namespace mapdiff {

namespace {

// The back steps of one alignment, a byte a cell, are held at most this many.
constexpr std::uint64_t MaxCells = std::uint64_t{1} << 26;
constexpr std::int64_t FirstBand = 16;
constexpr int ProfileRounds = 4;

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
        const std::int64_t described = DescriptionBound();
        // Widening the band pays only while an explanation outside it could do better.
        std::int64_t width = std::min(n_, std::max(FirstBand, n_ - m_ + FirstBand));
        // With the deletions the anchors follow taken, the plain band need only prove there is no better.
        if (FollowTheAnchors(std::min(width, WidthWithinBudget())))
            width = std::min(n_, FirstBand);
        std::int64_t fewestPossible = 0;
        while (true) {
            width = std::min(width, WidthWithinBudget());
            plain_ = Band::Plain(m_, width);
            const Path relaxed = Align(n_, m_, plain_, [&](std::int64_t i, std::int64_t j) { return RelaxedCost(i, j, width); }, false);
            fewestPossible = std::max(
                described, static_cast<std::int64_t>(std::min<std::uint64_t>(relaxed.Cost, OutsideBand(width))));
            Improve(relaxed.Deleted, plain_);
            Improve(Align(n_, m_, plain_, [&](std::int64_t i, std::int64_t j) { return DescriptionCost(i, j); }, false).Deleted,
                    plain_);
            if (found_.Changes <= fewestPossible || width >= n_ || width >= WidthWithinBudget()
                || static_cast<std::int64_t>(OutsideBand(width)) >= found_.Changes)
                break;
            width = std::min(n_, width * 2);
        }
        found_.FewestPossible = std::min(found_.Changes, std::max(fewestPossible, FewestWithin(width)));
        if (const std::optional<ExhaustiveResult> every = SearchEveryExplanation(old_, new_, found_.Changes)) {
            found_.Explained = every->Explained;
            found_.Changes = found_.FewestPossible = every->Changes;
            found_.AnotherAsFew = every->AnotherAsFew;
            return found_;
        }
        LookForAnotherAsFew();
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

    // Fewer changes than any explanation takes, counted from the descriptions
    // alone: a room of NEW whose description OLD has fewer times is appended or
    // changed, a room of OLD whose description NEW has fewer times deleted or
    // changed, and a deletion beyond n - m comes with an appended room. Hashes
    // stand for descriptions: two that share one only make the bound lower.
    std::int64_t DescriptionBound() const
    {
        std::vector<std::uint64_t> before;
        std::vector<std::uint64_t> after;
        for (std::int64_t room = 1; room <= n_; ++room)
            before.push_back(old_.DescriptionHash(room));
        for (std::int64_t room = 1; room <= m_; ++room)
            after.push_back(new_.DescriptionHash(room));
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        std::vector<std::uint64_t> common;
        std::set_intersection(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(common));
        const auto oldOnly = n_ - static_cast<std::int64_t>(common.size());
        const auto newOnly = m_ - static_cast<std::int64_t>(common.size());
        const std::int64_t deleted = std::max<std::int64_t>(0, n_ - m_);
        const std::int64_t appended = std::max<std::int64_t>(0, m_ - n_);
        return deleted + appended + std::max<std::int64_t>({0, oldOnly - deleted, newOnly - appended});
    }

    // The width of the widest plain band whose steps fit the budget.
    std::int64_t WidthWithinBudget() const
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

    // More rooms deleted in one place than a plain band of width holds, as the
    // rooms whose description is their own say: aligned around what they say
    // first, so that the plain band only has to prove the result.
    bool FollowTheAnchors(std::int64_t width)
    {
        guided_ = Band::Guided(old_, new_, FirstBand);
        if (guided_->Widest() - FirstBand <= width || guided_->Cells() > MaxCells)
            return false;
        const std::int64_t widest = guided_->Widest();
        Improve(Align(n_, m_, *guided_, [&](std::int64_t i, std::int64_t j) { return RelaxedCost(i, j, widest); }, false).Deleted,
                *guided_);
        Improve(Align(n_, m_, *guided_, [&](std::int64_t i, std::int64_t j) { return DescriptionCost(i, j); }, false).Deleted,
                *guided_);
        return true;
    }

    // A better bound than the band's, or 0: an explanation with fewer changes
    // than the best deletes at most within rooms (each costs one, and each
    // beyond n - m an appended room too), and in that narrower band the relaxed
    // exits come closer to the truth.
    std::int64_t FewestWithin(std::int64_t width) const
    {
        const std::int64_t twice = found_.Changes - 1 + n_ - m_;
        if (twice < 0)
            return found_.Changes;
        const std::int64_t within = twice / 2;
        if (within >= width)
            return 0;
        const Path relaxed = Align(n_, m_, Band::Plain(m_, within),
                                   [&](std::int64_t i, std::int64_t j) { return RelaxedCost(i, j, within); }, false);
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
    // again in the band with the exits renumbered as the best says, while that helps.
    void Improve(const std::vector<std::int64_t>& deleted, const Band& band)
    {
        if (!Consider(deleted))
            return;
        bestBand_ = &band;
        for (int round = 0; round < ProfileRounds; ++round)
            if (!Consider(AlignByBest(band, false).Deleted))
                return;
    }

    Path AlignByBest(const Band& band, bool withAlternative) const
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

    // Another path as cheap under the best's renumbering, in the band that found
    // the best, is another explanation with as few changes when its own renumbering agrees.
    void LookForAnotherAsFew()
    {
        const Band& band = *bestBand_;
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
    Band plain_;
    std::optional<Band> guided_;
    const Band* bestBand_ = nullptr; // the band the best explanation was found in
};

} // namespace

FoundExplanation FindExplanation(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms)
{
    return Search(oldRooms, newRooms).Run();
}

} // namespace mapdiff
