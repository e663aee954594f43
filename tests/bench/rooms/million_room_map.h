#pragma once
// The map both room benchmarks measure: a million rooms with 40-byte
// descriptions, saved once in a folder of its own, and the plain reads of its
// bytes that loading is compared with.

#include "rooms/room.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

constexpr std::int64_t MapRooms = 1'000'000;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start);
double Median(std::vector<double> values);

// Appends rooms rooms to list, each with a 40-byte description and exits to its neighbours.
void FillMap(rooms::RoomList& list, std::int64_t rooms);

class MillionRoomFile {
public:
    static MillionRoomFile& Get();
    ~MillionRoomFile();
    MillionRoomFile(const MillionRoomFile&) = delete;
    MillionRoomFile& operator=(const MillionRoomFile&) = delete;

    const rooms::RoomList& List() const { return list_; }
    std::string Folder() const { return folder_.string(); }
    const std::string& Name() const { return name_; }
    std::uint64_t Size() const { return std::filesystem::file_size(name_); }

private:
    MillionRoomFile();
    std::filesystem::path folder_;
    std::string name_;
    rooms::RoomList list_;
};

// The file's bytes read with read(2) in large blocks into buffer, which must be
// exactly the file's size; returns the seconds it took.
double RawReadSeconds(const std::string& name, char* buffer, std::size_t size);

// The resident set of this process, in bytes.
std::uint64_t ResidentBytes();

} // namespace bench
