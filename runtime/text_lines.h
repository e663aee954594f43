#pragma once
// Reading a text file line by line, by the rules the keyword file relies on:
// a line ends at LF or CR LF; a lone CR is dropped; a Ctrl-Z ends the line's
// content and the rest of that line is skipped; past the end every line is empty.
// A line is read up to a limit, its dropped bytes and what a Ctrl-Z skips
// included, so that a file of one endless line takes neither all memory nor
// endless time.

#include "runtime/block_input.h"
#include "runtime/errors.h"

#include <string>

namespace runtime {

// A line longer than the reader's limit; the line holds the Kept() bytes of its
// content read before the limit was reached.
class LineTooLong : public InOutError {
public:
    LineTooLong(std::size_t limit, std::size_t kept);
    std::size_t Limit() const { return limit_; }
    std::size_t Kept() const { return kept_; }

private:
    std::size_t limit_;
    std::size_t kept_;
};

class LineReader {
public:
    static constexpr std::size_t DefaultLineLimit = std::size_t{1} << 20;

    explicit LineReader(BlockInput& input, std::size_t lineLimit = DefaultLineLimit)
        : input_(input), lineLimit_(lineLimit) {}

    // The next line's content, after which the position is at the start of the following line.
    // Throws LineTooLong, with the position inside that line, when the bytes before
    // its line break (LF, or CR LF) are more than the limit.
    std::string ReadLine();
    // The same into line, which holds what was read of it when a read throws.
    void ReadLine(std::string& line);

private:
    BlockInput& input_;
    std::size_t lineLimit_;
};

} // namespace runtime
