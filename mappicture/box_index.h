#pragma once
// Boxes found by where they are: a packed R-tree (sort-tile-recursive) built
// once over a picture's boxes, so that what falls into a page, or holds a
// point, is found in about log n steps and the boxes it meets, not by a walk
// over all of them. Boxes are held as floats rounded outwards (a fifth of the
// memory doubles would take at a million rooms).

#include <QRectF>

#include <cstdint>
#include <vector>

namespace mappicture {

class BoxIndex {
public:
    struct Entry {
        QRectF Box;
        std::uint32_t Id = 0;
    };

    BoxIndex() = default;
    explicit BoxIndex(std::vector<Entry> entries);

    std::size_t Size() const { return boxes_.size(); }

    // The ids of every box that meets area (edges touching count), in no particular order.
    void Find(const QRectF& area, std::vector<std::uint32_t>& ids) const;

private:
    struct Box {
        float Left, Top, Right, Bottom;
        bool Meets(const Box& other) const
        {
            return Left <= other.Right && other.Left <= Right && Top <= other.Bottom && other.Top <= Bottom;
        }
    };
    static Box Rounded(const QRectF& box);

    // Level 0 are the boxes themselves; an element of level k + 1 covers
    // Fanout elements of level k, from Fanout times its position on.
    static constexpr std::size_t Fanout = 16;

    void Search(std::size_t level, std::size_t index, const Box& area, std::vector<std::uint32_t>& ids) const;

    std::vector<Box> boxes_;
    std::vector<std::uint32_t> ids_;
    std::vector<std::vector<Box>> levels_; // above the boxes, the last one the root
};

} // namespace mappicture
