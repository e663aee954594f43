#include "game/core/status_log.h"

#include "game/core/log_lines.h"
#include "runtime/huge_pages.h"

#include <algorithm>

namespace game {

void StatusLog::AddViewer(LogViewer* viewer)
{
    viewers_.push_back(viewer);
}

void StatusLog::RemoveViewer(LogViewer* viewer)
{
    std::erase(viewers_, viewer);
}

void StatusLog::ClearLog()
{
    // Told first, so that a viewer that reads its held line from the log can still end it.
    for (LogViewer* viewer : viewers_)
        viewer->LogCleared();
    text_.clear();
    lastLineStart_ = 0;
    notes_.clear();
}

void StatusLog::AddLogLine(std::string_view line)
{
    std::string bytes;
    bytes.reserve(line.size() + LineBreak.size());
    if (text_.empty() || EndsWithLineBreak()) {
        bytes.append(line);
        bytes.append(LineBreak);
    } else {
        bytes.append(LineBreak);
        bytes.append(line);
    }
    Append(bytes);
}

std::string StatusLog::GetLastLogLine() const
{
    // For "a", CR LF, "b", CR LF the last line starts at 3 and ends at 6 - 2 = 4, which gives "b".
    std::size_t end = EndsWithLineBreak() ? text_.size() - LineBreak.size() : text_.size();
    return text_.substr(lastLineStart_, end - lastLineStart_);
}

void StatusLog::SetLastLogLine(std::string_view line)
{
    if (text_.empty()) {
        Append(line);
        return;
    }
    std::size_t end = EndsWithLineBreak() ? text_.size() - LineBreak.size() : text_.size();
    text_.replace(lastLineStart_, end - lastLineStart_, line);
    // A line that brings its own CR LF moves the start of the last line.
    lastLineStart_ = FindLastLineStart(text_, lastLineStart_);
    for (LogViewer* viewer : viewers_)
        viewer->LastLineReplaced(line);
}

const std::string& StatusLog::GetLogText() const
{
    return text_;
}

void StatusLog::SetLogText(std::string_view text)
{
    if (text == text_)
        return;
    // A text that continues the present one is sent as its new tail alone: going from "ab" to
    // "abc" appends "c", with no clearing.
    if (text.starts_with(text_)) {
        Append(text.substr(text_.size()));
        return;
    }
    ClearLog();
    Append(text);
}

void StatusLog::AppendLogText(std::string_view bytes)
{
    Append(bytes);
}

void StatusLog::AddTranscriptNote(std::string_view line)
{
    notes_.push_back({.After = lastLineStart_, .First = text_.empty(), .Line = std::string(line)});
    for (LogViewer* viewer : viewers_)
        viewer->NoteAdded(line);
}

void StatusLog::Retell(LogViewer& viewer) const
{
    const std::string_view text(text_);
    std::size_t told = 0;
    for (const TranscriptNote& note : notes_) {
        // The line a note follows was the last one then: the viewer must hold it, and no more.
        std::size_t lineEnd = 0;
        if (!note.First) {
            lineEnd = std::min(text.find(LineBreak, note.After), text.size());
            lineEnd = std::min(lineEnd + LineBreak.size(), text.size());
        }
        if (lineEnd > told)
            viewer.LogAppended(text.substr(told, lineEnd - told));
        told = std::max(told, lineEnd);
        viewer.NoteAdded(note.Line);
    }
    if (told < text.size())
        viewer.LogAppended(text.substr(told));
}

std::size_t StatusLog::LastLineStart() const
{
    return lastLineStart_;
}

bool StatusLog::EndsWithLineBreak() const
{
    return game::EndsWithLineBreak(text_);
}

void StatusLog::Append(std::string_view bytes)
{
    if (bytes.empty())
        return;
    const std::size_t appendedAt = text_.size();
    const std::size_t needed = appendedAt + bytes.size();
    // A long description gets room for the lines that follow it, so that the exits
    // line does not copy it all again (with the room's own bytes, a third copy).
    if (needed > text_.capacity()) {
        text_.reserve(std::max(needed + needed / 8, 2 * text_.capacity()));
        runtime::PreferHugePages(text_.data() + appendedAt, text_.capacity() - appendedAt);
    }
    text_.append(bytes);
    lastLineStart_ = LastLineStartAfterAppend(text_, appendedAt, lastLineStart_);
    for (LogViewer* viewer : viewers_)
        viewer->LogAppended(bytes);
}

} // namespace game
