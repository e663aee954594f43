/*
 * Replays the whole log with its notes through a text stream into a replacement file, which takes
 * the old one's place only once everything is written.
 */
#include "game/core/transcript_file.h"

#include "game/core/transcript_text.h"
#include "runtime/write_all.h"

#include <memory>

namespace game {

void SaveTranscript(const std::string& fileName, const StatusLog& log, const runtime::FileSystem& files)
{
    const std::unique_ptr<runtime::OutputFile> file = files.OpenToReplace(fileName);
    TranscriptStream stream = TextTranscriptStream([&](std::string_view bytes) { runtime::WriteWhole(*file, fileName, bytes); });
    log.Retell(stream);
    stream.Flush();
    file->Commit();
}

} // namespace game
