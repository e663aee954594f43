#include "room_file.h"

#include "runtime/atomic_file.h"
#include "runtime/errors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

namespace rooms {

namespace {

static_assert(std::endian::native == std::endian::little, "the map file is little-endian, as this machine");

constexpr std::size_t ExitsSize = 32;
// Descriptions arrive in pieces no larger than this when the source cannot tell
// its size, so that a false length never allocates far beyond the data.
constexpr std::size_t DescriptionChunk = 1 << 20;

// The input as the reader sees it: what is left is known once, when the source
// knows its size, and then counted down here instead of asked again per field.
class RecordInput {
public:
    explicit RecordInput(runtime::BlockInput& input) : input_(input), left_(input.BytesLeft()) {}

    std::size_t Read(void* buffer, std::size_t count)
    {
        std::size_t moved = input_.BlockRead(buffer, count);
        if (left_)
            *left_ -= std::min<std::uint64_t>(moved, *left_);
        return moved;
    }

    template <typename T>
    bool ReadValue(T& value)
    {
        return Read(&value, sizeof value) == sizeof value;
    }

    // False when the source knows that fewer bytes are left.
    bool MayHold(std::uint64_t count) const { return !left_ || count <= *left_; }
    bool SizeKnown() const { return left_.has_value(); }

private:
    runtime::BlockInput& input_;
    std::optional<std::uint64_t> left_;
};

// A description read into its string piece by piece, so that a false length
// from a source of unknown size never allocates far beyond the data.
bool ReadLongDescription(RecordInput& input, std::size_t length, std::string& description)
{
    std::size_t chunk = input.SizeKnown() ? length : DescriptionChunk;
    while (description.size() < length) {
        std::size_t start = description.size();
        std::size_t piece = std::min(chunk, length - start);
        description.resize(start + piece);
        if (input.Read(description.data() + start, piece) != piece)
            return false;
    }
    return true;
}

// One room's description and exits: a short record in one transfer through a
// scratch buffer, a long description straight into its string.
class RoomRecordReader {
public:
    explicit RoomRecordReader(RecordInput& input) : input_(input) {}

    // Fills room from a record whose description is length bytes long.
    // Returns the field that ended early, or None.
    ShortField Read(std::int32_t length, Tsoba& room)
    {
        if (length < 0 || !input_.MayHold(static_cast<std::uint64_t>(length)))
            return ShortField::Description;
        const std::size_t size = static_cast<std::size_t>(length);
        if (size > ScratchLimit) {
            if (!ReadLongDescription(input_, size, room.Description))
                return ShortField::Description;
            return SetExits(input_.Read(scratch_.data(), ExitsSize), scratch_.data(), room);
        }
        const std::size_t moved = input_.Read(scratch_.data(), size + ExitsSize);
        if (moved < size)
            return ShortField::Description;
        room.Description.assign(scratch_.data(), size);
        return SetExits(moved - size, scratch_.data() + size, room);
    }

private:
    static constexpr std::size_t ScratchLimit = 64 * 1024;

    static ShortField SetExits(std::size_t moved, const char* bytes, Tsoba& room)
    {
        if (moved < ExitsSize)
            return ShortField::Exits;
        std::array<std::int64_t, 4> exits;
        std::memcpy(exits.data(), bytes, ExitsSize);
        room.North = exits[0];
        room.West = exits[1];
        room.South = exits[2];
        room.East = exits[3];
        return ShortField::None;
    }

    RecordInput& input_;
    // Inline for the same reason as the file's buffer: no large heap block per read.
    std::array<char, ScratchLimit + ExitsSize> scratch_;
};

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

ReadReport ReadRoomsReport(runtime::BlockInput& source, RoomList& list, RoomReader reader)
{
    ReadReport report;
    RecordInput input(source);
    std::int64_t header = 0;
    if (!input.ReadValue(header)) {
        report.EndedIn = ShortField::Header;
        return report;
    }
    report.Header = header;
    const auto count = static_cast<std::int32_t>(static_cast<std::uint32_t>(header));

    // A negative count is a damaged file, not an empty map: the list stays as it was.
    if (count < 0)
        return report;
    ReadRoomsChain chain;
    if (count == 0) {
        Adopt(chain, list, reader);
        report.Result = 0;
        return report;
    }

    auto stop = [&](ShortField failed, std::int32_t k) {
        report.EndedIn = failed;
        report.EndedInRoom = k;
        report.RoomsRead = chain.Count;
        AdoptPartial(chain, list, reader);
        return report;
    };
    try {
        RoomRecordReader records(input);
        for (std::int32_t k = 1; k <= count; ++k) {
            auto node = std::make_unique<TNizSoba>();
            std::int32_t length = 0;
            ShortField failed = input.ReadValue(length) ? records.Read(length, node->Room) : ShortField::Length;
            if (failed != ShortField::None) {
                report.EndedLength = failed == ShortField::Length ? 0 : length;
                return stop(failed, k);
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

ReadReport LoadRoomsReport(const std::string& fileName, RoomList& list, RoomReader reader)
{
    runtime::FileInput file(fileName);
    ReadReport report = ReadRoomsReport(file, list, reader);
    file.Close();
    return report;
}

std::int32_t LoadRooms(const std::string& fileName, RoomList& list, RoomReader reader)
{
    return LoadRoomsReport(fileName, list, reader).Result;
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
        if (room.Description.size() > MaxDescriptionLength)
            return {};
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
    // Refused before the old file is touched: the map could not be read back.
    for (const TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get())
        if (node->Room.Description.size() > MaxDescriptionLength)
            throw runtime::InOutError::CannotCreate(fileName, "The description of room " + std::to_string(node->Id)
                + " is " + std::to_string(node->Room.Description.size()) + " bytes long; a map file holds at most "
                + std::to_string(MaxDescriptionLength));
    runtime::AtomicFile file(fileName);
    WriteOutcome outcome = WriteRoomsOutcome(file, list);
    if (outcome.Complete)
        file.Commit();
    return outcome.Result;
}

} // namespace rooms
