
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
    if (text_.substr(0, 3) == "\xEF\xBB\xBF")
        position_ = counted_ = 3;
}

void JsonReader::Fail(const std::string& reason) const
{
    throw JsonError(Place(), reason);
}

TextPosition JsonReader::Place() const
{
    for (; counted_ < position_ && counted_ < text_.size(); ++counted_) {
        const auto byte = static_cast<unsigned char>(text_[counted_]);
        if (byte == '\n') {
            ++place_.Line;
            place_.Column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++place_.Column;
        }
    }
    return place_;
}

TextPosition JsonReader::Here()
{
    SkipBlanks();
    return Place();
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
        while (NextMember(member.Key, member.KeyPosition)) {
            member.Value = Value();
            value.Members.push_back(std::move(member));
        }
    } else {
        EnterArray();
        while (NextItem())
            value.Items.push_back(Value());
    }
    return value;
}

void JsonReader::Skip()
{
    const JsonValue::Kind kind = Peek();
    if (kind == JsonValue::Kind::Object) {
        EnterObject();
        std::string key;
        TextPosition place;
        while (NextMember(key, place))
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
    if (open_.size() >= MaxNesting)
        Fail("values are nested too deeply");
    ++position_;
    open_.emplace_back();
}

void JsonReader::EnterObject()
{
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

bool JsonReader::NextMember(std::string& key, TextPosition& keyPosition)
{
    Container& object = open_.back();
    SkipBlanks();
    if (object.First && !AtEnd() && Current() == '}') {
        ++position_;
        open_.pop_back();
        return false;
    }
    if (!object.First) {
        if (AtEnd() || Current() != ',') {
            Expect('}', "',' or '}' after a member of an object");
            open_.pop_back();
            return false;
        }
        ++position_;
        SkipBlanks();
    }
    object.First = false;
    if (AtEnd() || Current() != '"')
        Fail("expected a key in double quotes");
    keyPosition = Place();
    key = String();
    if (!object.Keys.insert(key).second)
        throw JsonError(keyPosition, "the key \"" + runtime::Excerpt(key) + "\" appears twice in one object");
    Expect(':', "':' after the key");
    return true;
}

bool JsonReader::NextItem()
{
    Container& array = open_.back();
    SkipBlanks();
    if (array.First && !AtEnd() && Current() == ']') {
        ++position_;
        open_.pop_back();
        return false;
    }
    if (!array.First) {
        if (AtEnd() || Current() != ',') {
            Expect(']', "',' or ']' after an element of an array");
            open_.pop_back();
            return false;
        }
        ++position_;
    }
    array.First = false;
    return true;
}

void JsonReader::End()
{
    SkipBlanks();
    if (!AtEnd())
        Fail("unexpected text after the end of the document");
}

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
        value.Text = Number();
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
    if (text_.substr(position_, word.size()) != word)
        return false;
    position_ += word.size();
    return true;
}

std::string JsonReader::Number()
{
    const std::size_t start = position_;
    if (Current() == '-')
        ++position_;
    if (AtEnd() || !IsDigit(Current()))
        Fail("expected a digit");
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
    return std::string(text_.substr(start, position_ - start));
}

void JsonReader::SkipDigits()
{
    while (!AtEnd() && IsDigit(Current()))
        ++position_;
}

std::size_t JsonReader::StringBound()
{
    if (Peek() != JsonValue::Kind::String)
        Fail("expected a string");
    // An escape never decodes into more bytes than it takes in the text.
    for (std::size_t end = position_ + 1; end < text_.size(); end += 2) {
        end = text_.find_first_of("\"\\", end);
        if (end == std::string_view::npos)
            break;
        if (text_[end] == '"')
            return end - position_ - 1;
    }
    return text_.size() - position_ - 1;
}

void JsonReader::StringPieces(const std::function<void(std::string_view)>& take)
{
    if (Peek() != JsonValue::Kind::String)
        Fail("expected a string");
    ++position_; // the opening quote
    std::size_t run = position_; // where the characters not yet handed over start
    std::string escaped;
    for (;;) {
        if (AtEnd())
            Fail("the document ends inside a string");
        const auto byte = static_cast<unsigned char>(Current());
        if (byte == '"' || byte == '\\') {
            if (position_ > run)
                take(text_.substr(run, position_ - run));
            if (byte == '"') {
                ++position_;
                return;
            }
            escaped.clear();
            Escape(escaped);
            take(escaped);
            run = position_;
            continue;
        }
        if (byte < 0x20)
            Fail("a control character in a string must be written as an escape (\\n, \\r, \\t, \\u00XX)");
        if (!runtime::DecodeUtf8(text_, position_))
            Fail("the text is not valid UTF-8");
    }
}

std::string JsonReader::String()
{
    std::string content;
    StringPieces([&](std::string_view piece) { content.append(piece); });
    return content;
}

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
    reader.End();
    return document;
}

std::string KindName(const JsonValue& value)
{
    switch (value.Type) {
    case JsonValue::Kind::Null: return "null";
    case JsonValue::Kind::Boolean: return value.Text;
    case JsonValue::Kind::Number: return "the number " + runtime::Excerpt(value.Text);
    case JsonValue::Kind::String: return "a string";
    case JsonValue::Kind::Array: return "an array";
    case JsonValue::Kind::Object: return "an object";
    }
    return "a value";
}

} // namespace roommap
