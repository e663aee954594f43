/*
 * Turns the log's changes into output that is not taken back: a line is held while it is the last
 * one, since the log may still replace it, and goes to the sink once another line starts after it
 * or Flush is called. The held bytes are either a copy of the stream's own or, when a log was
 * given, the part of its text from printed_ on. Notes wait for the line they follow. A terminal
 * may show the held line early, and printing then adds just what the screen lacks.
 */
#include "game/core/transcript_stream.h"

#include "game/core/log_lines.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {
constexpr std::string_view FormFeed = "\f";
} // namespace

TranscriptStream::TranscriptStream(ByteSink sink, PageStart pageStart, NoteSink notes)
    : sink_(std::move(sink)), pageStart_(std::move(pageStart)), notes_(std::move(notes))
{
}

// Starts at the log's last line, so earlier lines are not printed. The log is kept by pointer and
// must outlive the stream.
TranscriptStream::TranscriptStream(const StatusLog& log, ByteSink sink, PageStart pageStart, NoteSink notes)
    : sink_(std::move(sink)),
      pageStart_(std::move(pageStart)),
      notes_(std::move(notes)),
      log_(&log),
      printed_(log.LastLineStart())
{
}

void TranscriptStream::LogCleared()
{
    // Flushed while the log still holds its old text; after that, offsets count from the start of
    // the new page.
    Flush();
    printed_ = 0;
    if (pageStart_)
        pageStart_();
    else
        Emit(FormFeed);
}

void TranscriptStream::LogAppended(std::string_view bytes)
{
    if (log_) {
        PrintLinesBefore(HeldLastLineStart());
        return;
    }
    const std::size_t appendedAt = held_.size();
    held_ += bytes;
    PrintLinesBefore(LastLineStartAfterAppend(held_, appendedAt, 0));
}

void TranscriptStream::LastLineReplaced(std::string_view line)
{
    if (log_) {
        PrintLinesBefore(HeldLastLineStart());
        return;
    }
    // Asked before the old line is overwritten, because the log keeps the line break that followed
    // it.
    bool terminated = EndsWithLineBreak(held_);
    held_.assign(line);
    if (terminated)
        held_ += LineBreak;
    PrintLinesBefore(FindLastLineStart(held_));
}

void TranscriptStream::NoteAdded(std::string_view line)
{
    if (!notes_)
        return;
    // With nothing held, the line before the note is already out, so the note can follow at once.
    if (Held().empty())
        notes_(line);
    else
        heldNotes_.emplace_back(line);
}

void TranscriptStream::ShowHeldLine()
{
    std::string_view content = Held();
    if (EndsWithLineBreak(content))
        content.remove_suffix(LineBreak.size());
    // When the screen shows a beginning of the held line, the rest is enough; otherwise the line
    // is written whole, on a new screen line.
    if (lineEnded_ || !content.starts_with(onScreen_)) {
        if (!lineEnded_)
            Emit(LineBreak);
        Emit(content);
    } else {
        Emit(content.substr(onScreen_.size()));
    }
    onScreen_.assign(content);
    lineEnded_ = false;
}

void TranscriptStream::TypedOnScreen(std::string_view typed)
{
    onScreen_ += typed;
    // The typed Enter has already moved the screen to a new line, so PrintLine must not add
    // another break.
    lineEnded_ = true;
}

void TranscriptStream::Flush()
{
    PrintLinesBefore(Held().size());
}

void TranscriptStream::DropHeld()
{
    if (log_)
        printed_ = log_->GetLogText().size();
    held_.clear();
    heldNotes_.clear();
}

std::string_view TranscriptStream::Held() const
{
    if (!log_)
        return held_;
    const std::string_view text = log_->GetLogText();
    // A flushed last line replaced by a shorter one can leave printed_ past the end, where substr
    // would throw.
    return text.substr(std::min(printed_, text.size()));
}

std::size_t TranscriptStream::HeldLastLineStart() const
{
    // Zero when part of the last line is already printed; the unsigned subtraction would wrap
    // around.
    return log_->LastLineStart() > printed_ ? log_->LastLineStart() - printed_ : 0;
}

// Prints the held bytes before end, which is the start of a line or the end of
// the held bytes. They stop being held before they are printed, so a sink that
// throws part-way never has them printed twice.
void TranscriptStream::PrintLinesBefore(std::size_t end)
{
    if (end == 0)
        return;
    std::string taken;
    std::string_view done = Held().substr(0, end);
    if (log_) {
        printed_ += end;
    } else {
        // With "ab\r\ncd" held and end 4, held_ becomes "cd" and taken keeps the old buffer, of
        // which done views "ab\r\n".
        taken.assign(held_, end);
        taken.swap(held_);
        done = std::string_view(taken).substr(0, end);
    }
    if (onScreen_.empty() && !lineEnded_ && heldNotes_.empty()) {
        Emit(done);
    } else {
        std::size_t firstBreak = done.find(LineBreak);
        std::size_t firstEnd = firstBreak == std::string_view::npos ? done.size() : firstBreak;
        std::size_t afterFirst = std::min(done.size(), firstEnd + LineBreak.size());
        if (onScreen_.empty() && !lineEnded_)
            Emit(done.substr(0, afterFirst));
        else
            PrintLine(done.substr(0, firstEnd), done.substr(firstEnd, afterFirst - firstEnd));
        // Held notes belong right after the first line, the one held when they were added. The
        // list is emptied before the first is handed on, so a throw does not repeat them.
        for (const std::string& note : std::exchange(heldNotes_, {}))
            notes_(note);
        Emit(done.substr(afterFirst));
    }
}

// The first line printed after input may be partly on screen already (terminal only).
void TranscriptStream::PrintLine(std::string_view content, std::string_view lineBreak)
{
    bool shown = content.starts_with(onScreen_);
    // After a menu line the screen shows the log's line with that line typed after it.
    bool shownWhole = lineEnded_ && std::string_view(onScreen_).starts_with(content);
    std::string_view rest = shown ? content.substr(onScreen_.size()) : content;
    if (!lineEnded_ && !shown)
        Emit(LineBreak);
    // If the prompt and a typed "look" are on screen and the log's line is the same, rest is empty
    // and nothing is printed, not even the break.
    if (!shownWhole && (!lineEnded_ || !rest.empty())) {
        Emit(rest);
        Emit(lineBreak);
    }
    onScreen_.clear();
    lineEnded_ = false;
}

void TranscriptStream::Emit(std::string_view bytes)
{
    // Long text reaches the sink in pieces of at most PieceBytes; empty text does not call it.
    for (std::size_t at = 0; at < bytes.size(); at += PieceBytes)
        sink_(bytes.substr(at, PieceBytes));
}

} // namespace game
