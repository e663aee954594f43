#include "rooms/room_file.h"

#include "runtime/errors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>

namespace rooms {

namespace {

static_assert(std::endian::native == std::endian::little, "the map file is little-endian, as this machine");

constexpr std::size_t ExitsSize = 32;
// The bytes of a room record besides its description: the length and the exits.
constexpr std::uint64_t RecordBytes = 4 + ExitsSize;
// Descriptions arrive in pieces no larger than this when the source cannot tell
// its size, so that a false length never allocates far beyond the data.
constexpr std::size_t DescriptionPiece = 1 << 20;

template <typename T>
bool ReadValue(runtime::BlockInput& input, T& value)
{
    return input.BlockRead(&value, sizeof value) == sizeof value;
}

void ReadExits(const char* bytes, Tsoba& room)
{
    RoomExits exits;
    std::memcpy(exits.data(), bytes, ExitsSize);
    SetExits(room, exits);
}

// A description read in pieces into bytes of its own, then the exits: for a long
// one from a source that cannot tell its size.
ShortField ReadLongRecord(runtime::BlockInput& input, std::size_t length, Tsoba& room)
{
    std::string bytes;
    while (bytes.size() < length) {
        const std::size_t start = bytes.size();
        const std::size_t piece = std::min(DescriptionPiece, length - start);
        bytes.resize(start + piece);
        if (input.BlockRead(bytes.data() + start, piece) != piece)
            return ShortField::Description;
    }
    room.Description = bytes;
    std::array<char, ExitsSize> exits;
    if (input.BlockRead(exits.data(), ExitsSize) != ExitsSize)
        return ShortField::Exits;
    ReadExits(exits.data(), room);
    return ShortField::None;
}

// A room's description and exits, whose length the caller has checked against a
// source that knows its size, and the next room's length when another follows
// (nextLength given): one transfer, which the description reaches the read's
// arena from (where it stays) while the exits are read where the source holds
// them. Returns the field that ended early, or None; nextLengthRead tells
// whether the next length came whole.
ShortField ReadRecord(runtime::BlockInput& input, bool sizeKnown, std::size_t length, RoomStore& store, TNizSoba& node,
    std::int32_t* nextLength, bool& nextLengthRead)
{
    nextLengthRead = false;
    if (!sizeKnown && length > DescriptionPiece) {
        const ShortField failed = ReadLongRecord(input, length, node.Room);
        nextLengthRead = failed == ShortField::None && nextLength && ReadValue(input, *nextLength);
        return failed;
    }
    const std::size_t wanted = length + ExitsSize + (nextLength ? sizeof(std::int32_t) : 0);
    char* space = store.TextSpace(wanted);
    const std::string_view moved = input.BlockReadInPlace(wanted, space);
    if (moved.size() < length + ExitsSize)
        return moved.size() < length ? ShortField::Description : ShortField::Exits;
    if (moved.data() != space)
        std::memcpy(space, moved.data(), length);
    ReadExits(moved.data() + length, node.Room);
    if (nextLength && moved.size() == wanted) {
        std::memcpy(nextLength, moved.data() + length + ExitsSize, sizeof *nextLength);
        nextLengthRead = true;
    }
    store.TakeText(node.Room.Description, length);
    return ShortField::None;
}

// The rooms read so far, in a store of their own, not yet part of the program's list.
struct ReadChain {
    RoomStore Store;
    TNizSoba* First = nullptr;
    TNizSoba* Last = nullptr;
    std::int64_t Count = 0;
};

// Makes the rooms read the program's list, releasing the old one.
void Adopt(ReadChain& chain, RoomList& list, RoomReader reader)
{
    list.Store = std::move(chain.Store);
    list.FirstRoom = NodeLink(chain.First);
    list.LastRoom = chain.Last;
    list.RoomCount = chain.Count;
    list.CurrentRoom = reader == RoomReader::Editor ? chain.Last : nullptr;
}

// After a read that stopped part-way: rooms read replace the list; with none read
// the list stays, and the editor has no current room.
void AdoptPartial(ReadChain& chain, RoomList& list, RoomReader reader)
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
    // A negative count is a damaged file, not an empty map: the list stays as it was.
    if (count < 0)
        return report;

    ReadChain chain;
    if (count == 0) {
        Adopt(chain, list, reader);
        report.Result = 0;
        return report;
    }
    // What the source holds is known once, when it can tell, and counted down
    // here; it caps the read's arena, which grows only as the rooms need it (a
    // record's transfer lands there with the next room's length).
    std::optional<std::uint64_t> left = input.BytesLeft();
    if (left) {
        const std::uint64_t records = static_cast<std::uint64_t>(count) * RecordBytes;
        chain.Store.Expect(std::min<std::uint64_t>(static_cast<std::uint64_t>(count), *left / RecordBytes),
                           (*left >= records ? *left - records : *left) + ExitsSize + sizeof(std::int32_t));
    }

    auto stop = [&](ShortField failed, std::int32_t k, TNizSoba* node, std::int32_t length) {
        chain.Store.Release(node);
        report.EndedIn = failed;
        report.EndedInRoom = k;
        report.EndedLength = length;
        report.RoomsRead = chain.Count;
        AdoptPartial(chain, list, reader);
        return report;
    };
    try {
        std::int32_t length = 0;
        bool lengthRead = ReadValue(input, length);
        for (std::int32_t k = 1; k <= count; ++k) {
            TNizSoba* node = chain.Store.NewNode();
            if (!lengthRead)
                return stop(ShortField::Length, k, node, 0);
            if (left)
                *left -= std::min<std::uint64_t>(*left, sizeof length);
            if (length < 0 || (left && static_cast<std::uint64_t>(length) > *left))
                return stop(ShortField::Description, k, node, length);
            std::int32_t next = 0;
            const ShortField failed = ReadRecord(input, left.has_value(), static_cast<std::size_t>(length), chain.Store,
                *node, k < count ? &next : nullptr, lengthRead);
            if (failed != ShortField::None)
                return stop(failed, k, node, length);
            if (left)
                *left -= std::min<std::uint64_t>(*left, static_cast<std::uint64_t>(length) + ExitsSize);
            node->Id = k;
            if (chain.Last)
                chain.Last->Next = NodeLink(node);
            else
                chain.First = node;
            chain.Last = node;
            ++chain.Count;
            length = next;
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

ReadReport LoadRoomsReport(const std::string& fileName, RoomList& list, RoomReader reader,
    const runtime::FileSystem& files)
{
    const std::unique_ptr<runtime::InputFile> file = files.OpenToRead(fileName);
    ReadReport report = ReadRoomsReport(*file, list, reader);
    file->Close();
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
        const RoomExits exits = ExitsOf(room);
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

std::int32_t SaveRooms(const std::string& fileName, const RoomList& list, const runtime::FileSystem& files)
{
    // Refused before the old file is touched: the map could not be read back.
    for (const TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get())
        if (node->Room.Description.size() > MaxDescriptionLength)
            throw runtime::InOutError::CannotCreate(fileName, "The description of room " + std::to_string(node->Id)
                + " is " + std::to_string(node->Room.Description.size()) + " bytes long; a map file holds at most "
                + std::to_string(MaxDescriptionLength));
    const std::unique_ptr<runtime::OutputFile> file = files.OpenToReplace(fileName);
    WriteOutcome outcome = WriteRoomsOutcome(*file, list);
    if (outcome.Complete)
        file->Commit();
    return outcome.Result;
}

} // namespace rooms
