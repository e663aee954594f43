#include "text_lines.h"

namespace runtime {

namespace {
constexpr char ControlZ = 26;
}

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
        line += byte;
    }
}

} // namespace runtime
