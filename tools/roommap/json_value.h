#pragma once
// A JSON document as read, with the place of every value in the text, so that
// errors found after parsing can still point at the line and column. Numbers
// keep their own text: room numbers are 64-bit and must not pass through a double.

#include "runtime/errors.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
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

// Reads one JSON document (RFC 8259; a leading UTF-8 byte-order mark is allowed)
// value by value, so that a reader of a large document keeps only what it needs.
// Every call throws JsonError for text that is not JSON, for invalid UTF-8, for
// duplicate keys in one object and for nesting deeper than a map ever needs.
class JsonReader {
public:
    explicit JsonReader(std::string_view text);

    // The kind of the next value; throws when the document ends where one should be.
    JsonValue::Kind Peek();
    // Where the next value starts, as an offset into the text, and the line and
    // column of an offset: counted only when asked, for a message, so that a
    // reader that finds no fault never counts them.
    std::size_t Offset();
    TextPosition PlaceOf(std::size_t offset) const;

    // The next value whole, as a tree.
    JsonValue Value();
    // The next value checked and passed over, keeping nothing.
    void Skip();
    // The next value, a number: its token, where the text holds it. Text that is
    // no value fails as Value() fails there.
    std::string_view NumberToken();

    // The next value, a string: a bound of its content's length in bytes (the
    // bytes of its literal), found without decoding it.
    std::size_t StringBound();
    // The next value, a string, decoded and handed to take in pieces of whole
    // UTF-8 characters, so that the reader holds no copy of it. What take
    // throws goes to the caller.
    template <typename Take>
    void StringPieces(Take&& take);

    // Steps into the object or array that is the next value.
    void EnterObject();
    void EnterArray();
    // The next member's key of the object entered last and where it starts, the
    // reader then standing at its value; false at the object's end, which is then left.
    bool NextMember(std::string& key, std::size_t& keyOffset);
    // Whether the array entered last has another element, the reader then
    // standing at it; false at the array's end, which is then left.
    bool NextItem();

    // Only blanks may follow the document.
    void End();

private:
    // An open object or array; kept for the next one as deep, so that the keys'
    // storage is made once for all the rooms.
    struct Container {
        bool First = true;
        std::vector<std::string> Keys; // an object's keys so far
        // The same keys, once there are more than a map's object has, so that a
        // huge object is checked in linear time.
        std::unordered_set<std::string> ManyKeys;

        // False when the object has the key already.
        bool AddKey(const std::string& key);
    };

    [[noreturn]] void Fail(const std::string& reason) const;
    TextPosition Place() const { return PlaceOf(position_); }
    bool AtEnd() const { return position_ >= text_.size(); }
    char Current() const { return text_[position_]; }
    void SkipBlanks();
    void Expect(char wanted, const char* what);
    void Enter();
    bool Word(std::string_view word);
    JsonValue Scalar();
    std::string_view Number();
    void SkipDigits();
    std::string String();
    void Escape(std::string& content);
    char32_t HexQuad();
    // Past one character of a string that is no quote, backslash or control
    // character; throws for bytes that are not UTF-8.
    void PassCharacter();

    std::string_view text_;
    std::size_t start_ = 0; // past a byte-order mark
    std::size_t position_ = 0;
    std::vector<Container> open_; // open_[0, depth_) are open
    std::size_t depth_ = 0;
    // Lines and columns are counted forward from the last place asked for, so a
    // tree of a long document costs one pass however many values it holds.
    mutable std::size_t counted_ = 0;
    mutable TextPosition place_;
};

template <typename Take>
void JsonReader::StringPieces(Take&& take)
{
    if (Peek() != JsonValue::Kind::String)
        Fail("expected a string");
    ++position_; // the opening quote
    std::size_t run = position_; // where the characters not yet handed over start
    std::string escaped;
    for (;;) {
        // Plain ASCII, the most of any map, passes a byte at a time.
        while (!AtEnd()) {
            const auto byte = static_cast<unsigned char>(Current());
            if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\')
                break;
            ++position_;
        }
        if (AtEnd())
            Fail("the document ends inside a string");
        const char byte = Current();
        if (byte == '"' || byte == '\\') {
            if (position_ > run)
                take(text_.substr(run, position_ - run));
            if (byte == '"') {
                ++position_;
                return;
            }
            escaped.clear();
            Escape(escaped);
            take(std::string_view(escaped));
            run = position_;
            continue;
        }
        PassCharacter();
    }
}

// Parses one whole JSON document into a tree, with JsonReader's checks.
JsonValue ParseJson(std::string_view text);

// "a string", "an integer" ... for messages about a value of the wrong kind.
std::string KindName(const JsonValue& value);

} // namespace roommap
