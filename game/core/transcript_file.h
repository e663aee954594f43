#pragma once
// A transcript saved as a text file: the status log as the text of TranscriptText
// (UTF-8, line feeds, '?' for control characters) with the transcript's notes,
// through the same atomic save as every other file.

#include "game/core/status_log.h"
#include "runtime/file_system.h"

#include <string>

namespace game {

// Replaces the file with the log's text. Throws InOutError when anything fails;
// the old file then stays as it was.
void SaveTranscript(const std::string& fileName, const StatusLog& log,
    const runtime::FileSystem& files = runtime::SystemFiles());

} // namespace game
