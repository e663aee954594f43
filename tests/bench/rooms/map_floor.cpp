/*
 * Turns a map file into arrays, and JSON text into a map file. Reading loads the whole file and
 * walks its records once, checking each length before using it and keeping only offsets to the
 * descriptions. Building runs a recursive-descent parser whose methods share one cursor; they
 * append finished bytes to a growing buffer, and a false return from one ends the whole parse. The
 * room count and the description lengths stand before the data they describe, so their bytes are
 * reserved first and filled in afterwards.
 */
#include "tests/bench/rooms/map_floor.h"

#include "runtime/ansi.h"
#include "runtime/huge_pages.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

namespace {

// A record's size without its description: a 4-byte length before the text and four 8-byte exits
// after it.
constexpr std::size_t RecordBytes = 4 + 32;

// The whole file in one block of AllocateBlock's (size + 1 bytes); nullptr when it cannot be read.
char* ReadFile(const char* fileName, std::size_t& size)
{
    const int descriptor = ::open(fileName, O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0) {
        if (descriptor >= 0)
            ::close(descriptor);
        return nullptr;
    }
    size = static_cast<std::size_t>(status.st_size);
    // FreeBlock has to be given the same size + 1; the extra byte also keeps the request above
    // zero for an empty file.
    char* bytes = runtime::AllocateBlock(size + 1, true);
    std::size_t at = 0;
    // read may return less than was asked for, so this repeats until size bytes are in, or end of
    // file or an error stops it short.
    for (ssize_t got; at < size && (got = ::read(descriptor, bytes + at, size - at)) > 0;)
        at += static_cast<std::size_t>(got);
    ::close(descriptor);
    if (at != size) {
        runtime::FreeBlock(bytes, size + 1);
        bytes = nullptr;
    }
    return bytes;
}

// The bytes written to a temporary beside fileName, synced and renamed over it.
bool WriteFileSynced(const char* fileName, const char* bytes, std::size_t size)
{
    // The temporary shares the target's folder because rename cannot move a file across file
    // systems.
    const std::string temporary = std::string(fileName) + ".floor";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;
    std::size_t at = 0;
    for (ssize_t put; at < size && (put = ::write(descriptor, bytes + at, size - at)) > 0;)
        at += static_cast<std::size_t>(put);
    // The sync comes before the rename so that a crash cannot leave fileName pointing at data that
    // never reached the disk. A short write or failed sync leaves the old file in place.
    const bool written = at == size && ::fsync(descriptor) == 0;
    ::close(descriptor);
    return written && ::rename(temporary.c_str(), fileName) == 0;
}

// The map file's bytes as the JSON is parsed: a buffer that doubles as it fills.
struct Output {
    explicit Output(std::size_t capacity) : Bytes(runtime::AllocateBlock(capacity, true)), Capacity(capacity) {}
    ~Output() { runtime::FreeBlock(Bytes, Capacity); }

    // Extends the output by count bytes and returns where they start. The pointer holds only until
    // the next call, which may move the buffer, so earlier bytes are reached again through an
    // offset from Bytes.
    char* Room(std::size_t count)
    {
        if (Size + count > Capacity) {
            // With Size 10, Capacity 12 and count 6, the 16 bytes needed give a new capacity of
            // 32.
            const std::size_t capacity = (Size + count) * 2;
            char* bytes = runtime::AllocateBlock(capacity, true);
            std::memcpy(bytes, Bytes, Size);
            runtime::FreeBlock(Bytes, Capacity);
            Bytes = bytes;
            Capacity = capacity;
        }
        char* at = Bytes + Size;
        Size += count;
        return at;
    }

    char* Bytes;
    std::size_t Size = 0;
    std::size_t Capacity;
};

// A hand-written parser of the JSON that dump writes (any blanks, keys in any order).
class JsonFloor {
public:
    JsonFloor(const char* text, std::size_t size) : at_(text), end_(text + size)
    {
        // Inverts the code page: the index is a character, the entry its byte, and 0 marks a
        // character without one. Bytes below 0x80 need no entry because Description writes them
        // unchanged.
        for (unsigned i = 0x80; i <= 0xFF; ++i)
            codePage_[runtime::AnsiToUnicode(static_cast<unsigned char>(i))] = static_cast<unsigned char>(i);
    }

    bool Map(Output& out, std::int64_t& rooms)
    {
        if (!Take('{'))
            return false;
        do {
            std::size_t key = 0;
            if (!Key(key))
                return false;
            if (Is(key, "header")) {
                // The header must be a number but its value is dropped; the count in the map file
                // comes from the rooms actually parsed.
                std::int64_t ignored = 0;
                if (!Number(ignored))
                    return false;
            } else if (!Is(key, "rooms") || !Rooms(out, rooms)) {
                return false;
            }
        } while (Take(','));
        return Take('}');
    }

private:
    void Blanks()
    {
        while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
    }
    bool Take(char c)
    {
        Blanks();
        if (at_ == end_ || *at_ != c)
            return false;
        ++at_;
        return true;
    }
    // A key, its length in key; the text of it stays at keyStart_.
    bool Key(std::size_t& length)
    {
        if (!Take('"'))
            return false;
        keyStart_ = at_;
        while (at_ < end_ && *at_ != '"')
            ++at_;
        length = static_cast<std::size_t>(at_ - keyStart_);
        ++at_;
        return Take(':');
    }
    bool Is(std::size_t length, const char* key) const
    {
        return length == std::strlen(key) && std::memcmp(keyStart_, key, length) == 0;
    }
    bool Number(std::int64_t& value)
    {
        Blanks();
        const bool negative = at_ < end_ && *at_ == '-';
        at_ += negative;
        std::uint64_t magnitude = 0;
        const char* digits = at_;
        for (; at_ < end_ && *at_ >= '0' && *at_ <= '9'; ++at_)
            magnitude = magnitude * 10 + static_cast<unsigned>(*at_ - '0');
        // Negating as unsigned wraps instead of overflowing: "-5" gives 2^64 - 5, which converts
        // to -5.
        value = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
        // Without a digit there is no number, so a lone minus sign fails.
        return at_ > digits;
    }

    bool Rooms(Output& out, std::int64_t& rooms)
    {
        if (!Take('['))
            return false;
        // An empty list is a valid map and leaves rooms unchanged.
        if (Take(']'))
            return true;
        do {
            if (!Room(out))
                return false;
            ++rooms;
        } while (Take(','));
        return Take(']');
    }

    bool Room(Output& out)
    {
        // The file's order is north, west, south, east; an exit whose key is absent stays 0.
        std::int64_t exits[4] = {};
        const std::size_t length = out.Size;
        std::memset(out.Room(4), 0, 4);
        if (!Take('{'))
            return false;
        if (!Take('}')) {
            do {
                std::size_t key = 0;
                if (!Key(key))
                    return false;
                // The chosen branch also consumes the value, so known is false both for an unknown
                // key and for a value that does not parse.
                const bool known = Is(key, "description") ? Description(out)
                    : Is(key, "north")                   ? Number(exits[0])
                    : Is(key, "west")                    ? Number(exits[1])
                    : Is(key, "south")                   ? Number(exits[2])
                    : Is(key, "east")                    ? Number(exits[3])
                                                         : false;
                if (!known)
                    return false;
            } while (Take(','));
            if (!Take('}'))
                return false;
        }
        // Must be computed before the exits are appended. For a first room described as "abc",
        // length is 8 and Size is 15, so 15 - 8 - 4 = 3 goes into the reserved bytes.
        const auto bytes = static_cast<std::uint32_t>(out.Size - length - 4);
        std::memcpy(out.Bytes + length, &bytes, 4);
        std::memcpy(out.Room(32), exits, 32);
        return true;
    }

    // The string's characters, each decoded once, straight into the code page.
    bool Description(Output& out)
    {
        if (!Take('"'))
            return false;
        const char* start = at_;
        // Plain ASCII up to the first escape or high byte is copied in one block; the slower loop
        // below handles whatever is left before the closing quote.
        while (at_ < end_ && *at_ != '"' && *at_ != '\\' && static_cast<unsigned char>(*at_) < 0x80)
            ++at_;
        std::memcpy(out.Room(static_cast<std::size_t>(at_ - start)), start, static_cast<std::size_t>(at_ - start));
        while (at_ < end_ && *at_ != '"') {
            const auto c = static_cast<unsigned char>(*at_++);
            char32_t character = c;
            if (c == '\\') {
                if (at_ == end_)
                    return false;
                switch (*at_++) {
                case 'n': character = '\n'; break;
                case 'r': character = '\r'; break;
                case 't': character = '\t'; break;
                case 'b': character = '\b'; break;
                case 'f': character = '\f'; break;
                case 'u':
                    if (end_ - at_ < 4)
                        return false;
                    character = static_cast<char32_t>(std::strtoul(std::string(at_, 4).c_str(), nullptr, 16));
                    at_ += 4;
                    break;
                // Covers escapes that stand for themselves, such as \" and \\; at_ has already
                // moved past the character.
                default: character = static_cast<unsigned char>(at_[-1]); break;
                }
            } else if (c >= 0xC0 && c < 0xE0 && at_ < end_) {
                // Two-byte UTF-8: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
                character = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(*at_++) & 0x3Fu);
            } else if (c >= 0xE0 && end_ - at_ >= 2) {
                // Three-byte UTF-8: E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
                character = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(at_[0]) & 0x3Fu) << 6)
                    | (static_cast<unsigned char>(at_[1]) & 0x3Fu);
                at_ += 2;
            }
            // The range test has to come first, since it keeps the index inside the table.
            if (character >= 0x80 && (character > 0xFFFF || codePage_[character] == 0))
                return false;
            *out.Room(1) = static_cast<char>(character < 0x80 ? character : codePage_[character]);
        }
        ++at_;
        return true;
    }

    const char* at_;
    const char* end_;
    const char* keyStart_ = nullptr;
    unsigned char codePage_[0x10000] = {};
};

} // namespace

std::int64_t FloorRead(const char* fileName, FloorMap& map)
{
    map.Bytes = ReadFile(fileName, map.Size);
    if (!map.Bytes || map.Size < 8)
        return -1;
    std::int64_t header = 0;
    std::memcpy(&header, map.Bytes, 8);
    const auto count = static_cast<std::int32_t>(static_cast<std::uint32_t>(header));
    // Bounds the count before it sizes the arrays: an 80-byte file has room for at most (80 - 8) /
    // 36 = 2 records.
    if (count < 0 || static_cast<std::size_t>(count) > (map.Size - 8) / RecordBytes)
        return -1;
    map.Capacity = static_cast<std::size_t>(count);
    map.Exits = reinterpret_cast<std::int64_t*>(runtime::AllocateBlock(map.Capacity * 32, true));
    map.Descriptions = reinterpret_cast<std::size_t*>(runtime::AllocateBlock(map.Capacity * sizeof(std::size_t), true));
    map.Lengths = reinterpret_cast<std::uint32_t*>(runtime::AllocateBlock(map.Capacity * 4, true));
    std::size_t at = 8;
    for (std::int64_t k = 0; k < count; ++k) {
        std::int32_t length = 0;
        if (map.Size - at < 4)
            return -1;
        std::memcpy(&length, map.Bytes + at, 4);
        // The check above guarantees at + 4 <= Size, so this subtraction cannot wrap. With Size
        // 48, at 8 and length 4, the 36 bytes left are exactly the text and its exits.
        if (length < 0 || map.Size - at - 4 < static_cast<std::size_t>(length) + 32)
            return -1;
        map.Descriptions[k] = at + 4;
        map.Lengths[k] = static_cast<std::uint32_t>(length);
        std::memcpy(map.Exits + 4 * k, map.Bytes + at + 4 + length, 32);
        at += RecordBytes + static_cast<std::size_t>(length);
        // Updated per record, so after a -1 it still tells how many entries are filled.
        map.Rooms = k + 1;
    }
    return map.Rooms;
}

void FloorFree(FloorMap& map)
{
    if (map.Bytes)
        runtime::FreeBlock(map.Bytes, map.Size + 1);
    // The three arrays are allocated together, so Exits answers for all of them.
    if (map.Exits) {
        runtime::FreeBlock(reinterpret_cast<char*>(map.Exits), map.Capacity * 32);
        runtime::FreeBlock(reinterpret_cast<char*>(map.Descriptions), map.Capacity * sizeof(std::size_t));
        runtime::FreeBlock(reinterpret_cast<char*>(map.Lengths), map.Capacity * 4);
    }
    // Clearing the pointers makes a second call do nothing.
    map = {};
}

bool FloorBuild(const char* jsonFile, const char* mapFile)
{
    std::size_t size = 0;
    char* json = ReadFile(jsonFile, size);
    if (!json)
        return false;
    // The map of the JSON that dump writes is smaller than the JSON.
    Output out(size + 8);
    // Holds the place of the room count, which is known only after parsing.
    out.Room(8);
    std::int64_t rooms = 0;
    // On the heap because the parser carries a 64 KiB table.
    auto* parser = new JsonFloor(json, size);
    const bool parsed = parser->Map(out, rooms);
    delete parser;
    runtime::FreeBlock(json, size + 1);
    std::memcpy(out.Bytes, &rooms, 8);
    // A failed parse never reaches the disk, so an existing mapFile is left as it was.
    return parsed && WriteFileSynced(mapFile, out.Bytes, out.Size);
}

} // namespace bench
