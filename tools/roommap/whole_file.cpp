/*
 * Reads standard input when given the name mapcheck reserves for it, and leaves every other name
 * to the run-time layer's reader.
 */
#include "tools/roommap/whole_file.h"

#include "mapcheck/map_reading.h"
#include "runtime/whole_file.h"

#include <unistd.h>

namespace roommap {

std::string ReadWholeFile(const std::string& fileName)
{
    if (fileName == mapcheck::StandardInputName) {
        runtime::FileInput input(STDIN_FILENO, "standard input");
        return runtime::ReadWhole(input);
    }
    return runtime::ReadWholeFile(fileName);
}

} // namespace roommap
