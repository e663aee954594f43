/*
 * Splits a descriptor's bytes into lines through one fixed buffer. ReadLine consumes the bytes
 * from start_ to end_ and calls Fill only when none are left, since Fill overwrites the buffer
 * from its beginning. Once ended_ is set, Fill does not read again.
 */
#include "game/tty/standard_input_lines.h"

#include "game/tty/interrupt.h"
#include "runtime/write_all.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace game::tty {

namespace {
constexpr std::size_t BufferSize = 64 * 1024;
}

StandardInputLines::StandardInputLines(int descriptor, std::size_t lineLimit)
    : descriptor_(descriptor), lineLimit_(lineLimit), buffer_(BufferSize)
{
}

bool StandardInputLines::Fill()
{
    if (ended_)
        return false;
    const ReadingALine reading;
    for (;;) {
        if (!WaitForInput(descriptor_)) {
            ended_ = true;
            return false;
        }
        ssize_t got = ::read(descriptor_, buffer_.data(), buffer_.size());
        if (got > 0) {
            start_ = 0;
            end_ = static_cast<std::size_t>(got);
            return true;
        }
        // A read broken off by a signal goes back to the wait, which decides whether input goes
        // on.
        if (got < 0 && errno == EINTR)
            continue;
        ended_ = true;
        return false;
    }
}

std::optional<std::string> StandardInputLines::ReadLine()
{
    std::string line;
    bool anyByte = false;
    bool cut = false;
    for (;;) {
        if (start_ == end_ && !Fill())
            break;
        // Tells an empty line, returned as an empty string, from the end of input.
        anyByte = true;
        auto first = buffer_.begin() + static_cast<std::ptrdiff_t>(start_);
        auto last = buffer_.begin() + static_cast<std::ptrdiff_t>(end_);
        auto lineFeed = std::find(first, last, '\n');
        std::size_t piece = static_cast<std::size_t>(lineFeed - first);
        std::size_t room = lineLimit_ - std::min(lineLimit_, line.size());
        if (piece > room)
            cut = true;
        line.append(first, first + static_cast<std::ptrdiff_t>(std::min(piece, room)));
        // The whole piece is consumed even if only part was kept: with a limit of 4, "abcdef"
        // gives "abcd" and the next call starts after the line feed.
        start_ += piece;
        if (lineFeed != last) {
            ++start_;
            break;
        }
    }
    if (!anyByte)
        return std::nullopt;
    if (cut)
        runtime::WriteAll(2, "quorrin-tty: an input line longer than " + std::to_string(lineLimit_)
                        + " bytes was cut to its first " + std::to_string(lineLimit_) + " bytes\n");
    if (line.ends_with('\r'))
        line.pop_back();
    return line;
}

} // namespace game::tty
