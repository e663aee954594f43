#include "runtime/text_lines.h"

namespace runtime {

namespace {
constexpr char ControlZ = 26;
}

LineTooLong::LineTooLong(std::size_t limit)
    : InOutError("A line is longer than " + std::to_string(limit) + " bytes"), limit_(limit) {}

std::string LineReader::ReadLine()
{
    std::string line;
    ReadLine(line);
    return line;
}

void LineReader::ReadLine(std::string& line)
{
    line.clear();
    char byte = 0;
    while (input_.BlockRead(&byte, 1) == 1) {
        if (byte == '\n')
            return;
        if (byte == '\r')
            continue;
        if (byte == ControlZ) {
            while (input_.BlockRead(&byte, 1) == 1 && byte != '\n') {
            }
            return;
        }
        if (line.size() == lineLimit_)
            throw LineTooLong(lineLimit_);
        line += byte;
    }
}

} // namespace runtime
