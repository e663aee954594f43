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

void TranscriptStream::LogCleared()
{
    Flush();
    if (pageStart_)
        pageStart_();
    else
        sink_(FormFeed);
}

void TranscriptStream::LogAppended(std::string_view bytes)
{
    held_ += bytes;
    PrintLinesBefore(FindLastLineStart(held_));
}

void TranscriptStream::LastLineReplaced(std::string_view line)
{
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
    if (held_.empty())
        notes_(line);
    else
        heldNotes_.emplace_back(line);
}

void TranscriptStream::ShowHeldLine()
{
    std::string_view content(held_);
    if (EndsWithLineBreak(content))
        content.remove_suffix(LineBreak.size());
    if (lineEnded_ || !content.starts_with(onScreen_)) {
        if (!lineEnded_)
            sink_(LineBreak);
        sink_(content);
    } else {
        sink_(content.substr(onScreen_.size()));
    }
    onScreen_.assign(content);
    lineEnded_ = false;
}

void TranscriptStream::TypedOnScreen(std::string_view typed)
{
    onScreen_ += typed;
    lineEnded_ = true;
}

void TranscriptStream::Flush()
{
    PrintLinesBefore(held_.size());
}

// Prints the held bytes before end, which is the start of a line or the end of held_.
void TranscriptStream::PrintLinesBefore(std::size_t end)
{
    if (end == 0)
        return;
    std::string_view done(held_.data(), end);
    if (onScreen_.empty() && !lineEnded_ && heldNotes_.empty()) {
        sink_(done);
    } else {
        std::size_t firstBreak = done.find(LineBreak);
        std::size_t firstEnd = firstBreak == std::string_view::npos ? done.size() : firstBreak;
        std::size_t afterFirst = std::min(done.size(), firstEnd + LineBreak.size());
        if (onScreen_.empty() && !lineEnded_)
            sink_(done.substr(0, afterFirst));
        else
            PrintLine(done.substr(0, firstEnd), done.substr(firstEnd, afterFirst - firstEnd));
        for (const std::string& note : std::exchange(heldNotes_, {}))
            notes_(note);
        if (afterFirst < done.size())
            sink_(done.substr(afterFirst));
    }
    held_.erase(0, end);
}

// The first line printed after input may be partly on screen already (terminal only).
void TranscriptStream::PrintLine(std::string_view content, std::string_view lineBreak)
{
    bool shown = content.starts_with(onScreen_);
    // After a menu line the screen shows the log's line with that line typed after it.
    bool shownWhole = lineEnded_ && std::string_view(onScreen_).starts_with(content);
    std::string_view rest = shown ? content.substr(onScreen_.size()) : content;
    if (!lineEnded_ && !shown)
        sink_(LineBreak);
    if (!shownWhole && (!lineEnded_ || !rest.empty())) {
        sink_(rest);
        sink_(lineBreak);
    }
    onScreen_.clear();
    lineEnded_ = false;
}

} // namespace game
