#include "game/core/transcript_text.h"

#include "runtime/ansi.h"
#include "runtime/utf8.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace game {

namespace {

constexpr char Unshowable = '?';
// A run of plain ASCII this long is handed on where it stands rather than copied.
constexpr std::size_t PassedRun = 512;

bool Showable(char32_t character)
{
    bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
    return !control || character == '\t' || character == '\n';
}

// The top bit of each of the eight bytes of word that is outside printable ASCII
// (0x20 to 0x7E). Without its top bit a byte adds up without carry into the
// next: + 1 reaches the top bit only from 0x7F, + 0x60 misses it only below 0x20.
std::uint64_t NotPlain(std::string_view bytes, std::size_t at)
{
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t High = 0x80 * Ones;
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    const std::uint64_t low = word & ~High;
    return (word | (low + Ones) | ~(low + 0x60 * Ones)) & High;
}

// How many bytes at the start of bytes are printable ASCII, which the text holds
// as they are: 32 bytes at a time, so a long description costs little more than
// copying it.
std::size_t PlainAsciiRun(std::string_view bytes)
{
    constexpr std::size_t Word = sizeof(std::uint64_t);
    std::size_t run = 0;
    while (run + 4 * Word <= bytes.size()
           && (NotPlain(bytes, run) | NotPlain(bytes, run + Word) | NotPlain(bytes, run + 2 * Word)
               | NotPlain(bytes, run + 3 * Word)) == 0)
        run += 4 * Word;
    while (run + Word <= bytes.size() && NotPlain(bytes, run) == 0)
        run += Word;
    while (run < bytes.size() && static_cast<unsigned char>(bytes[run] - 0x20) < 0x5F)
        ++run;
    return run;
}

} // namespace

void TranscriptText::FromGame(std::string_view bytes, const TranscriptStream::ByteSink& pieces)
{
    std::string converted;
    const auto handOn = [&](std::string_view text) {
        if (text.empty())
            return;
        pieces(text);
        atLineStart_ = text.back() == '\n';
    };
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const std::size_t plain = carriageReturnHeld_ ? 0 : PlainAsciiRun(bytes.substr(at));
        if (plain >= PassedRun) {
            handOn(converted);
            converted.clear();
            handOn(bytes.substr(at, plain));
        } else {
            converted.append(bytes.substr(at, plain));
        }
        at += plain;
        if (at == bytes.size())
            break;
        const char byte = bytes[at];
        if (carriageReturnHeld_) {
            carriageReturnHeld_ = false;
            if (byte == '\n') {
                converted += '\n';
                continue;
            }
            converted += Unshowable;
        }
        if (byte == '\r') {
            carriageReturnHeld_ = true;
            continue;
        }
        char32_t character = runtime::AnsiToUnicode(static_cast<unsigned char>(byte));
        if (Showable(character))
            runtime::AppendUtf8(converted, character);
        else
            converted += Unshowable;
    }
    handOn(converted);
}

std::string TranscriptText::FromGame(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    FromGame(bytes, [&](std::string_view piece) { text += piece; });
    return text;
}

std::string TranscriptText::NewTranscriptMark()
{
    return NoteLine(NewGameLine);
}

std::string TranscriptText::NoteLine(std::string_view note)
{
    // A CR still waiting ends no line now.
    std::string line = carriageReturnHeld_ ? std::string(1, Unshowable) : std::string();
    carriageReturnHeld_ = false;
    if (!atLineStart_ || !line.empty())
        line += '\n';
    line += FromGame(note);
    line += '\n';
    atLineStart_ = true;
    return line;
}

namespace {

// The stream's three sinks, sharing one TranscriptText.
struct TextSinks {
    explicit TextSinks(TranscriptStream::ByteSink sink)
    {
        auto text = std::make_shared<TranscriptText>();
        Bytes = [text, sink](std::string_view bytes) { text->FromGame(bytes, sink); };
        Page = [text, sink] { sink(text->NewTranscriptMark()); };
        Notes = [text, sink](std::string_view note) { sink(text->NoteLine(note)); };
    }

    TranscriptStream::ByteSink Bytes;
    TranscriptStream::PageStart Page;
    TranscriptStream::NoteSink Notes;
};

} // namespace

TranscriptStream TextTranscriptStream(TranscriptStream::ByteSink sink)
{
    TextSinks sinks(std::move(sink));
    return TranscriptStream(std::move(sinks.Bytes), std::move(sinks.Page), std::move(sinks.Notes));
}

TranscriptStream TextTranscriptStream(const StatusLog& log, TranscriptStream::ByteSink sink)
{
    TextSinks sinks(std::move(sink));
    return TranscriptStream(log, std::move(sinks.Bytes), std::move(sinks.Page), std::move(sinks.Notes));
}

} // namespace game
