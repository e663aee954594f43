#include "mapdiff/exhaustive_search.h"

#include <cstdlib>
#include <vector>

namespace mapdiff {

namespace {

// Steps of the search before it gives up; a few milliseconds.
constexpr std::uint64_t StepBudget = std::uint64_t{1} << 21;

struct ExitFrom {
    std::int64_t Room = 0;
    std::size_t Side = 0;
};

class EveryExplanation {
public:
    EveryExplanation(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms, std::int64_t upperBound)
        : old_(oldRooms), new_(newRooms), n_(oldRooms.Count()), m_(newRooms.Count()), best_(upperBound),
          newNumber_(static_cast<std::size_t>(n_ + 1), 0), comingFrom_(static_cast<std::size_t>(n_ + 1))
    {
        for (std::int64_t i = 1; i <= n_; ++i) {
            const rooms::RoomExits exits = rooms::ExitsOf(old_.Room(i));
            for (std::size_t side = 0; side < exits.size(); ++side) {
                if (exits[side] > n_)
                    beyond_.push_back({i, side});
                else if (exits[side] > i)
                    comingFrom_[static_cast<std::size_t>(exits[side])].push_back({i, side});
            }
        }
    }

    std::optional<ExhaustiveResult> Run()
    {
        Visit(1, 0, 0);
        if (overBudget_ || !found_)
            return std::nullopt;
        return ExhaustiveResult{ExplanationDeleting(n_, m_, deleted_), best_, ties_ > 1};
    }

private:
    // Rooms 1 to i - 1 of OLD are decided, j of them kept; cost counts their
    // changes except the exits that lead to rooms not yet decided.
    void Visit(std::int64_t i, std::int64_t j, std::int64_t cost)
    {
        if (++steps_ > StepBudget) {
            overBudget_ = true;
            return;
        }
        if (cost + std::abs((n_ - i + 1) - (m_ - j)) > best_)
            return;
        if (i > n_) {
            Leaf(j, cost);
            return;
        }
        if (j < m_) {
            newNumber_[static_cast<std::size_t>(i)] = j + 1;
            Visit(i + 1, j + 1, cost + KeepingCost(i, j + 1) + ExitsInto(i, j + 1));
            newNumber_[static_cast<std::size_t>(i)] = 0;
            if (overBudget_)
                return;
        }
        Visit(i + 1, j, cost + 1 + ExitsInto(i, 0));
    }

    std::int64_t NewExit(std::int64_t room, std::size_t side) const { return rooms::ExitsOf(new_.Room(room))[side]; }

    // Room i kept as room j: its description and the exits whose room is known.
    std::int64_t KeepingCost(std::int64_t i, std::int64_t j) const
    {
        std::int64_t cost = SameDescription(old_, i, new_, j) ? 0 : 1;
        const rooms::RoomExits before = rooms::ExitsOf(old_.Room(i));
        for (std::size_t side = 0; side < before.size(); ++side) {
            const std::int64_t t = before[side];
            if (t < 1)
                cost += t != NewExit(j, side);
            else if (t == i)
                cost += j != NewExit(j, side);
            else if (t < i)
                cost += newNumber_[static_cast<std::size_t>(t)] != NewExit(j, side);
        }
        return cost;
    }

    // The kept rooms' exits into room t, now that it is number (0: deleted).
    std::int64_t ExitsInto(std::int64_t t, std::int64_t number) const
    {
        std::int64_t cost = 0;
        for (const ExitFrom& from : comingFrom_[static_cast<std::size_t>(t)])
            if (const std::int64_t kept = newNumber_[static_cast<std::size_t>(from.Room)])
                cost += number != NewExit(kept, from.Side);
        return cost;
    }

    void Leaf(std::int64_t kept, std::int64_t cost)
    {
        const std::int64_t deletions = n_ - kept;
        cost += m_ - kept;
        for (const ExitFrom& from : beyond_)
            if (const std::int64_t number = newNumber_[static_cast<std::size_t>(from.Room)])
                cost += rooms::ExitsOf(old_.Room(from.Room))[from.Side] - deletions != NewExit(number, from.Side);
        if (cost > best_)
            return;
        if (cost < best_ || !found_) {
            if (cost < best_)
                ties_ = 0;
            best_ = cost;
            found_ = true;
            deleted_.clear();
            for (std::int64_t room = 1; room <= n_; ++room)
                if (newNumber_[static_cast<std::size_t>(room)] == 0)
                    deleted_.push_back(room);
        }
        if (ties_ < 2)
            ++ties_;
    }

    const RoomsByNumber& old_;
    const RoomsByNumber& new_;
    const std::int64_t n_;
    const std::int64_t m_;
    std::int64_t best_;
    std::vector<std::int64_t> newNumber_;             // per room of OLD decided: its number in NEW, 0 deleted
    std::vector<std::vector<ExitFrom>> comingFrom_;   // per room: the exits of earlier rooms into it
    std::vector<ExitFrom> beyond_;                    // exits that name no room of OLD
    std::uint64_t steps_ = 0;
    bool overBudget_ = false;
    bool found_ = false;
    int ties_ = 0;
    std::vector<std::int64_t> deleted_;
};

} // namespace

std::optional<ExhaustiveResult> SearchEveryExplanation(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms,
                                                       std::int64_t upperBound)
{
    if (oldRooms.Count() > ExhaustiveRoomLimit)
        return std::nullopt;
    return EveryExplanation(oldRooms, newRooms, upperBound).Run();
}

} // namespace mapdiff
