#include "tools/roommap/map_json.h"

#include "rooms/room_editing.h"
#include "runtime/ansi.h"
#include "tools/roommap/directions.h"
#include "runtime/utf8.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <sstream>

namespace roommap {

namespace {

std::string UnicodeEscape(char32_t character)
{
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(character));
    return escape;
}

// A JSON string literal for a Windows-1250 byte string. Control characters
// (C0, DEL and C1) are escaped so that a dump shows every byte plainly.
std::string JsonString(std::string_view ansi)
{
    std::string literal = "\"";
    for (const char byte : ansi) {
        const char32_t character = runtime::AnsiToUnicode(static_cast<unsigned char>(byte));
        switch (character) {
        case '"': literal += "\\\""; break;
        case '\\': literal += "\\\\"; break;
        case '\n': literal += "\\n"; break;
        case '\r': literal += "\\r"; break;
        case '\t': literal += "\\t"; break;
        default:
            if (character < 0x20 || (character >= 0x7F && character <= 0x9F))
                literal += UnicodeEscape(character);
            else
                runtime::AppendUtf8(literal, character);
        }
    }
    return literal + "\"";
}

std::string RoomJson(const rooms::Tsoba& room)
{
    std::string json = "{\"description\": " + JsonString(room.Description);
    for (int direction : Directions)
        json += ", \"" + std::string(DirectionName(direction)) + "\": " + std::to_string(rooms::Exit(room, direction));
    return json + "}";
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
        throw JsonError(value.Position, subject + ": exit " + value.Text + " is not an integer");
    std::int64_t exit = 0;
    const char* end = value.Text.data() + value.Text.size();
    const auto [stop, fault] = std::from_chars(value.Text.data(), end, exit);
    if (fault != std::errc() || stop != end)
        throw JsonError(value.Position, subject + ": exit " + value.Text + " is outside the signed 64-bit range");
    return exit;
}

std::string DescriptionValue(const JsonValue& value, const std::string& subject)
{
    if (value.Type != JsonValue::Kind::String)
        WrongKind(value, subject, "a string");
    if (value.Text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw JsonError(value.Position, subject + ": longer than a map file can hold");
    std::string ansi;
    ansi.reserve(value.Text.size());
    std::size_t position = 0;
    while (position < value.Text.size()) {
        const std::size_t start = position;
        const char32_t character = *runtime::DecodeUtf8(value.Text, position); // the parser checked the UTF-8
        const auto byte = runtime::UnicodeToAnsi(character);
        if (!byte) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
            throw JsonError(value.Position, subject + ": the character " + code + " \""
                    + value.Text.substr(start, position - start) + "\" has no place in the code page Windows-1250");
        }
        ansi.push_back(static_cast<char>(*byte));
    }
    return ansi;
}

void FillRoom(const JsonValue& value, std::int64_t number, rooms::Tsoba& room)
{
    const std::string label = RoomLabel(number);
    if (value.Type != JsonValue::Kind::Object)
        WrongKind(value, label, "an object");
    for (const JsonMember& member : value.Members) {
        if (member.Key == "description") {
            room.Description = DescriptionValue(member.Value, label + " description");
            continue;
        }
        bool known = false;
        for (int direction : Directions) {
            if (member.Key == DirectionName(direction)) {
                rooms::Exit(room, direction) = ExitValue(member.Value, label + " " + member.Key);
                known = true;
            }
        }
        if (!known)
            throw JsonError(member.KeyPosition, label + ": unknown key \"" + member.Key
                    + "\" (a room has \"description\", \"north\", \"west\", \"south\" and \"east\")");
    }
}

} // namespace

void WriteMapJson(std::ostream& out, const rooms::RoomList& list, std::int64_t header)
{
    out << "{\n  \"header\": " << header << ",\n  \"rooms\": [";
    const char* separator = "\n    ";
    for (const rooms::TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get()) {
        out << separator << RoomJson(node->Room);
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
    const JsonValue document = ParseJson(text);
    if (document.Type != JsonValue::Kind::Object)
        WrongKind(document, "the map", "an object with \"rooms\"");
    const JsonValue* roomArray = nullptr;
    for (const JsonMember& member : document.Members) {
        if (member.Key == "rooms")
            roomArray = &member.Value;
        else if (member.Key != "header")
            throw JsonError(member.KeyPosition, "unknown key \"" + member.Key + "\" (a map has \"header\" and \"rooms\")");
    }
    if (!roomArray)
        throw JsonError(document.Position, "the map has no \"rooms\"");
    if (roomArray->Type != JsonValue::Kind::Array)
        WrongKind(*roomArray, "rooms", "an array");

    rooms::RoomList list;
    for (const JsonValue& item : roomArray->Items) {
        rooms::AddRoom(list);
        FillRoom(item, list.RoomCount, list.LastRoom->Room);
    }
    list.CurrentRoom = nullptr;
    return list;
}

} // namespace roommap
