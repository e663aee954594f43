/*
 * Joins the transcript printer to the terminal. Show converts the printer's bytes if there is a
 * converter, then writes them or, while a prompt is being gathered, keeps them in prompt_. Next
 * reads a line through the editor or from plain input and, on a terminal, tells the printer what
 * was typed in the game's bytes.
 */
#include "game/tty/command_lines.h"

#include "game/tty/output.h"

namespace game::tty {

CommandLines::CommandLines(TerminalText* text, StandardInputLines& input, bool terminal, LineEditor* editor,
                           WordWrap* wrap)
    : text_(text), input_(input), terminal_(terminal), editor_(editor), wrap_(wrap)
{
}

void CommandLines::Show(std::string_view bytes)
{
    const auto show = [this](std::string_view text) {
        if (capturingPrompt_)
            prompt_ += text;
        else
            Write(text);
    };
    if (text_)
        text_->FromGame(bytes, show);
    else
        show(bytes);
}

void CommandLines::Write(std::string_view shown)
{
    if (wrap_)
        WriteTranscript(wrap_->Wrapped(shown));
    else
        WriteTranscript(shown);
}

std::optional<std::string> CommandLines::Next(TranscriptStream& printer)
{
    std::optional<std::string> line = editor_ ? Edited(printer) : Read(printer);
    if (line && terminal_)
        printer.TypedOnScreen(text_ ? text_->ToGame(*line) : *line);
    // The terminal's echo of the line ended it.
    if (wrap_ && terminal_)
        wrap_->AtLineStart();
    return line;
}

std::optional<std::string> CommandLines::Read(TranscriptStream& printer)
{
    if (terminal_)
        printer.ShowHeldLine();
    return input_.ReadLine();
}

std::optional<std::string> CommandLines::Edited(TranscriptStream& printer)
{
    // While this is set, what ShowHeldLine sends through Show lands in prompt_, so that the editor
    // can draw it.
    capturingPrompt_ = true;
    printer.ShowHeldLine();
    capturingPrompt_ = false;
    // The editor takes a prompt of one line: of "Dark.\n> " the part up to the line feed is
    // written at once and "> " is left as the prompt.
    std::size_t lastBreak = prompt_.rfind('\n');
    if (lastBreak != std::string::npos) {
        Write(std::string_view(prompt_).substr(0, lastBreak + 1));
        prompt_.erase(0, lastBreak + 1);
    }
    std::optional<std::string> line = editor_->ReadLine(prompt_);
    prompt_.clear();
    if (!line)
        Write("\n");
    return line;
}

} // namespace game::tty
