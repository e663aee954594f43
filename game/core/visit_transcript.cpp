#include "game/core/visit_transcript.h"

#include <string_view>

namespace game {

VisitTranscript::VisitTranscript()
    : stream_([this](std::string_view bytes) { written_ += text_.FromGame(bytes); },
              [this] { written_ += text_.NewTranscriptMark(); },
              [this](std::string_view note) { written_ += text_.NoteLine(note); })
{
}

VisitTranscript::~VisitTranscript()
{
    Leave();
}

void VisitTranscript::Follow(StatusLog& log)
{
    Leave();
    // The log's last line may still change: the stream holds it, as a transcript
    // started during play does.
    stream_.LogAppended(std::string_view(log.GetLogText()).substr(log.LastLineStart()));
    log.AddViewer(&stream_);
    log_ = &log;
}

void VisitTranscript::Leave()
{
    if (!log_)
        return;
    log_->RemoveViewer(&stream_);
    stream_.Flush();
    log_ = nullptr;
}

std::string VisitTranscript::Text() const
{
    std::string text = written_;
    if (log_) {
        // The stream holds back the log's last line, which Flush would write; a copy
        // of the text's state writes it here without changing what comes next.
        TranscriptText rest = text_;
        text += rest.FromGame(std::string_view(log_->GetLogText()).substr(log_->LastLineStart()));
    }
    return text;
}

} // namespace game
