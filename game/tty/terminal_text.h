#pragma once
// The terminal's side of the transcript: the game's Windows-1250 bytes become text
// in the locale's character set (UTF-8 on Debian) with plain line feeds, and typed
// text becomes the game's bytes again.

#include "game/core/transcript_text.h"

#include <iconv.h>

#include <string>
#include <string_view>

namespace game::tty {

class TerminalText {
public:
    // charset as nl_langinfo(CODESET) names it ("UTF-8", "ANSI_X3.4-1968", ...).
    explicit TerminalText(std::string_view charset);
    ~TerminalText();
    TerminalText(const TerminalText&) = delete;
    TerminalText& operator=(const TerminalText&) = delete;

    // Transcript bytes as terminal text, handed to pieces: the text of
    // TranscriptText in the charset (in UTF-8 as TranscriptText hands it on). A
    // character the charset lacks is transliterated or becomes '?'.
    void FromGame(std::string_view bytes, const TranscriptStream::ByteSink& pieces);

    // The plain line that marks a fresh transcript, starting a line of its own.
    std::string NewTranscriptMark();

    // A typed line as the game's bytes; what the code page cannot hold becomes '?'.
    // In an ASCII charset (the C locale) a byte beyond ASCII is '?' too, and a
    // UTF-8 sequence of them, one character typed, one '?'.
    std::string ToGame(std::string_view typed);

    // The charset is ASCII, as in the C locale.
    bool Ascii() const { return ascii_; }

private:
    std::string FromUtf8(std::string utf8);
    std::string ToUtf8(std::string_view text);

    bool utf8_;
    bool ascii_;
    iconv_t toCharset_ = reinterpret_cast<iconv_t>(-1);
    iconv_t fromCharset_ = reinterpret_cast<iconv_t>(-1);
    TranscriptText text_;
};

} // namespace game::tty
