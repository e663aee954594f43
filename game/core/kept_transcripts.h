#pragma once
// Transcripts kept without asking: one file per session in a folder of the
// player's own, named by the local date and time the session began
// ("2026-12-25_14-03-59.txt", "..._14-03-59-2.txt" for a second one in that
// second), the newest KeptTranscripts of them kept.

#include "runtime/append_file.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace game {

inline constexpr std::size_t KeptTranscripts = 50;

// The folder the front ends keep them in: $XDG_DATA_HOME/quorrin/transcripts.
std::string KeptTranscriptsFolder();

// Makes the folder, creates an empty file for a session begun at started under
// a name no file there has, readable by the player alone, and removes the
// oldest kept transcripts beyond the newest KeptTranscripts: the new one always
// stays, however the clock stood when the others were named, and the others
// are ranked by their names; files not named as kept transcripts are never
// touched. Returns the new file, open to be added to, so that nothing can make
// it again by another mode. Throws InOutError when the folder or the file
// cannot be made.
runtime::AppendFile NewKeptTranscript(const std::string& folder, std::chrono::system_clock::time_point started);

} // namespace game
