/*
 * Builds a tree of bounding boxes from the bottom up and searches it from the top down. The
 * entries are sorted so that near ones lie together, then each run of Fanout boxes gets one
 * covering box, level upon level, until one is left. No child pointers are stored: positions alone
 * tie a node to its children, so the order of a level must not change once the next is built.
 */
#include "mappicture/box_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mappicture {

namespace {

template <typename Element, typename BoxOf>
void SortTileRecursive(std::vector<Element>& elements, std::size_t fanout, BoxOf boxOf)
{
    // Slices across, each sorted downwards: neighbours on the page end up in one node.
    const auto centreX = [&](const Element& element) { return boxOf(element).left() + boxOf(element).right(); };
    // The sum of two opposite sides is twice the centre, which sorts the same without a division.
    const auto centreY = [&](const Element& element) { return boxOf(element).top() + boxOf(element).bottom(); };
    std::sort(elements.begin(), elements.end(),
              [&](const Element& a, const Element& b) { return centreX(a) < centreX(b); });
    // For 1000 elements and a fanout of 16 this gives 63 nodes, 8 slices and 128 elements to a
    // slice. A slice is a whole number of nodes, so only the last one can leave a node partly
    // filled.
    const std::size_t nodes = (elements.size() + fanout - 1) / fanout;
    const auto slices = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(nodes))));
    const std::size_t perSlice = slices * fanout;
    for (std::size_t first = 0; first < elements.size(); first += perSlice) {
        const auto end = elements.begin() + static_cast<std::ptrdiff_t>(std::min(first + perSlice, elements.size()));
        std::sort(elements.begin() + static_cast<std::ptrdiff_t>(first), end,
                  [&](const Element& a, const Element& b) { return centreY(a) < centreY(b); });
    }
}

} // namespace

// Conversion to float may round a side inwards, so each side is then moved one float outwards.
// Normalizing first makes sure that left and top are the smaller sides.
BoxIndex::Box BoxIndex::Rounded(const QRectF& box)
{
    constexpr float Down = -std::numeric_limits<float>::infinity();
    constexpr float Up = std::numeric_limits<float>::infinity();
    const QRectF normal = box.normalized();
    return {std::nextafter(static_cast<float>(normal.left()), Down), std::nextafter(static_cast<float>(normal.top()), Down),
            std::nextafter(static_cast<float>(normal.right()), Up), std::nextafter(static_cast<float>(normal.bottom()), Up)};
}

BoxIndex::BoxIndex(std::vector<Entry> entries)
{
    // The sort comes before the copy, which fills boxes_ and ids_ in step: a box and its id share
    // a position.
    SortTileRecursive(entries, Fanout, [](const Entry& entry) -> const QRectF& { return entry.Box; });
    boxes_.reserve(entries.size());
    ids_.reserve(entries.size());
    for (const Entry& entry : entries) {
        boxes_.push_back(Rounded(entry.Box));
        ids_.push_back(entry.Id);
    }
    entries = {};
    const std::vector<Box>* below = &boxes_;
    // 1000 boxes give levels of 63, 4 and 1. A single box, or none, gets no level above it.
    while (below->size() > 1) {
        std::vector<Box> level;
        level.reserve((below->size() + Fanout - 1) / Fanout);
        for (std::size_t first = 0; first < below->size(); first += Fanout) {
            Box cover = (*below)[first];
            for (std::size_t k = first + 1; k < std::min(first + Fanout, below->size()); ++k) {
                const Box& box = (*below)[k];
                cover = {std::min(cover.Left, box.Left), std::min(cover.Top, box.Top), std::max(cover.Right, box.Right),
                         std::max(cover.Bottom, box.Bottom)};
            }
            level.push_back(cover);
        }
        levels_.push_back(std::move(level));
        // Taken afresh each time, since push_back may have moved the levels.
        below = &levels_.back();
    }
}

// Adds to ids without clearing it. The area is rounded outwards like the boxes, so a box that just
// misses it may be reported too.
void BoxIndex::Find(const QRectF& area, std::vector<std::uint32_t>& ids) const
{
    if (boxes_.empty())
        return;
    const Box rounded = Rounded(area);
    if (levels_.empty())
        Search(0, 0, rounded, ids);
    else
        Search(levels_.size(), 0, rounded, ids);
}

void BoxIndex::Search(std::size_t level, std::size_t index, const Box& area, std::vector<std::uint32_t>& ids) const
{
    // levels_ starts at level 1, so level k is found at k - 1.
    const std::vector<Box>& boxes = level == 0 ? boxes_ : levels_[level - 1];
    if (!boxes[index].Meets(area))
        return;
    if (level == 0) {
        ids.push_back(ids_[index]);
        return;
    }
    const std::vector<Box>& below = level == 1 ? boxes_ : levels_[level - 2];
    // The last node of a level may have fewer children: of 63 boxes, node 3 covers 48 to 62.
    for (std::size_t child = index * Fanout; child < std::min((index + 1) * Fanout, below.size()); ++child)
        Search(level - 1, child, area, ids);
}

} // namespace mappicture
