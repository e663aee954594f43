#pragma once
// Reading a whole file into memory, for the verbs that need all of it at once.

#include <string>

namespace roommap {

// The file's bytes; "-" reads standard input. A file of known size is read into
// a string of exactly that size. Throws InOutError when it cannot be opened or read.
std::string ReadWholeFile(const std::string& fileName);

} // namespace roommap
