#include "text_lines.h"

namespace runtime {

namespace {
constexpr char ControlZ = 26;
}

std::string LineReader::ReadLine()
{
    std::string line;
    char byte = 0;
    while (input_.BlockRead(&byte, 1) == 1) {
        if (byte == '\n')
            return line;
        if (byte == '\r')
            continue;
        if (byte == ControlZ) {
            while (input_.BlockRead(&byte, 1) == 1 && byte != '\n') {
            }
            return line;
        }
        line += byte;
    }
    return line;
}

} // namespace runtime
