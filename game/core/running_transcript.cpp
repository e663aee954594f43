#include "game/core/running_transcript.h"

#include "game/core/transcript_text.h"
#include "runtime/write_all.h"

#include <exception>
#include <optional>
#include <utility>

namespace game {

// A transcript started while a game goes on opens with the log's last line, the
// prompt of the next command. That line is held back until the log goes on from
// it, so a New Game, an Open Game or the end of the transcript coming first
// leaves no unanswered prompt at the top of the file.
struct RunningTranscript::Running final : LogViewer {
    Running(runtime::AppendFile opened, GameHost& host, std::string_view lastLine)
        : file(std::move(opened)),
          stream(TextTranscriptStream([this, &host](std::string_view bytes) { Write(host, bytes); })),
          firstLine(lastLine)
    {
    }

    void LogCleared() override
    {
        firstLine.reset();
        stream.LogCleared();
    }

    void LogAppended(std::string_view bytes) override
    {
        TakeFirstLine();
        stream.LogAppended(bytes);
    }

    void LastLineReplaced(std::string_view line) override
    {
        TakeFirstLine();
        stream.LastLineReplaced(line);
    }

    void NoteAdded(std::string_view line) override
    {
        TakeFirstLine();
        stream.NoteAdded(line);
    }

    void TakeFirstLine()
    {
        if (firstLine)
            stream.LogAppended(*std::exchange(firstLine, std::nullopt));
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
    std::optional<std::string> firstLine; // the log's last line when the transcript started, until the log goes on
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
    auto next = std::make_unique<Running>(std::move(file), host_, std::string_view(log_.GetLogText()).substr(log_.LastLineStart()));
    Stop();
    log_.AddViewer(next.get());
    running_ = std::move(next);
}

void RunningTranscript::Stop()
{
    if (!running_)
        return;
    log_.RemoveViewer(running_.get());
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
