/*
 * Works out which numbers of deletions each row of an alignment may have, either one range for all
 * rows or ranges guided by descriptions. For the guided band, rooms are paired by a description
 * that occurs once in each map, the pairs are thinned to the longest chain whose deletions never
 * fall, and each row's bounds are set around that chain. Empty bound vectors mark a plain band.
 */
#include "mapdiff/band_alignment.h"

#include <utility>

namespace mapdiff {

namespace {

struct Anchor {
    std::int64_t NewRoom = 0;
    std::int64_t Deletions = 0; // before its room of OLD
};

// Each room's description hash with its number, in hash order.
std::vector<std::pair<std::uint64_t, std::int64_t>> ByHash(const RoomsByNumber& rooms)
{
    std::vector<std::pair<std::uint64_t, std::int64_t>> hashes;
    hashes.reserve(static_cast<std::size_t>(rooms.Count()));
    for (std::int64_t room = 1; room <= rooms.Count(); ++room)
        hashes.emplace_back(rooms.DescriptionHash(room), room);
    std::sort(hashes.begin(), hashes.end());
    return hashes;
}

// The hashes must be sorted: equal ones are then neighbours, so a look one place either way is
// enough.
bool Alone(const std::vector<std::pair<std::uint64_t, std::int64_t>>& hashes, std::size_t at)
{
    return (at == 0 || hashes[at - 1].first != hashes[at].first)
        && (at + 1 == hashes.size() || hashes[at + 1].first != hashes[at].first);
}

// The rooms whose description is each map's own, paired, in NEW's order.
std::vector<Anchor> Pairs(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms)
{
    const auto oldHashes = ByHash(oldRooms);
    const auto newHashes = ByHash(newRooms);
    std::vector<Anchor> pairs;
    for (std::size_t o = 0, k = 0; o < oldHashes.size() && k < newHashes.size();) {
        if (oldHashes[o].first != newHashes[k].first) {
            (oldHashes[o].first < newHashes[k].first ? o : k)++;
            continue;
        }
        const auto [i, j] = std::pair(oldHashes[o].second, newHashes[k].second);
        // Deletions can only lower a room's number, hence i >= j: OLD's room 7 as NEW's room 5 has
        // 2 deletions before it. The descriptions themselves are compared because different ones
        // can share a hash.
        if (Alone(oldHashes, o) && Alone(newHashes, k) && i >= j && SameDescription(oldRooms, i, newRooms, j))
            pairs.push_back({j, i - j});
        ++o;
        ++k;
    }
    std::sort(pairs.begin(), pairs.end(), [](const Anchor& a, const Anchor& b) { return a.NewRoom < b.NewRoom; });
    return pairs;
}

// The most pairs that deletions alone can make: their deletions never fall as NEW's rooms rise.
std::vector<Anchor> LongestChain(const std::vector<Anchor>& pairs)
{
    std::vector<std::size_t> ends;                        // the pair ending the best chain of each length
    std::vector<std::size_t> before(pairs.size(), pairs.size()); // each pair's place before it in its chain
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        // Searching for the first larger end lets equal deletions extend a chain: for 0, 3, 1, 1
        // the first 1 replaces the 3, the second follows it, and the chain is 0, 1, 1.
        const auto longer = std::upper_bound(ends.begin(), ends.end(), pairs[p].Deletions,
            [&](std::int64_t deletions, std::size_t end) { return deletions < pairs[end].Deletions; });
        if (longer != ends.begin())
            before[p] = *(longer - 1);
        if (longer == ends.end())
            ends.push_back(p);
        else
            *longer = p;
    }
    std::vector<Anchor> chain;
    // An index of pairs.size() means no pair comes before, which ends the walk back.
    for (std::size_t p = ends.empty() ? pairs.size() : ends.back(); p < pairs.size(); p = before[p])
        chain.push_back(pairs[p]);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

} // namespace

Band Band::Plain(std::int64_t newRooms, std::int64_t width)
{
    Band band;
    band.rows_ = newRooms + 1;
    band.width_ = width;
    return band;
}

Band Band::Guided(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms, std::int64_t width)
{
    const std::vector<Anchor> chain = LongestChain(Pairs(oldRooms, newRooms));
    Band band = Plain(newRooms.Count(), width);
    band.low_.resize(static_cast<std::size_t>(band.rows_));
    band.high_.resize(static_cast<std::size_t>(band.rows_));
    auto next = chain.begin();
    std::int64_t deletions = 0; // of the last anchor at or before the row
    for (std::int64_t j = 0; j < band.rows_; ++j) {
        while (next != chain.end() && next->NewRoom <= j)
            deletions = (next++)->Deletions;
        // With width 1 and anchors of 0 deletions at room 3 and 2 at room 6, rows 3 to 5 run from
        // 0 to 3 and row 6 from 1 to 3.
        const std::int64_t coming = next != chain.end() ? next->Deletions : deletions;
        band.low_[static_cast<std::size_t>(j)] = std::max<std::int64_t>(0, deletions - width);
        band.high_[static_cast<std::size_t>(j)] = coming + width;
    }
    return band;
}

std::uint64_t Band::Cells() const
{
    // A plain row holds 0 to width deletions: 3 rooms in NEW at width 2 make 4 rows of 3 cells, 12
    // in all.
    if (high_.empty())
        return static_cast<std::uint64_t>(rows_) * static_cast<std::uint64_t>(width_ + 1);
    std::uint64_t cells = 0;
    for (std::size_t j = 0; j < high_.size(); ++j)
        cells += static_cast<std::uint64_t>(high_[j] - low_[j] + 1);
    return cells;
}

} // namespace mapdiff
