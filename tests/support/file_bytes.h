#pragma once
// A whole file's bytes, written or read in one go.

#include <string>

namespace test_support {

// Replaces the file; throws when it cannot be written, so that a test never goes
// on with a file it believes is there.
void WriteFile(const std::string& path, const std::string& bytes);

// Nothing when the file cannot be read.
std::string ReadFile(const std::string& path);

} // namespace test_support
