#pragma once
// The game's replies as a screen reader speaks them: after each command, what the
// game wrote since the command's echo, and the earlier replies to hear again.
// It watches the log like any other viewer, so it costs what the log adds, and
// it keeps of a reply no more than a listener hears: its start and its end, so
// that a huge description is not held once more.

#include "game/core/status_log.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class ReplyHistory final : public LogViewer {
public:
    // How many replies are kept to hear again; older ones are let go.
    static constexpr std::size_t KeptReplies = 100;
    // Of a longer reply, its first bytes and the lines of its last bytes are
    // spoken, with an ellipsis where the rest was.
    static constexpr std::size_t HeardStart = 64 * 1024;
    static constexpr std::size_t HeardEnd = 512;

    void LogCleared() override;
    void LogAppended(std::string_view bytes) override;
    // The log replaces its last line to echo a command, and the reply starts
    // after it; or to put a note in place of the prompt that closes the reply
    // (Game::ShowNote), which joins the reply.
    void LastLineReplaced(std::string_view line) override;

    // Ends the reply being written and gives it: its lines that hold more than
    // blanks, joined by CR LF, without the prompt line that closes it; of a
    // reply longer than HeardStart, its start, an ellipsis and the whole lines of
    // its last HeardEnd bytes. Nothing when it holds no such line. A reply given
    // becomes the newest kept, and a walk through the replies starts again from it.
    std::optional<std::string> TakeReply();

    // The walk through the replies kept. The first Older gives the newest again,
    // each further one the reply before; Newer goes back towards the newest. The
    // walk stops at either end and gives the reply it stopped at; nothing only
    // while no reply is kept.
    std::optional<std::string> Older();
    std::optional<std::string> Newer();

private:
    // What holds the end of what was written: the tail once the start is full.
    std::string& End() { return cut_ ? tail_ : written_; }

    std::string written_; // the start of what the game wrote since the echo
    std::string tail_;    // once written_ is full, the last bytes written
    bool cut_ = false;    // bytes were left out between written_ and tail_
    std::deque<std::string> replies_;
    // The reply a walk stands at; replies_.size() before the walk starts.
    std::size_t position_ = 0;
};

} // namespace game
