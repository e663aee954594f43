/*
 * Converts between a room list and its JSON text. Writing follows the list's nodes and streams
 * each room. Reading drives one JsonReader forward through the text: MapFromJson takes the outer
 * members, ReadRooms adds a room per array element, and FillRoom fills it through ExitValue and
 * ReadDescription. Faults are thrown as JsonError from offsets noted before a value is read, which
 * become a line and column only then.
 */
#include "tools/roommap/map_json.h"

#include "rooms/room.h"
#include "rooms/room_editing.h"
#include "rooms/room_file.h"
#include "runtime/ansi.h"
#include "runtime/excerpt.h"
#include "runtime/json_string.h"
#include "runtime/utf8.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace roommap {

namespace {

// Every direction is written, a zero exit too, so each room has the same five keys.
void WriteRoomJson(std::ostream& out, const rooms::Tsoba& room)
{
    out << "{\"description\": ";
    runtime::WriteJsonString(out, room.Description);
    for (rooms::Direction direction : rooms::Directions)
        out << ", \"" << rooms::DirectionName(direction) << "\": " << rooms::Exit(room, direction);
    out << '}';
}

// What a message is about ("rooms", "room 3", "room 3 north"), put into words
// only for a message.
struct Subject {
    std::int64_t Room = 0; // 0 for what is no room
    std::string_view Field = {};

    std::string Text() const
    {
        if (Room == 0)
            return std::string(Field);
        std::string text = "room " + std::to_string(Room);
        if (!Field.empty())
            text.append(" ").append(Field);
        return text;
    }
};

// Callers pass reader.Value(), which is read before this runs: text that is no valid JSON value
// fails with the reader's own error, not as a wrong kind.
[[noreturn]] void WrongKind(const JsonValue& value, const Subject& subject, const std::string& wanted)
{
    throw JsonError(value.Position, subject.Text() + ": expected " + wanted + ", found " + KindName(value));
}

std::int64_t ExitValue(JsonReader& reader, const Subject& subject)
{
    if (reader.Peek() != JsonValue::Kind::Number)
        WrongKind(reader.Value(), subject, "an integer room number");
    // Taken before the token is read, since that moves the reader past the number.
    const std::size_t offset = reader.Offset();
    const std::string_view token = reader.NumberToken();
    const auto fault = [&](const char* what) {
        return JsonError(reader.PlaceOf(offset), subject.Text() + ": exit " + runtime::Excerpt(token) + what);
    };
    // 1.0 and 1e3 are refused too, whole though they are. Without this test from_chars would stop
    // at the point or the e, and the message would blame the range.
    if (token.find_first_of(".eE") != std::string_view::npos)
        throw fault(" is not an integer");
    std::int64_t exit = 0;
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, exit);
    // The reader has already checked the token as a JSON number, and fractions and exponents are
    // gone, so what fails here is size: 9223372036854775807 passes, 9223372036854775808 does not.
    if (error != std::errc() || stop != end)
        throw fault(" is outside the signed 64-bit range");
    return exit;
}

// The description, turned into the code page as it is read, straight into the
// room's own bytes: the JSON text and the room are all that ever hold it.
void ReadDescription(JsonReader& reader, const Subject& subject, rooms::Tsoba& room)
{
    if (reader.Peek() != JsonValue::Kind::String)
        WrongKind(reader.Value(), subject, "a string");
    const std::size_t offset = reader.Offset();
    // The literal's length is enough room, because conversion never lengthens the text: ASCII is
    // copied byte for byte, and a longer UTF-8 sequence becomes a single byte.
    char* ansi = room.Description.Overwrite(reader.StringBound());
    std::size_t size = 0;
    reader.StringPieces([&](std::string_view piece) {
        for (std::size_t at = 0; at < piece.size();) {
            // ASCII is the same bytes in the code page.
            std::size_t ascii = at;
            while (ascii < piece.size() && static_cast<unsigned char>(piece[ascii]) < 0x80)
                ++ascii;
            std::memcpy(ansi + size, piece.data() + at, ascii - at);
            size += ascii - at;
            at = ascii;
            if (at == piece.size())
                break;
            // DecodeUtf8 moves at past the character; start keeps its beginning so that the
            // message can quote it.
            const std::size_t start = at;
            const char32_t character = *runtime::DecodeUtf8(piece, at); // the reader checked the UTF-8
            const auto byte = runtime::UnicodeToAnsi(character);
            if (!byte) {
                // Large enough for the longest code point, "U+10FFFF", and its ending zero.
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
                throw JsonError(reader.PlaceOf(offset), subject.Text() + ": the character " + code + " \""
                        + std::string(piece.substr(start, at - start)) + "\" has no place in the code page Windows-1250");
            }
            ansi[size++] = static_cast<char>(*byte);
        }
    });
    // Cuts the bytes reserved down to those written: "dvůr" takes five bytes in UTF-8 but four
    // here. The limit is tested on this final size, as the bound also counts escapes and longer
    // sequences.
    room.Description.Shorten(size);
    if (size > rooms::MaxDescriptionLength)
        throw JsonError(reader.PlaceOf(offset), subject.Text() + ": longer than a map file can hold");
}

// Members may come in any order, and one that is absent leaves what the new room already held. The
// key string belongs to the caller and is overwritten by each member.
void FillRoom(JsonReader& reader, std::int64_t number, rooms::Tsoba& room, std::string& key)
{
    if (reader.Peek() != JsonValue::Kind::Object)
        WrongKind(reader.Value(), {number}, "an object");
    reader.EnterObject();
    std::size_t keyOffset = 0;
    while (reader.NextMember(key, keyOffset)) {
        if (key == "description") {
            ReadDescription(reader, {number, "description"}, room);
            continue;
        }
        bool known = false;
        for (rooms::Direction direction : rooms::Directions) {
            if (key == rooms::DirectionName(direction)) {
                // Exit gives access to the room's own field, so the assignment stores the number
                // in the room.
                rooms::Exit(room, direction) = ExitValue(reader, {number, rooms::DirectionName(direction)});
                known = true;
            }
        }
        if (!known)
            throw JsonError(reader.PlaceOf(keyOffset), Subject{number}.Text() + ": unknown key \"" + runtime::Excerpt(key)
                    + "\" (a room has \"description\", \"north\", \"west\", \"south\" and \"east\")");
    }
}

// Each room is made as its element is read, so that no tree of the document
// is ever held: the text and the rooms are all the memory a build takes.
void ReadRooms(JsonReader& reader, rooms::RoomList& list)
{
    if (reader.Peek() != JsonValue::Kind::Array)
        WrongKind(reader.Value(), {0, "rooms"}, "an array");
    reader.EnterArray();
    std::string key; // one for every room's keys
    while (reader.NextItem()) {
        // The room is added before it is read, so RoomCount is already its number for messages and
        // LastRoom the node to fill. A fault leaves it half filled, but the list is local to
        // MapFromJson and goes with the exception.
        rooms::AddRoom(list);
        FillRoom(reader, list.RoomCount, list.LastRoom->Room, key);
    }
}

} // namespace

void WriteMapJson(std::ostream& out, const rooms::RoomList& list, std::int64_t header)
{
    out << "{\n  \"header\": " << header << ",\n  \"rooms\": [";
    // The first room gets only a line break, later ones a comma as well, so no comma trails the
    // last.
    const char* separator = "\n    ";
    for (const rooms::TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get()) {
        out << separator;
        WriteRoomJson(out, node->Room);
        separator = ",\n    ";
    }
    // An empty list closes the bracket at once, giving "rooms": [].
    out << (list.FirstRoom ? "\n  ]\n}\n" : "]\n}\n");
}

std::string MapToJson(const rooms::RoomList& list, std::int64_t header)
{
    std::ostringstream out;
    WriteMapJson(out, list, header);
    return std::move(out).str();
}

rooms::RoomList MapFromJson(std::string_view text)
{
    JsonReader reader(text);
    // Kept for the message about missing rooms, which is known only once the reader has passed the
    // whole document.
    const std::size_t start = reader.Offset();
    if (reader.Peek() != JsonValue::Kind::Object)
        WrongKind(reader.Value(), {0, "the map"}, "an object with \"rooms\"");
    reader.EnterObject();
    rooms::RoomList list;
    bool roomsRead = false;
    std::string key;
    std::size_t keyOffset = 0;
    while (reader.NextMember(key, keyOffset)) {
        if (key == "rooms") {
            ReadRooms(reader, list);
            roomsRead = true;
        } else if (key == "header") {
            // The value may be of any kind, but must still be valid JSON.
            reader.Skip();
        } else {
            throw JsonError(reader.PlaceOf(keyOffset), "unknown key \"" + runtime::Excerpt(key) + "\" (a map has \"header\" and \"rooms\")");
        }
    }
    // Stray text after the map is reported before missing rooms are.
    reader.End();
    if (!roomsRead)
        throw JsonError(reader.PlaceOf(start), "the map has no \"rooms\"");
    // The list is handed back with no room current, whatever adding the rooms left there.
    list.CurrentRoom = nullptr;
    return list;
}

} // namespace roommap
