#pragma once
// The maps the benchmarks measure: corridors of rooms with 40-byte
// descriptions (a million, or a tenth of that for how a figure grows), each
// saved once in a folder of its own, and the plain reads of their bytes that
// loading is compared with.

#include "rooms/room.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

constexpr std::int64_t MapRooms = 1'000'000;
// The smaller map that a figure's growth is measured from, up to MapRooms.
constexpr std::int64_t TenthOfMapRooms = MapRooms / 10;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start);
double Median(std::vector<double> values);
// How a cost grows with the size: the exponent e of cost ~ size^e, from the
// costs at two sizes (1 for a linear one, 2 for a quadratic one).
double GrowthExponent(double smallCost, double largeCost, double sizeRatio);

// Appends rooms rooms to list, each with a 40-byte description and exits to its neighbours.
void FillMap(rooms::RoomList& list, std::int64_t rooms);

// A corridor of rooms, each leading north and south to its neighbours, as a
// file; the rooms themselves are not kept, so that a benchmark that holds the
// file stays small for the children it measures.
class CorridorFile {
public:
    static CorridorFile& Get(std::int64_t rooms = MapRooms);
    ~CorridorFile();
    CorridorFile(const CorridorFile&) = delete;
    CorridorFile& operator=(const CorridorFile&) = delete;

    std::int64_t Rooms() const { return rooms_; }
    std::string Folder() const { return folder_.string(); }
    const std::string& Name() const { return name_; }
    std::uint64_t Size() const { return std::filesystem::file_size(name_); }

private:
    explicit CorridorFile(std::int64_t rooms);
    std::filesystem::path folder_;
    std::string name_;
    std::int64_t rooms_;
};

// The file's bytes read with read(2) in large blocks into buffer, which must be
// exactly the file's size; returns the seconds it took.
double RawReadSeconds(const std::string& name, char* buffer, std::size_t size);

// The resident set of this process, in bytes.
std::uint64_t ResidentBytes();

} // namespace bench
