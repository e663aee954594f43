/*
 * Converts between the game's bytes and the terminal's character set, with UTF-8 as the middle
 * form. Output passes through TranscriptText and then FromUtf8; typed text passes through ToUtf8
 * and then into the code page. For a UTF-8 terminal, or where iconv offers no conversion, the
 * outer step hands the text on unchanged.
 */
#include "game/tty/terminal_text.h"

#include "runtime/ansi.h"
#include "runtime/utf8.h"

#include <cerrno>

namespace game::tty {

namespace {

constexpr char Unshowable = '?';
const iconv_t NoConversion = reinterpret_cast<iconv_t>(-1);

bool IsUtf8(std::string_view charset)
{
    return charset == "UTF-8" || charset == "utf-8" || charset == "UTF8" || charset == "utf8";
}

// Converts in whole; an input sequence that cannot be converted becomes '?', and
// skip tells how many bytes of it to pass over.
template <typename Skip>
std::string Convert(iconv_t conversion, std::string_view in, Skip skip)
{
    std::string out;
    char buffer[256];
    char* from = const_cast<char*>(in.data());
    std::size_t left = in.size();
    while (left > 0) {
        char* to = buffer;
        std::size_t room = sizeof buffer;
        std::size_t result = ::iconv(conversion, &from, &left, &to, &room);
        out.append(buffer, static_cast<std::size_t>(to - buffer));
        // iconv has moved from and left past what it converted. A full buffer (E2BIG) just needs
        // another round with an emptied one; other errors mark a sequence to replace.
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG)
            continue;
        out += Unshowable;
        // skip must give at least 1, or the loop would not advance; the cap keeps left from
        // wrapping below zero.
        std::size_t skipped = std::min(left, skip(std::string_view(from, left)));
        from += skipped;
        left -= skipped;
    }
    return out;
}

std::size_t Utf8CharacterLength(std::string_view text)
{
    std::size_t position = 0;
    return runtime::DecodeUtf8(text, position) ? position : 1;
}

} // namespace

TerminalText::TerminalText(std::string_view charset)
    : utf8_(IsUtf8(charset)), ascii_(charset == "ANSI_X3.4-1968" || charset == "ASCII" || charset == "US-ASCII")
{
    if (utf8_)
        return;
    std::string name(charset);
    // iconv_open reports failure with the same value as NoConversion, so an unknown charset needs
    // no case of its own.
    toCharset_ = ::iconv_open((name + "//TRANSLIT").c_str(), "UTF-8");
    fromCharset_ = ::iconv_open("UTF-8", name.c_str());
}

TerminalText::~TerminalText()
{
    if (toCharset_ != NoConversion)
        ::iconv_close(toCharset_);
    if (fromCharset_ != NoConversion)
        ::iconv_close(fromCharset_);
}

void TerminalText::FromGame(std::string_view bytes, const TranscriptStream::ByteSink& pieces)
{
    if (utf8_ || toCharset_ == NoConversion) {
        text_.FromGame(bytes, pieces);
        return;
    }
    // Here the text is gathered and converted in one go, and pieces is not called for an empty
    // result.
    if (const std::string converted = FromUtf8(text_.FromGame(bytes)); !converted.empty())
        pieces(converted);
}

std::string TerminalText::NewTranscriptMark()
{
    return FromUtf8(text_.NewTranscriptMark());
}

std::string TerminalText::ToGame(std::string_view typed)
{
    return runtime::Utf8ToAnsiMarkingTheRest(ToUtf8(typed));
}

std::string TerminalText::FromUtf8(std::string utf8)
{
    if (utf8_ || toCharset_ == NoConversion)
        return utf8;
    return Convert(toCharset_, utf8, Utf8CharacterLength);
}

std::string TerminalText::ToUtf8(std::string_view text)
{
    if (utf8_ || fromCharset_ == NoConversion)
        return std::string(text);
    // In ASCII each byte of a typed "é", 0xC3 0xA9, is invalid, so the whole character is skipped
    // to give one '?' instead of two. Other charsets pass over a single byte.
    if (ascii_)
        return Convert(fromCharset_, text, Utf8CharacterLength);
    return Convert(fromCharset_, text, [](std::string_view) { return std::size_t{1}; });
}

} // namespace game::tty
