#include "game/core/running_transcript.h"

#include "game/core/transcript_text.h"
#include "runtime/write_all.h"

#include <exception>
#include <utility>

namespace game {

struct RunningTranscript::Running {
    Running(runtime::AppendFile opened, GameHost& host)
        : file(std::move(opened)),
          stream(TextTranscriptStream([this, &host](std::string_view bytes) { Write(host, bytes); }))
    {
    }

    // After a failed write the file is left alone: what it holds stays whole up to there.
    void Write(GameHost& host, std::string_view bytes)
    {
        if (failed)
            return;
        try {
            runtime::WriteWhole(file, file.FileName(), bytes);
        } catch (const std::exception& error) {
            failed = true;
            host.ReportError(error.what());
        }
    }

    runtime::AppendFile file;
    TranscriptStream stream;
    bool failed = false;
};

RunningTranscript::RunningTranscript(StatusLog& log, GameHost& host) : log_(log), host_(host)
{
}

RunningTranscript::~RunningTranscript()
{
    Stop();
}

void RunningTranscript::Start(const std::string& fileName)
{
    Start(runtime::AppendFile(fileName));
}

void RunningTranscript::Start(runtime::AppendFile file)
{
    auto next = std::make_unique<Running>(std::move(file), host_);
    Stop();
    // The stream needs the line that the log may still change before anything after it.
    next->stream.LogAppended(std::string_view(log_.GetLogText()).substr(log_.LastLineStart()));
    log_.AddViewer(&next->stream);
    running_ = std::move(next);
}

void RunningTranscript::Stop()
{
    if (!running_)
        return;
    log_.RemoveViewer(&running_->stream);
    running_->stream.Flush();
    std::unique_ptr<Running> ended = std::move(running_);
    try {
        ended->file.Close();
    } catch (const std::exception& error) {
        if (!std::exchange(ended->failed, true))
            host_.ReportError(error.what());
    }
    lost_ = lost_ || ended->failed;
}

bool RunningTranscript::Lost() const
{
    return lost_ || (running_ && running_->failed);
}

} // namespace game
