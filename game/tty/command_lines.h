#pragma once
// Standard input line by line. On a terminal the held prompt is shown first and,
// when the transcript goes to the terminal too, libedit edits the line.

#include "game/core/transcript_stream.h"
#include "game/tty/line_editor.h"
#include "game/tty/standard_input_lines.h"
#include "game/tty/terminal_text.h"
#include "game/tty/word_wrap.h"

#include <optional>
#include <string>
#include <string_view>

namespace game::tty {

class CommandLines {
public:
    // text converts between the terminal's character set and the game's; null
    // with --raw. terminal: standard input is a terminal. editor, when given,
    // reads the lines instead of input. wrap, when given, breaks what is shown
    // into the terminal's lines.
    CommandLines(TerminalText* text, StandardInputLines& input, bool terminal, LineEditor* editor,
                 WordWrap* wrap = nullptr);

    // Where the printer's bytes go: the terminal, or the prompt of the line editor.
    void Show(std::string_view bytes);

    // The next line, nothing at the end of input.
    std::optional<std::string> Next(TranscriptStream& printer);

private:
    std::optional<std::string> Read(TranscriptStream& printer);
    std::optional<std::string> Edited(TranscriptStream& printer);
    void Write(std::string_view shown);

    TerminalText* text_;
    StandardInputLines& input_;
    bool terminal_;
    LineEditor* editor_;
    WordWrap* wrap_;
    bool capturingPrompt_ = false;
    std::string prompt_;
};

} // namespace game::tty
