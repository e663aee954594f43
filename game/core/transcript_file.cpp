#include "game/core/transcript_file.h"

#include "game/core/transcript_text.h"
#include "runtime/atomic_file.h"
#include "runtime/write_all.h"

namespace game {

void SaveTranscript(const std::string& fileName, std::string_view logText)
{
    runtime::AtomicFile file(fileName);
    TranscriptStream stream = TextTranscriptStream([&](std::string_view bytes) { runtime::WriteWhole(file, fileName, bytes); });
    stream.LogAppended(logText);
    stream.Flush();
    file.Commit();
}

} // namespace game
