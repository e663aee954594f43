#pragma once
// The status log as a stream of bytes that never takes anything back, for every
// front end's printed transcript. The last line is held back while the log may
// still change it (the echo of a command rewrites the prompt line), so the bytes
// printed are exactly the log's; each clearing starts a page with a form feed.
// On a terminal the held prompt is shown before input is read, and what the
// terminal has echoed of the typed line is not printed twice. The transcripts'
// own lines (notes) go where they stand, after the line they follow, to their
// own sink; a stream without one leaves them out, as the log does. The sink is
// handed the bytes in pieces of at most PieceBytes, however long a line is.

#include "game/core/status_log.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TranscriptStream final : public LogViewer {
public:
    using ByteSink = std::function<void(std::string_view)>;
    using PageStart = std::function<void()>;
    using NoteSink = std::function<void(std::string_view line)>;

    static constexpr std::size_t PieceBytes = 64 * 1024;

    // A stream that keeps a copy of the line it holds back, for whoever tells it
    // the log's changes. pageStart, when given, marks each fresh transcript
    // instead of the form feed; notes, when given, takes each note as a line of its own.
    explicit TranscriptStream(ByteSink sink, PageStart pageStart = {}, NoteSink notes = {});
    // A stream of log, to be added as its viewer before the log changes again: it
    // starts at the log's last line and reads the line it holds back where the
    // log keeps it, so a line of any length costs no copy. Once it is removed, it
    // is flushed before the log changes.
    TranscriptStream(const StatusLog& log, ByteSink sink, PageStart pageStart = {}, NoteSink notes = {});

    void LogCleared() override;
    void LogAppended(std::string_view bytes) override;
    void LastLineReplaced(std::string_view line) override;
    void NoteAdded(std::string_view line) override;

    // Terminal only: shows the held line, without its line break, before a command is read.
    void ShowHeldLine();
    // Terminal only: the terminal has shown typed after the held line and moved to a new line.
    void TypedOnScreen(std::string_view typed);

    // Prints what is still held, at the end of the program or of the transcript.
    void Flush();
    // Leaves what is held unprinted, for a prompt that the game never went on from.
    void DropHeld();

private:
    // The log's last line, with its line break when it has one.
    std::string_view Held() const;
    // With log_: where the last line starts within Held().
    std::size_t HeldLastLineStart() const;
    void PrintLinesBefore(std::size_t end);
    void PrintLine(std::string_view content, std::string_view lineBreak);
    void Emit(std::string_view bytes);

    ByteSink sink_;
    PageStart pageStart_;
    NoteSink notes_;
    std::vector<std::string> heldNotes_; // after the first line of the held line
    const StatusLog* log_ = nullptr;     // the log followed, which holds the held line
    std::size_t printed_ = 0;            // with log_: where the held line starts in its text
    std::string held_;                   // without log_: the held line itself
    std::string onScreen_;               // how much of the held line the screen shows already
    bool lineEnded_ = false;             // the screen has moved past onScreen_ to a new line
};

} // namespace game
