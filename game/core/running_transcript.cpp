#include "game/core/running_transcript.h"

#include "game/core/reporting_errors.h"
#include "game/core/transcript_text.h"
#include "runtime/write_all.h"

#include <exception>
#include <utility>

namespace game {

// A transcript started while a game goes on opens with the log's last line, the
// prompt of the next command. That line is held back until the log goes on from
// it, so a New Game, an Open Game or the end of the transcript coming first
// leaves no unanswered prompt at the top of the file.
struct RunningTranscript::Running final : LogViewer {
    Running(runtime::AppendFile opened, const StatusLog& log, GameHost& host)
        : file(std::move(opened)),
          stream(TextTranscriptStream(log, [this, &host](std::string_view bytes) { Write(host, bytes); }))
    {
    }

    void LogCleared() override
    {
        DropUnansweredPrompt();
        stream.LogCleared();
    }

    void LogAppended(std::string_view bytes) override
    {
        atFirstPrompt = false;
        stream.LogAppended(bytes);
    }

    void LastLineReplaced(std::string_view line) override
    {
        atFirstPrompt = false;
        stream.LastLineReplaced(line);
    }

    void NoteAdded(std::string_view line) override
    {
        atFirstPrompt = false;
        stream.NoteAdded(line);
    }

    void DropUnansweredPrompt()
    {
        if (std::exchange(atFirstPrompt, false))
            stream.DropHeld();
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
            ReportTo(host, error);
        }
    }

    runtime::AppendFile file;
    TranscriptStream stream;
    bool atFirstPrompt = true; // the log has not gone on from the line it had at the start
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
    // The stream starts at the line that the log may still change.
    auto next = std::make_unique<Running>(std::move(file), log_, host_);
    Stop();
    log_.AddViewer(next.get());
    running_ = std::move(next);
}

void RunningTranscript::Stop()
{
    if (!running_)
        return;
    log_.RemoveViewer(running_.get());
    running_->DropUnansweredPrompt();
    running_->stream.Flush();
    std::unique_ptr<Running> ended = std::move(running_);
    try {
        ended->file.Close();
    } catch (const std::exception& error) {
        if (!std::exchange(ended->failed, true))
            ReportTo(host_, error);
    }
    lost_ = lost_ || ended->failed;
}

bool RunningTranscript::Lost() const
{
    return lost_ || (running_ && running_->failed);
}

} // namespace game
