
/*
 * Reads JSON by moving one position forward through the text as the caller asks for values,
 * members and items. A container is entered first, then NextMember or NextItem is called until it
 * returns false, with the value read or skipped after each true. A stack of open containers
 * remembers whether a comma is due and which keys were seen. Value, Skip and ParseJson are built
 * on these same calls. Whatever breaks the syntax throws a JsonError with its line and column.
 */
#include "tools/roommap/json_value.h"

#include "runtime/excerpt.h"
#include "runtime/utf8.h"

namespace roommap {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

JsonError::JsonError(TextPosition position, const std::string& reason)
    : runtime::Error("line " + std::to_string(position.Line) + ", column " + std::to_string(position.Column) + ": " + reason)
    , position_(position)
    , reason_(reason)
{
}

JsonReader::JsonReader(std::string_view text) : text_(text)
{
    // A UTF-8 byte order mark is passed over. start_ moves too, so that the mark never counts as a
    // column, even when counting starts again.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF")
        start_ = position_ = counted_ = 3;
}

void JsonReader::Fail(const std::string& reason) const
{
    throw JsonError(Place(), reason);
}

TextPosition JsonReader::PlaceOf(std::size_t offset) const
{
    // Counting goes on from the last offset asked for, so places asked for in rising order cost
    // one pass over the text. An earlier offset starts again from the beginning.
    if (offset < counted_) {
        counted_ = start_;
        place_ = {};
    }
    for (; counted_ < offset && counted_ < text_.size(); ++counted_) {
        const auto byte = static_cast<unsigned char>(text_[counted_]);
        if (byte == '\n') {
            ++place_.Line;
            place_.Column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            // Bytes of the form 10xxxxxx continue a character and are not counted, so a two-byte
            // "é" is one column.
            ++place_.Column;
        }
    }
    return place_;
}

std::size_t JsonReader::Offset()
{
    // Without this the offset would be that of the blanks before the next token.
    SkipBlanks();
    return position_;
}

void JsonReader::SkipBlanks()
{
    while (!AtEnd() && (Current() == ' ' || Current() == '\t' || Current() == '\n' || Current() == '\r'))
        ++position_;
}

void JsonReader::Expect(char wanted, const char* what)
{
    SkipBlanks();
    if (AtEnd() || Current() != wanted)
        Fail(std::string("expected ") + what);
    ++position_;
}

// Judges by the first character alone and does not consume it.
JsonValue::Kind JsonReader::Peek()
{
    SkipBlanks();
    if (AtEnd())
        Fail("the document ends where a value should be");
    switch (Current()) {
    case '{': return JsonValue::Kind::Object;
    case '[': return JsonValue::Kind::Array;
    case '"': return JsonValue::Kind::String;
    case 't':
    case 'f': return JsonValue::Kind::Boolean;
    case 'n': return JsonValue::Kind::Null;
    // Also the answer for characters that start no value at all; Scalar and NumberToken refuse
    // those.
    default: return JsonValue::Kind::Number;
    }
}

JsonValue JsonReader::Value()
{
    const JsonValue::Kind kind = Peek();
    if (kind != JsonValue::Kind::Object && kind != JsonValue::Kind::Array)
        return Scalar();
    JsonValue value;
    value.Type = kind;
    value.Position = Place();
    if (kind == JsonValue::Kind::Object) {
        EnterObject();
        JsonMember member;
        std::size_t keyOffset = 0;
        while (NextMember(member.Key, keyOffset)) {
            member.KeyPosition = PlaceOf(keyOffset);
            member.Value = Value();
            // The moved-from member is used again: NextMember clears the key and the value is
            // assigned anew.
            value.Members.push_back(std::move(member));
        }
    } else {
        EnterArray();
        while (NextItem())
            value.Items.push_back(Value());
    }
    return value;
}

// Checks all that Value does, repeated keys and nesting included, but keeps no tree.
void JsonReader::Skip()
{
    const JsonValue::Kind kind = Peek();
    if (kind == JsonValue::Kind::Object) {
        EnterObject();
        std::string key;
        std::size_t keyOffset = 0;
        while (NextMember(key, keyOffset))
            Skip();
    } else if (kind == JsonValue::Kind::Array) {
        EnterArray();
        while (NextItem())
            Skip();
    } else {
        Scalar();
    }
}

void JsonReader::Enter()
{
    // Far deeper than a map's two levels, and shallow enough for a reader's stack.
    constexpr std::size_t MaxNesting = 64;
    // 64 containers may be open at once and the 65th fails, which also bounds the recursion of
    // Value and Skip.
    if (depth_ >= MaxNesting)
        Fail("values are nested too deeply");
    ++position_;
    // An entry stays in open_ after its container closes and serves the next one at that depth, so
    // its state has to be reset here.
    if (depth_ == open_.size())
        open_.emplace_back();
    Container& entered = open_[depth_++];
    entered.First = true;
    entered.Keys.clear();
    entered.ManyKeys.clear();
}

// Returns false for a key already seen. Up to eight keys are compared one by one; the ninth copies
// them all into the set, and from then on only the set is asked.
bool JsonReader::Container::AddKey(const std::string& key)
{
    // A room's object has five keys at most.
    constexpr std::size_t FewKeys = 8;
    if (!ManyKeys.empty())
        return ManyKeys.insert(key).second;
    for (const std::string& known : Keys)
        if (known == key)
            return false;
    if (Keys.size() < FewKeys) {
        Keys.push_back(key);
        return true;
    }
    ManyKeys.insert(Keys.begin(), Keys.end());
    return ManyKeys.insert(key).second;
}

void JsonReader::EnterObject()
{
    // Peek has also skipped the blanks, so Enter steps over the brace itself.
    if (Peek() != JsonValue::Kind::Object)
        Fail("expected an object");
    Enter();
}

void JsonReader::EnterArray()
{
    if (Peek() != JsonValue::Kind::Array)
        Fail("expected an array");
    Enter();
}

// On true the position is just after the colon, and the caller must read or skip the value before
// calling again. On false the closing brace is passed and the container is closed.
bool JsonReader::NextMember(std::string& key, std::size_t& keyOffset)
{
    Container& object = open_[depth_ - 1];
    SkipBlanks();
    // An end is accepted here only before the first member. After a comma a key must follow, so
    // {"a": 1,} fails.
    if (object.First && !AtEnd() && Current() == '}') {
        ++position_;
        --depth_;
        return false;
    }
    if (!object.First) {
        if (AtEnd() || Current() != ',') {
            Expect('}', "',' or '}' after a member of an object");
            --depth_;
            return false;
        }
        ++position_;
        SkipBlanks();
    }
    object.First = false;
    if (AtEnd() || Current() != '"')
        Fail("expected a key in double quotes");
    keyOffset = position_;
    key.clear();
    StringPieces([&](std::string_view piece) { key.append(piece); });
    // The position is already past the key, so the error is placed at its opening quote instead.
    if (!object.AddKey(key))
        throw JsonError(PlaceOf(keyOffset), "the key \"" + runtime::Excerpt(key) + "\" appears twice in one object");
    Expect(':', "':' after the key");
    return true;
}

bool JsonReader::NextItem()
{
    Container& array = open_[depth_ - 1];
    SkipBlanks();
    if (array.First && !AtEnd() && Current() == ']') {
        ++position_;
        --depth_;
        return false;
    }
    if (!array.First) {
        if (AtEnd() || Current() != ',') {
            Expect(']', "',' or ']' after an element of an array");
            --depth_;
            return false;
        }
        ++position_;
    }
    array.First = false;
    // What follows the comma is not looked at here: in [1,] the caller's next read meets the
    // bracket and fails.
    return true;
}

void JsonReader::End()
{
    SkipBlanks();
    if (!AtEnd())
        Fail("unexpected text after the end of the document");
}

// Needs a character at the position, which the callers' Peek has made sure of. For null neither
// Type nor Text is set, so a fresh JsonValue has to stand for null.
JsonValue JsonReader::Scalar()
{
    JsonValue value;
    value.Position = Place();
    const char c = Current();
    if (c == '"') {
        value.Type = JsonValue::Kind::String;
        value.Text = String();
    } else if (c == '-' || IsDigit(c)) {
        value.Type = JsonValue::Kind::Number;
        value.Text = std::string(Number());
    } else if (Word("true") || Word("false")) {
        value.Type = JsonValue::Kind::Boolean;
        value.Text = c == 't' ? "true" : "false";
    } else if (!Word("null")) {
        Fail("expected a value (an object, array, string, number, true, false or null)");
    }
    return value;
}

bool JsonReader::Word(std::string_view word)
{
    // What comes after the word is not checked: "truex" reads as true, and the x fails at the next
    // step.
    if (text_.substr(position_, word.size()) != word)
        return false;
    position_ += word.size();
    return true;
}

std::string_view JsonReader::NumberToken()
{
    if (Peek() != JsonValue::Kind::Number)
        Fail("expected a number");
    if (Current() != '-' && !IsDigit(Current()))
        Scalar(); // no value at all: fails as reading any value there does
    return Number();
}

// Returns the token as written, a view into the text, without converting it; -12.5e+3 comes back
// whole with no digit lost.
std::string_view JsonReader::Number()
{
    const std::size_t start = position_;
    if (Current() == '-')
        ++position_;
    if (AtEnd() || !IsDigit(Current()))
        Fail("expected a digit");
    // A leading zero stands alone: 012 reads as 0, and the 12 left over fails at the next step.
    if (Current() == '0')
        ++position_;
    else
        SkipDigits();
    if (!AtEnd() && Current() == '.') {
        ++position_;
        if (AtEnd() || !IsDigit(Current()))
            Fail("expected a digit after the decimal point");
        SkipDigits();
    }
    if (!AtEnd() && (Current() == 'e' || Current() == 'E')) {
        ++position_;
        if (!AtEnd() && (Current() == '+' || Current() == '-'))
            ++position_;
        if (AtEnd() || !IsDigit(Current()))
            Fail("expected a digit in the exponent");
        SkipDigits();
    }
    return text_.substr(start, position_ - start);
}

void JsonReader::SkipDigits()
{
    while (!AtEnd() && IsDigit(Current()))
        ++position_;
}

// Leaves the string unread and unchecked. For "a\"b" the first quote after the a follows one
// backslash and is passed over; the next one ends the string, giving 4 bytes where the decoded
// text has 3.
std::size_t JsonReader::StringBound()
{
    if (Peek() != JsonValue::Kind::String)
        Fail("expected a string");
    // An escape never decodes into more bytes than it takes in the text. The
    // closing quote is the first one after an even run of backslashes.
    const std::size_t content = position_ + 1;
    for (std::size_t end = content; end < text_.size(); ++end) {
        end = text_.find('"', end);
        if (end == std::string_view::npos)
            break;
        std::size_t backslashes = 0;
        while (end - backslashes > content && text_[end - backslashes - 1] == '\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return end - content;
    }
    // No closing quote: the rest of the text is still an upper bound, and reading the string
    // reports the error.
    return text_.size() - content;
}

void JsonReader::PassCharacter()
{
    if (static_cast<unsigned char>(Current()) < 0x20)
        Fail("a control character in a string must be written as an escape (\\n, \\r, \\t, \\u00XX)");
    if (!runtime::DecodeUtf8(text_, position_))
        Fail("the text is not valid UTF-8");
}

std::string JsonReader::String()
{
    std::string content;
    StringPieces([&](std::string_view piece) { content.append(piece); });
    return content;
}

// Starts on the backslash and ends just past the whole escape, both halves of a surrogate pair
// included.
void JsonReader::Escape(std::string& content)
{
    ++position_;
    if (AtEnd())
        Fail("the document ends inside an escape");
    const char c = Current();
    if (std::string_view("\"\\/bfnrtu").find(c) == std::string_view::npos)
        Fail(std::string("unknown escape \\") + c);
    ++position_;
    switch (c) {
    case '"': content += '"'; return;
    case '\\': content += '\\'; return;
    case '/': content += '/'; return;
    case 'b': content += '\b'; return;
    case 'f': content += '\f'; return;
    case 'n': content += '\n'; return;
    case 'r': content += '\r'; return;
    case 't': content += '\t'; return;
    default: break; // 'u'
    }
    char32_t character = HexQuad();
    if (character >= 0xDC00 && character <= 0xDFFF)
        Fail("a low surrogate escape without the high one before it");
    if (character >= 0xD800 && character <= 0xDBFF) {
        if (!Word("\\u"))
            Fail("a high surrogate escape must be followed by a low one");
        const char32_t low = HexQuad();
        if (low < 0xDC00 || low > 0xDFFF)
            Fail("a high surrogate escape must be followed by a low one");
        character = 0x10000 + ((character - 0xD800) << 10) + (low - 0xDC00);
    }
    runtime::AppendUtf8(content, character);
}

char32_t JsonReader::HexQuad()
{
    char32_t value = 0;
    // The position moves with each digit, so an error points at the character that is wrong. 00e9
    // builds up 0, 0, 14 and then 14 * 16 + 9 = 233.
    for (int i = 0; i < 4; ++i, ++position_) {
        if (AtEnd())
            Fail("the document ends inside a \\u escape");
        const char c = Current();
        int digit = -1;
        if (IsDigit(c))
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            Fail("expected four hexadecimal digits after \\u");
        value = value * 16 + static_cast<char32_t>(digit);
    }
    return value;
}

JsonValue ParseJson(std::string_view text)
{
    JsonReader reader(text);
    JsonValue document = reader.Value();
    // Without this, text after the first value would go unnoticed. An empty document already fails
    // in Value.
    reader.End();
    return document;
}

std::string KindName(const JsonValue& value)
{
    switch (value.Type) {
    case JsonValue::Kind::Null: return "null";
    case JsonValue::Kind::Boolean: return value.Text;
    // A number's text can be as long as the document makes it, so messages get an excerpt.
    case JsonValue::Kind::Number: return "the number " + runtime::Excerpt(value.Text);
    case JsonValue::Kind::String: return "a string";
    case JsonValue::Kind::Array: return "an array";
    case JsonValue::Kind::Object: return "an object";
    }
    return "a value";
}

} // namespace roommap
