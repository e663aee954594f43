#include "runtime/text_lines.h"

namespace runtime {

namespace {
constexpr char ControlZ = 26;
}

LineTooLong::LineTooLong(std::size_t limit, std::size_t kept)
    : InOutError("A line is longer than " + std::to_string(limit) + " bytes"), limit_(limit), kept_(kept) {}

std::string LineReader::ReadLine()
{
    std::string line;
    ReadLine(line);
    return line;
}

void LineReader::ReadLine(std::string& line)
{
    line.clear();
    // Every byte before the line feed counts against the limit, the dropped CRs
    // and what follows a Ctrl-Z too, so that no line is scanned without end; only
    // the CR of a closing CR LF is free.
    std::size_t scanned = 0;
    bool skipping = false;
    char byte = 0;
    while (input_.BlockRead(&byte, 1) == 1) {
        if (byte == '\n')
            return;
        if (++scanned > lineLimit_ && !(byte == '\r' && scanned == lineLimit_ + 1))
            throw LineTooLong(lineLimit_, line.size());
        if (skipping || byte == '\r')
            continue;
        if (byte == ControlZ)
            skipping = true;
        else
            line += byte;
    }
}

} // namespace runtime
