#pragma once
// A transcript appended to a file as the game goes, like an interpreter's script
// command: the status log as text (UTF-8, line feeds, '?' for control characters,
// a marking line for each new game), each line written once the log can no longer
// change it.

#include "game/core/game_host.h"
#include "game/core/status_log.h"
#include "game/core/transcript_stream.h"
#include "runtime/append_file.h"

#include <memory>
#include <string>

namespace game {

class RunningTranscript {
public:
    // Failures to write are reported through host, once for each file.
    RunningTranscript(StatusLog& log, GameHost& host);
    ~RunningTranscript();
    RunningTranscript(const RunningTranscript&) = delete;
    RunningTranscript& operator=(const RunningTranscript&) = delete;

    // Appends to fileName from now on, starting with the log's last line, which
    // is usually the prompt of the next command (left out when the log is cleared
    // or the transcript stops before the log goes on from it); a transcript
    // running before ends first. Throws InOutError when the file cannot be opened, and the
    // transcript before goes on then.
    void Start(const std::string& fileName);
    // The same, into a file open already.
    void Start(runtime::AppendFile file);

    // Writes what is still held and ends the transcript; nothing when none runs.
    void Stop();

    // A transcript this kept lost what it was to hold: a write or the close failed.
    bool Lost() const;

private:
    struct Running;

    StatusLog& log_;
    GameHost& host_;
    std::unique_ptr<Running> running_;
    bool lost_ = false; // by a transcript that ended
};

} // namespace game
