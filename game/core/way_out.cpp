#include "game/core/way_out.h"

#include <deque>

namespace game {

WayOut::WayOut(const rooms::RoomList& list, mapcheck::UsableDirections usable)
    : links_(mapcheck::LinksOf(mapcheck::RoomsInOrder(list))), usable_(usable), steps_(links_.size(), NoWay)
{
    if (links_.empty())
        return;
    const mapcheck::ExitsInto into(links_);
    const auto finalRoom = static_cast<std::uint32_t>(links_.size());
    steps_[finalRoom - 1] = 0;
    std::deque<std::uint32_t> toVisit{finalRoom};
    while (!toVisit.empty()) {
        const std::uint32_t room = toVisit.front();
        toVisit.pop_front();
        for (const std::uint32_t from : into.Into(room)) {
            if (steps_[from - 1] != NoWay)
                continue;
            // Only an exit a typed line can take is a way.
            const mapcheck::RoomLinks& exits = links_[from - 1];
            bool walkable = false;
            for (std::size_t way = 0; way < exits.size(); ++way)
                walkable = walkable || (usable_[way] && exits[way] == room);
            if (!walkable)
                continue;
            steps_[from - 1] = steps_[room - 1] + 1;
            toVisit.push_back(from);
        }
    }
}

std::optional<std::size_t> WayOut::StepsFrom(std::int64_t room) const
{
    if (!mapcheck::NamesRoom(room, steps_.size()) || steps_[static_cast<std::size_t>(room - 1)] == NoWay)
        return std::nullopt;
    return steps_[static_cast<std::size_t>(room - 1)];
}

std::optional<rooms::Direction> WayOut::FirstMove(std::int64_t room) const
{
    const std::optional<std::size_t> steps = StepsFrom(room);
    if (!steps || *steps == 0)
        return std::nullopt;
    const mapcheck::RoomLinks& exits = links_[static_cast<std::size_t>(room - 1)];
    for (rooms::Direction direction : rooms::Directions) {
        const std::size_t way = rooms::DirectionIndex(direction);
        if (usable_[way] && exits[way] != 0 && steps_[exits[way] - 1] + 1 == *steps)
            return direction;
    }
    return std::nullopt;
}

std::vector<rooms::Direction> WayOut::Moves(std::int64_t room) const
{
    std::vector<rooms::Direction> moves;
    while (const std::optional<rooms::Direction> move = FirstMove(room)) {
        moves.push_back(*move);
        room = links_[static_cast<std::size_t>(room - 1)][rooms::DirectionIndex(*move)];
    }
    return moves;
}

} // namespace game
