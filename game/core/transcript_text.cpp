#include "game/core/transcript_text.h"

#include "runtime/ansi.h"
#include "runtime/utf8.h"

#include <memory>
#include <utility>

namespace game {

namespace {

constexpr char Unshowable = '?';

bool Showable(char32_t character)
{
    bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
    return !control || character == '\t' || character == '\n';
}

} // namespace

std::string TranscriptText::FromGame(std::string_view bytes)
{
    std::string utf8;
    utf8.reserve(bytes.size());
    for (char byte : bytes) {
        if (carriageReturnHeld_) {
            carriageReturnHeld_ = false;
            if (byte == '\n') {
                utf8 += '\n';
                continue;
            }
            utf8 += Unshowable;
        }
        if (byte == '\r') {
            carriageReturnHeld_ = true;
            continue;
        }
        char32_t character = runtime::AnsiToUnicode(static_cast<unsigned char>(byte));
        if (Showable(character))
            runtime::AppendUtf8(utf8, character);
        else
            utf8 += Unshowable;
    }
    if (!utf8.empty())
        atLineStart_ = utf8.back() == '\n';
    return utf8;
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

TranscriptStream TextTranscriptStream(TranscriptStream::ByteSink sink)
{
    auto text = std::make_shared<TranscriptText>();
    return TranscriptStream([text, sink](std::string_view bytes) { sink(text->FromGame(bytes)); },
                            [text, sink] { sink(text->NewTranscriptMark()); },
                            [text, sink](std::string_view note) { sink(text->NoteLine(note)); });
}

} // namespace game
