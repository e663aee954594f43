/*
 * Makes the corridor maps and supplies the timing, statistics and memory readings that the
 * benchmarks share. A corridor is built in memory, saved once per size into a temporary folder,
 * and then handed out by reference until the program ends. A setup step or raw read that fails
 * aborts the process, so no figure is reported from a broken run.
 */
#include "tests/bench/rooms/million_room_map.h"

#include "rooms/room_editing.h"
#include "rooms/room_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace bench {

namespace {

constexpr std::size_t DescriptionBytes = 40;
constexpr std::size_t RawBlock = 1 << 20;

} // namespace

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    // Sorts its own copy, so the caller's order survives. At least one value is needed; 4, 1, 3, 2
    // gives (2 + 3) / 2 = 2.5.
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Exits are numbered from 1, so list should start empty. With three rooms the north and south
// exits are 0 and 2, 1 and 3, 2 and 0, where 0 means no exit.
void FillMap(rooms::RoomList& list, std::int64_t rooms)
{
    for (std::int64_t i = 1; i <= rooms; ++i) {
        rooms::AddRoom(list);
        rooms::Tsoba& room = list.LastRoom->Room;
        room.Description.assign(DescriptionBytes, static_cast<char>('a' + i % 26));
        room.North = i > 1 ? i - 1 : 0;
        room.South = i < rooms ? i + 1 : 0;
    }
}

double GrowthExponent(double smallCost, double largeCost, double sizeRatio)
{
    // A cost going from 2 to 200 while the size grows tenfold gives log 100 / log 10 = 2.
    return std::log(largeCost / smallCost) / std::log(sizeRatio);
}

CorridorFile& CorridorFile::Get(std::int64_t rooms)
{
    static std::map<std::int64_t, std::unique_ptr<CorridorFile>> files;
    // A reference to the map's own slot: it is null on the first request for a size, and filling
    // it stores the file for later calls.
    std::unique_ptr<CorridorFile>& file = files[rooms];
    if (!file)
        file.reset(new CorridorFile(rooms));
    return *file;
}

CorridorFile::CorridorFile(std::int64_t rooms) : rooms_(rooms)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quorrin-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so folder_ can only be taken from pattern afterwards.
    if (!::mkdtemp(pattern.data()))
        std::abort();
    folder_ = pattern;
    name_ = (folder_ / "Sobe").string();
    rooms::RoomList list;
    FillMap(list, rooms);
    if (rooms::SaveRooms(name_, list) != rooms)
        std::abort();
}

CorridorFile::~CorridorFile()
{
    std::filesystem::remove_all(folder_);
}

double RawReadSeconds(const std::string& name, char* buffer, std::size_t size)
{
    const auto start = Clock::now();
    int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t at = 0;
    // Once at reaches size the request is for 0 bytes, read returns 0 and the loop ends, so buffer
    // is never overrun.
    for (ssize_t got; (got = ::read(descriptor, buffer + at, std::min(RawBlock, size - at))) > 0;)
        at += static_cast<std::size_t>(got);
    ::close(descriptor);
    benchmark::DoNotOptimize(buffer);
    if (at != size)
        std::abort();
    return SecondsSince(start);
}

std::uint64_t ResidentBytes()
{
    unsigned long size = 0;
    unsigned long resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm || std::fscanf(statm, "%lu %lu", &size, &resident) != 2)
        std::abort();
    std::fclose(statm);
    // statm counts pages, so 1000 resident pages of 4096 bytes make 4,096,000.
    return static_cast<std::uint64_t>(resident) * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

} // namespace bench
