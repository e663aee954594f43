#pragma once
// The transcript as text for people and their terminals: the log's Windows-1250
// bytes as UTF-8 with line feeds. A control character other than TAB (ESC, BEL,
// DEL, a CR that ends no line) becomes '?', so that a map cannot drive the
// terminal that shows the text, a fresh transcript starts with the line
// "-- New game --" where the byte stream has a form feed, and the transcript's
// own notes (an undone move, an answer) stand as lines of their own.

#include "game/core/transcript_stream.h"

#include <string>
#include <string_view>

namespace game {

// The line that starts each fresh transcript, without its line feed.
inline constexpr std::string_view NewGameLine = "-- New game --";

class TranscriptText {
public:
    // The next bytes of the log as text, handed to pieces in order: a long run of
    // plain ASCII as it stands in bytes, with no copy, the rest converted. A CR at
    // the end waits for the next bytes: CR LF is one line end, however the log's
    // bytes are cut.
    void FromGame(std::string_view bytes, const TranscriptStream::ByteSink& pieces);
    // The same text whole.
    std::string FromGame(std::string_view bytes);

    // The line that marks a fresh transcript, starting a line of its own.
    std::string NewTranscriptMark();
    // A note of the transcript (code page) as a line of its own.
    std::string NoteLine(std::string_view note);

private:
    bool carriageReturnHeld_ = false;
    bool atLineStart_ = true;
};

// A transcript stream that hands the log to sink as that text, marks and notes
// included; of log, as a stream of a log is (TranscriptStream).
TranscriptStream TextTranscriptStream(TranscriptStream::ByteSink sink);
TranscriptStream TextTranscriptStream(const StatusLog& log, TranscriptStream::ByteSink sink);

} // namespace game
