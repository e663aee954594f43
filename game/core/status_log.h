#pragma once
// The status log: the game's transcript, one byte string with CR LF line breaks.
// Every operation costs what it adds or changes, never the length of the log,
// and tells its viewers what changed, so no viewer re-renders the transcript.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Told of every change of the log, in order.
class LogViewer {
public:
    virtual ~LogViewer() = default;
    // The text becomes empty: while its viewers are told, it still holds what it held.
    virtual void LogCleared() = 0;
    // These bytes were appended at the end of the text.
    virtual void LogAppended(std::string_view bytes) = 0;
    // The characters of the last line became line; the CR LF after it, if there was one, stays.
    virtual void LastLineReplaced(std::string_view line) = 0;
    // A line for the transcripts alone, after the log's last line (or first, in an
    // empty log): what a replay needs that the log does not show. Nothing by default.
    virtual void NoteAdded(std::string_view) {}
};

// A transcript's own line, and where in this page of the log it stands.
struct TranscriptNote {
    std::size_t After = 0; // the start of the line it follows
    bool First = false;    // the log was empty: it comes before every line
    std::string Line;
};

class StatusLog {
public:
    // The viewer is told of changes from now on, after the viewers added before
    // it, until it is removed. Viewers are not added or removed while they are told.
    void AddViewer(LogViewer* viewer);
    void RemoveViewer(LogViewer* viewer);

    void ClearLog();
    // Adds line at the end: after a terminated (or empty) text as a new terminated
    // line; after an open last line, CR LF and then line, left open.
    void AddLogLine(std::string_view line);
    // The last line without its line break; empty when the log has no lines.
    std::string GetLastLogLine() const;
    // Replaces the characters of the last line; the line break after it stays.
    void SetLastLogLine(std::string_view line);
    const std::string& GetLogText() const;
    // The whole text becomes text; nothing happens when it is equal already.
    void SetLogText(std::string_view text);
    // Adds bytes at the end of the text as they are: no line break is added, and
    // a CR or LF among them is taken as it comes.
    void AppendLogText(std::string_view bytes);

    // A line that the transcripts hold after the log's last line and the log does
    // not show (code page); kept until the log is cleared.
    void AddTranscriptNote(std::string_view line);
    const std::vector<TranscriptNote>& TranscriptNotes() const { return notes_; }
    // Tells viewer the whole text, with the notes where they stand, as a viewer
    // added before the log was last cleared was told it.
    void Retell(LogViewer& viewer) const;

    // Byte offset where the last line starts, and whether a CR LF ends the text.
    std::size_t LastLineStart() const;
    bool EndsWithLineBreak() const;

private:
    void Append(std::string_view bytes);

    std::string text_;
    std::size_t lastLineStart_ = 0;
    std::vector<LogViewer*> viewers_;
    std::vector<TranscriptNote> notes_;
};

} // namespace game
