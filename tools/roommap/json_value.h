#pragma once
// A JSON document as read, with the place of every value in the text, so that
// errors found after parsing can still point at the line and column. Numbers
// keep their own text: room numbers are 64-bit and must not pass through a double.

#include "runtime/errors.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace roommap {

struct TextPosition {
    std::size_t Line = 1;   // counted from 1
    std::size_t Column = 1; // in characters, counted from 1
};

// A fault at a place in the JSON text; what() is "line L, column C: <reason>".
class JsonError : public runtime::Error {
public:
    JsonError(TextPosition position, const std::string& reason);
    TextPosition Position() const { return position_; }
    const std::string& Reason() const { return reason_; }

private:
    TextPosition position_;
    std::string reason_;
};

struct JsonMember;

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    Kind Type = Kind::Null;
    TextPosition Position;
    std::string Text;               // a string's UTF-8 content, a number's token, "true" or "false"
    std::vector<JsonValue> Items;   // an array's elements
    std::vector<JsonMember> Members; // an object's members, in the order written
};

struct JsonMember {
    std::string Key;
    TextPosition KeyPosition;
    JsonValue Value;
};

// Parses one JSON document (RFC 8259; a leading UTF-8 byte-order mark is allowed).
// Throws JsonError for text that is not JSON, for invalid UTF-8, for duplicate
// keys in one object and for nesting deeper than a map ever needs.
JsonValue ParseJson(std::string_view text);

// "a string", "an integer" ... for messages about a value of the wrong kind.
std::string KindName(const JsonValue& value);

} // namespace roommap
