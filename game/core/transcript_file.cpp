#include "game/core/transcript_file.h"

#include "game/core/transcript_text.h"
#include "runtime/write_all.h"

#include <memory>

namespace game {

void SaveTranscript(const std::string& fileName, std::string_view logText, const runtime::FileSystem& files)
{
    const std::unique_ptr<runtime::OutputFile> file = files.OpenToReplace(fileName);
    // The whole log is final here: it is only converted, a piece at a time.
    TranscriptText text;
    for (std::size_t at = 0; at < logText.size(); at += TranscriptStream::PieceBytes)
        runtime::WriteWhole(*file, fileName, text.FromGame(logText.substr(at, TranscriptStream::PieceBytes)));
    file->Commit();
}

} // namespace game
