#pragma once
// Reading a text file line by line, by the rules the keyword file relies on:
// a line ends at LF or CR LF; a lone CR is dropped; a Ctrl-Z ends the line's
// content and the rest of that line is skipped; past the end every line is empty.

#include "block_input.h"

#include <string>

namespace runtime {

class LineReader {
public:
    explicit LineReader(BlockInput& input) : input_(input) {}

    // The next line's content, after which the position is at the start of the following line.
    std::string ReadLine();
    // The same into line, which holds what was read of it when a read throws.
    void ReadLine(std::string& line);

private:
    BlockInput& input_;
};

} // namespace runtime
