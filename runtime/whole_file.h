#pragma once
// Reading a whole file into memory, for what needs all of it at once.

#include "runtime/block_input.h"

#include <string>

namespace runtime {

// Everything left in input, which is closed afterwards. A file of known size is
// read into a string of exactly that size; anything past it (a pipe, a file
// that grew) is appended. Throws InOutError when a read or the close fails.
std::string ReadWhole(InputFile& input);

// The named file's bytes; throws InOutError when it cannot be opened or read.
std::string ReadWholeFile(const std::string& fileName);

} // namespace runtime
