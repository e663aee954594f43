#pragma once
// Reading a text file line by line, by the rules the keyword file relies on:
// a line ends at LF or CR LF; a lone CR is dropped; a Ctrl-Z ends the line's
// content and the rest of that line is skipped; past the end every line is empty.
// A line is held up to a limit, so that a file of one endless line cannot take
// all memory.

#include "runtime/block_input.h"
#include "runtime/errors.h"

#include <string>

namespace runtime {

// A line longer than the reader's limit; the line holds its first Limit() bytes.
class LineTooLong : public InOutError {
public:
    explicit LineTooLong(std::size_t limit);
    std::size_t Limit() const { return limit_; }

private:
    std::size_t limit_;
};

class LineReader {
public:
    static constexpr std::size_t DefaultLineLimit = std::size_t{1} << 20;

    explicit LineReader(BlockInput& input, std::size_t lineLimit = DefaultLineLimit)
        : input_(input), lineLimit_(lineLimit) {}

    // The next line's content, after which the position is at the start of the following line.
    // Throws LineTooLong, with the position inside that line, when it is longer than the limit.
    std::string ReadLine();
    // The same into line, which holds what was read of it when a read throws.
    void ReadLine(std::string& line);

private:
    BlockInput& input_;
    std::size_t lineLimit_;
};

} // namespace runtime
