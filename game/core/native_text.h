#pragma once
// File names, and the system's words about files, are native text (UTF-8); the
// status log holds the code page's bytes.

#include <string>
#include <string_view>

namespace game {

// The native text in the log's code page: characters that the code page lacks,
// and bytes that are not UTF-8, become "?".
std::string NativeTextForLog(std::string_view native);

} // namespace game
