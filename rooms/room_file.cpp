#include "room_file.h"

#include "runtime/atomic_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace rooms {

namespace {

static_assert(std::endian::native == std::endian::little, "the map file is little-endian, as this machine");

constexpr std::size_t ExitsSize = 32;
// Descriptions arrive in pieces no larger than this when the source cannot tell
// its size, so that a false length never allocates far beyond the data.
constexpr std::size_t DescriptionChunk = 1 << 20;

template <typename T>
bool ReadValue(runtime::BlockInput& input, T& value)
{
    return input.BlockRead(&value, sizeof value) == sizeof value;
}

bool ReadDescription(runtime::BlockInput& input, std::int32_t length, std::string& description)
{
    if (length < 0)
        return false;
    auto left = input.BytesLeft();
    if (left && static_cast<std::uint64_t>(length) > *left)
        return false;
    std::size_t wanted = static_cast<std::size_t>(length);
    std::size_t chunk = left ? wanted : DescriptionChunk;
    while (description.size() < wanted) {
        std::size_t start = description.size();
        std::size_t piece = std::min(chunk, wanted - start);
        description.resize(start + piece);
        if (input.BlockRead(description.data() + start, piece) != piece)
            return false;
    }
    return true;
}

bool ReadExits(runtime::BlockInput& input, Tsoba& room)
{
    std::array<std::int64_t, 4> exits{};
    if (input.BlockRead(exits.data(), ExitsSize) != ExitsSize)
        return false;
    room.North = exits[0];
    room.West = exits[1];
    room.South = exits[2];
    room.East = exits[3];
    return true;
}

// The rooms read so far, not yet part of the program's list.
struct ReadRoomsChain {
    std::unique_ptr<TNizSoba> First;
    TNizSoba* Last = nullptr;
    std::int64_t Count = 0;
};

// Makes the rooms read the program's list, releasing the old one.
void Adopt(ReadRoomsChain& chain, RoomList& list, RoomReader reader)
{
    list.FirstRoom = std::move(chain.First);
    list.LastRoom = chain.Last;
    list.RoomCount = chain.Count;
    list.CurrentRoom = reader == RoomReader::Editor ? chain.Last : nullptr;
}

// After a read that stopped part-way: rooms read replace the list; with none read
// the list stays, and the editor has no current room.
void AdoptPartial(ReadRoomsChain& chain, RoomList& list, RoomReader reader)
{
    if (chain.Count > 0)
        Adopt(chain, list, reader);
    else if (reader == RoomReader::Editor)
        list.CurrentRoom = nullptr;
}

} // namespace

ReadReport ReadRoomsReport(runtime::BlockInput& input, RoomList& list, RoomReader reader)
{
    ReadReport report;
    std::int64_t header = 0;
    if (!ReadValue(input, header)) {
        report.EndedIn = ShortField::Header;
        return report;
    }
    report.Header = header;
    const auto count = static_cast<std::int32_t>(static_cast<std::uint32_t>(header));

    ReadRoomsChain chain;
    if (count <= 0) {
        Adopt(chain, list, reader);
        report.Result = count;
        return report;
    }

    try {
        for (std::int32_t k = 1; k <= count; ++k) {
            auto node = std::make_unique<TNizSoba>();
            std::int32_t length = 0;
            ShortField failed = ShortField::None;
            if (!ReadValue(input, length))
                failed = ShortField::Length;
            else if (!ReadDescription(input, length, node->Room.Description))
                failed = ShortField::Description;
            else if (!ReadExits(input, node->Room))
                failed = ShortField::Exits;
            if (failed != ShortField::None) {
                report.EndedIn = failed;
                report.EndedInRoom = k;
                report.RoomsRead = chain.Count;
                AdoptPartial(chain, list, reader);
                return report;
            }
            node->Id = k;
            TNizSoba* added = node.get();
            if (chain.Last)
                chain.Last->Next = std::move(node);
            else
                chain.First = std::move(node);
            chain.Last = added;
            ++chain.Count;
        }
    } catch (...) {
        AdoptPartial(chain, list, reader);
        throw;
    }
    report.RoomsRead = chain.Count;
    Adopt(chain, list, reader);
    report.Result = count;
    return report;
}

std::int32_t ReadRooms(runtime::BlockInput& input, RoomList& list, RoomReader reader)
{
    return ReadRoomsReport(input, list, reader).Result;
}

std::int32_t LoadRooms(const std::string& fileName, RoomList& list, RoomReader reader)
{
    runtime::FileInput file(fileName);
    std::int32_t result = ReadRooms(file, list, reader);
    file.Close();
    return result;
}

namespace {

struct WriteOutcome {
    std::int32_t Result = -1;
    bool Complete = false; // every byte that the file should hold was written
};

template <typename T>
bool WriteValue(runtime::BlockOutput& output, const T& value)
{
    return output.BlockWrite(&value, sizeof value) == sizeof value;
}

WriteOutcome WriteRoomsOutcome(runtime::BlockOutput& output, const RoomList& list)
{
    std::int64_t count = 0;
    for (const TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get())
        ++count;
    if (!WriteValue(output, count))
        return {};
    if (!list.FirstRoom)
        return {-1, true};
    for (const TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get()) {
        const Tsoba& room = node->Room;
        const auto length = static_cast<std::int32_t>(room.Description.size());
        const std::array<std::int64_t, 4> exits{room.North, room.West, room.South, room.East};
        if (!WriteValue(output, length)
            || output.BlockWrite(room.Description.data(), room.Description.size()) != room.Description.size()
            || output.BlockWrite(exits.data(), ExitsSize) != ExitsSize)
            return {};
    }
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(count)), true};
}

} // namespace

std::int32_t WriteRooms(runtime::BlockOutput& output, const RoomList& list)
{
    return WriteRoomsOutcome(output, list).Result;
}

std::int32_t SaveRooms(const std::string& fileName, const RoomList& list)
{
    runtime::AtomicFile file(fileName);
    WriteOutcome outcome = WriteRoomsOutcome(file, list);
    if (outcome.Complete)
        file.Commit();
    return outcome.Result;
}

} // namespace rooms
