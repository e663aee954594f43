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
#include <sstream>

namespace roommap {

namespace {

void WriteRoomJson(std::ostream& out, const rooms::Tsoba& room)
{
    out << "{\"description\": ";
    runtime::WriteJsonString(out, room.Description);
    for (rooms::Direction direction : rooms::Directions)
        out << ", \"" << rooms::DirectionName(direction) << "\": " << rooms::Exit(room, direction);
    out << '}';
}

std::string RoomLabel(std::int64_t room)
{
    return "room " + std::to_string(room);
}

[[noreturn]] void WrongKind(const JsonValue& value, const std::string& subject, const std::string& wanted)
{
    throw JsonError(value.Position, subject + ": expected " + wanted + ", found " + KindName(value));
}

std::int64_t ExitValue(const JsonValue& value, const std::string& subject)
{
    if (value.Type != JsonValue::Kind::Number)
        WrongKind(value, subject, "an integer room number");
    if (value.Text.find_first_of(".eE") != std::string::npos)
        throw JsonError(value.Position, subject + ": exit " + runtime::Excerpt(value.Text) + " is not an integer");
    std::int64_t exit = 0;
    const char* end = value.Text.data() + value.Text.size();
    const auto [stop, fault] = std::from_chars(value.Text.data(), end, exit);
    if (fault != std::errc() || stop != end)
        throw JsonError(value.Position, subject + ": exit " + runtime::Excerpt(value.Text) + " is outside the signed 64-bit range");
    return exit;
}

// The description, turned into the code page as it is read, straight into the
// room's own bytes: the JSON text and the room are all that ever hold it.
void ReadDescription(JsonReader& reader, const std::string& subject, rooms::Tsoba& room)
{
    if (reader.Peek() != JsonValue::Kind::String)
        WrongKind(reader.Value(), subject, "a string");
    const TextPosition position = reader.Here();
    char* ansi = room.Description.Overwrite(reader.StringBound());
    std::size_t size = 0;
    reader.StringPieces([&](std::string_view piece) {
        for (std::size_t at = 0; at < piece.size();) {
            const std::size_t start = at;
            const char32_t character = *runtime::DecodeUtf8(piece, at); // the reader checked the UTF-8
            const auto byte = runtime::UnicodeToAnsi(character);
            if (!byte) {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
                throw JsonError(position, subject + ": the character " + code + " \""
                        + std::string(piece.substr(start, at - start)) + "\" has no place in the code page Windows-1250");
            }
            ansi[size++] = static_cast<char>(*byte);
        }
    });
    room.Description.Shorten(size);
    if (size > rooms::MaxDescriptionLength)
        throw JsonError(position, subject + ": longer than a map file can hold");
}

void FillRoom(JsonReader& reader, std::int64_t number, rooms::Tsoba& room)
{
    const std::string label = RoomLabel(number);
    if (reader.Peek() != JsonValue::Kind::Object)
        WrongKind(reader.Value(), label, "an object");
    reader.EnterObject();
    std::string key;
    TextPosition keyPosition;
    while (reader.NextMember(key, keyPosition)) {
        if (key == "description") {
            ReadDescription(reader, label + " description", room);
            continue;
        }
        bool known = false;
        for (rooms::Direction direction : rooms::Directions) {
            if (key == rooms::DirectionName(direction)) {
                rooms::Exit(room, direction) = ExitValue(reader.Value(), label + " " + key);
                known = true;
            }
        }
        if (!known)
            throw JsonError(keyPosition, label + ": unknown key \"" + runtime::Excerpt(key)
                    + "\" (a room has \"description\", \"north\", \"west\", \"south\" and \"east\")");
    }
}

// Each room is made as its element is read, so that no tree of the document
// is ever held: the text and the rooms are all the memory a build takes.
void ReadRooms(JsonReader& reader, rooms::RoomList& list)
{
    if (reader.Peek() != JsonValue::Kind::Array)
        WrongKind(reader.Value(), "rooms", "an array");
    reader.EnterArray();
    while (reader.NextItem()) {
        rooms::AddRoom(list);
        FillRoom(reader, list.RoomCount, list.LastRoom->Room);
    }
}

} // namespace

void WriteMapJson(std::ostream& out, const rooms::RoomList& list, std::int64_t header)
{
    out << "{\n  \"header\": " << header << ",\n  \"rooms\": [";
    const char* separator = "\n    ";
    for (const rooms::TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get()) {
        out << separator;
        WriteRoomJson(out, node->Room);
        separator = ",\n    ";
    }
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
    const TextPosition start = reader.Here();
    if (reader.Peek() != JsonValue::Kind::Object)
        WrongKind(reader.Value(), "the map", "an object with \"rooms\"");
    reader.EnterObject();
    rooms::RoomList list;
    bool roomsRead = false;
    std::string key;
    TextPosition keyPosition;
    while (reader.NextMember(key, keyPosition)) {
        if (key == "rooms") {
            ReadRooms(reader, list);
            roomsRead = true;
        } else if (key == "header") {
            reader.Skip();
        } else {
            throw JsonError(keyPosition, "unknown key \"" + runtime::Excerpt(key) + "\" (a map has \"header\" and \"rooms\")");
        }
    }
    reader.End();
    if (!roomsRead)
        throw JsonError(start, "the map has no \"rooms\"");
    list.CurrentRoom = nullptr;
    return list;
}

} // namespace roommap
