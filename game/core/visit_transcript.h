#pragma once
// The transcript of a whole visit, kept in memory as the text the terminal
// player's --transcript writes (TranscriptText: UTF-8, line feeds, a
// "-- New game --" line for each fresh game, the transcript's own lines): every game of the web page,
// across the runs it starts again after a game ended, for its Save Transcript.

#include "game/core/status_log.h"
#include "game/core/transcript_stream.h"
#include "game/core/transcript_text.h"

#include <string>

namespace game {

class VisitTranscript {
public:
    VisitTranscript();
    ~VisitTranscript();
    VisitTranscript(const VisitTranscript&) = delete;
    VisitTranscript& operator=(const VisitTranscript&) = delete;

    // Follows log from now on; a log followed before is left first. The log must
    // outlive the following, or be left before it goes.
    void Follow(StatusLog& log);
    // Writes out the last line of the log followed and stops following it.
    void Leave();

    // Everything so far, the followed log's last line as it stands: the text the
    // terminal's transcript would hold if the visit ended now.
    std::string Text() const;

private:
    TranscriptText text_;
    std::string written_;
    TranscriptStream stream_;
    StatusLog* log_ = nullptr;
};

} // namespace game
