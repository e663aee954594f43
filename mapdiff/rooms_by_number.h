#pragma once
// A map's rooms reached by their number at once, with a hash of each
// description: what the diff's search reads in its inner loops.

#include "rooms/room.h"

#include <cstdint>
#include <vector>

namespace mapdiff {

class RoomsByNumber {
public:
    // The rooms of list as its walk from FirstRoom meets them; list must outlive this.
    explicit RoomsByNumber(const rooms::RoomList& list);

    std::int64_t Count() const { return static_cast<std::int64_t>(rooms_.size()); }
    // Room number, 1 to Count().
    const rooms::Tsoba& Room(std::int64_t number) const { return *rooms_[static_cast<std::size_t>(number - 1)]; }
    std::uint64_t DescriptionHash(std::int64_t number) const { return hashes_[static_cast<std::size_t>(number - 1)]; }

private:
    std::vector<const rooms::Tsoba*> rooms_;
    std::vector<std::uint64_t> hashes_;
};

// Whether room i of one map and room j of another have the same description, byte for byte.
inline bool SameDescription(const RoomsByNumber& one, std::int64_t i, const RoomsByNumber& other, std::int64_t j)
{
    return one.DescriptionHash(i) == other.DescriptionHash(j)
        && one.Room(i).Description.View() == other.Room(j).Description.View();
}

} // namespace mapdiff
