#include "tools/roommap/json_value.h"

#include "runtime/utf8.h"

#include <set>

namespace roommap {

namespace {

// Far deeper than a map's two levels, and shallow enough for the stack.
constexpr int MaxNesting = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text)
    {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF")
            position_ = counted_ = 3;
    }

    JsonValue Document()
    {
        SkipBlanks();
        JsonValue value = Value(0);
        SkipBlanks();
        if (position_ < text_.size())
            Fail("unexpected text after the end of the document");
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const { throw JsonError(Here(), reason); }

    // Lines and columns are counted forward from the last place asked for, so a
    // long document costs one pass however many values it holds.
    TextPosition Here() const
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

    bool AtEnd() const { return position_ >= text_.size(); }
    char Peek() const { return text_[position_]; }

    void SkipBlanks()
    {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++position_;
    }

    void Expect(char wanted, const char* what)
    {
        SkipBlanks();
        if (AtEnd() || Peek() != wanted)
            Fail(std::string("expected ") + what);
        ++position_;
    }

    JsonValue Value(int depth)
    {
        if (AtEnd())
            Fail("the document ends where a value should be");
        const char c = Peek();
        if (c == '{' || c == '[') {
            if (depth >= MaxNesting)
                Fail("values are nested too deeply");
            return c == '{' ? Object(depth + 1) : Array(depth + 1);
        }
        JsonValue value;
        value.Position = Here();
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

    bool Word(std::string_view word)
    {
        if (text_.substr(position_, word.size()) != word)
            return false;
        position_ += word.size();
        return true;
    }

    JsonValue Object(int depth)
    {
        JsonValue object;
        object.Type = JsonValue::Kind::Object;
        object.Position = Here();
        std::set<std::string> keys;
        ++position_;
        SkipBlanks();
        if (!AtEnd() && Peek() == '}') {
            ++position_;
            return object;
        }
        for (;;) {
            SkipBlanks();
            if (AtEnd() || Peek() != '"')
                Fail("expected a key in double quotes");
            JsonMember member;
            member.KeyPosition = Here();
            member.Key = String();
            if (!keys.insert(member.Key).second)
                throw JsonError(member.KeyPosition, "the key \"" + member.Key + "\" appears twice in one object");
            Expect(':', "':' after the key");
            SkipBlanks();
            member.Value = Value(depth);
            object.Members.push_back(std::move(member));
            SkipBlanks();
            if (!AtEnd() && Peek() == ',') {
                ++position_;
                continue;
            }
            Expect('}', "',' or '}' after a member of an object");
            return object;
        }
    }

    JsonValue Array(int depth)
    {
        JsonValue array;
        array.Type = JsonValue::Kind::Array;
        array.Position = Here();
        ++position_;
        SkipBlanks();
        if (!AtEnd() && Peek() == ']') {
            ++position_;
            return array;
        }
        for (;;) {
            SkipBlanks();
            array.Items.push_back(Value(depth));
            SkipBlanks();
            if (!AtEnd() && Peek() == ',') {
                ++position_;
                continue;
            }
            Expect(']', "',' or ']' after an element of an array");
            return array;
        }
    }

    std::string Number()
    {
        const std::size_t start = position_;
        if (Peek() == '-')
            ++position_;
        if (AtEnd() || !IsDigit(Peek()))
            Fail("expected a digit");
        if (Peek() == '0')
            ++position_;
        else
            SkipDigits();
        if (!AtEnd() && Peek() == '.') {
            ++position_;
            if (AtEnd() || !IsDigit(Peek()))
                Fail("expected a digit after the decimal point");
            SkipDigits();
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            ++position_;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-'))
                ++position_;
            if (AtEnd() || !IsDigit(Peek()))
                Fail("expected a digit in the exponent");
            SkipDigits();
        }
        return std::string(text_.substr(start, position_ - start));
    }

    void SkipDigits()
    {
        while (!AtEnd() && IsDigit(Peek()))
            ++position_;
    }

    std::string String()
    {
        ++position_; // the opening quote
        std::string content;
        for (;;) {
            if (AtEnd())
                Fail("the document ends inside a string");
            const auto byte = static_cast<unsigned char>(Peek());
            if (byte == '"') {
                ++position_;
                return content;
            }
            if (byte < 0x20)
                Fail("a control character in a string must be written as an escape (\\n, \\r, \\t, \\u00XX)");
            if (byte == '\\') {
                Escape(content);
                continue;
            }
            const std::size_t start = position_;
            if (!runtime::DecodeUtf8(text_, position_))
                Fail("the text is not valid UTF-8");
            content.append(text_.substr(start, position_ - start));
        }
    }

    void Escape(std::string& content)
    {
        ++position_;
        if (AtEnd())
            Fail("the document ends inside an escape");
        const char c = Peek();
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

    char32_t HexQuad()
    {
        char32_t value = 0;
        for (int i = 0; i < 4; ++i, ++position_) {
            if (AtEnd())
                Fail("the document ends inside a \\u escape");
            const char c = Peek();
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

    std::string_view text_;
    std::size_t position_ = 0;
    mutable std::size_t counted_ = 0;
    mutable TextPosition place_;
};

} // namespace

JsonError::JsonError(TextPosition position, const std::string& reason)
    : runtime::Error("line " + std::to_string(position.Line) + ", column " + std::to_string(position.Column) + ": " + reason)
    , position_(position)
    , reason_(reason)
{
}

JsonValue ParseJson(std::string_view text)
{
    return JsonParser(text).Document();
}

std::string KindName(const JsonValue& value)
{
    switch (value.Type) {
    case JsonValue::Kind::Null: return "null";
    case JsonValue::Kind::Boolean: return value.Text;
    case JsonValue::Kind::Number: return "the number " + value.Text;
    case JsonValue::Kind::String: return "a string";
    case JsonValue::Kind::Array: return "an array";
    case JsonValue::Kind::Object: return "an object";
    }
    return "a value";
}

} // namespace roommap
