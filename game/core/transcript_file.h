#pragma once
// A transcript saved as a text file: the status log as the text of TranscriptText
// (UTF-8, line feeds, '?' for control characters), through the same atomic save
// as every other file.

#include "runtime/file_system.h"

#include <string>
#include <string_view>

namespace game {

// Replaces the file with the log's text. Throws InOutError when anything fails;
// the old file then stays as it was.
void SaveTranscript(const std::string& fileName, std::string_view logText,
    const runtime::FileSystem& files = runtime::SystemFiles());

} // namespace game
