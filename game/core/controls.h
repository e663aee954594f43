#pragma once
// The eight command keywords and their file "Controls.txt": one keyword a line,
// in the order Help, Quit, Look, Go, West, East, North, South, CR LF after each.

#include "runtime/block_input.h"
#include "runtime/file_system.h"

#include <array>
#include <string>

namespace game {

struct TKontrole {
    std::string Help;
    std::string Quit;
    std::string Look;
    std::string Go;
    std::string West;
    std::string East;
    std::string North;
    std::string South;
};

// Direction words by direction index minus one: North, West, South, East.
using DirectionWords = std::array<std::string, 4>;

// Reads eight lines into controls by the keyword file's line rules; missing lines
// read as empty keywords. Throws InOutError when the system fails a read, and
// LineTooLong for a keyword over 1 MiB (which keeps its first 1 MiB); the
// keywords read before it keep their new values.
void ReadControls(runtime::BlockInput& input, TKontrole& controls);

// Opens and reads the named file. Throws InOutError ("Cannot open file "<full
// path>". File not found" for a missing file, "... Is a directory" for a folder, "... is not a regular file" for a FIFO or
// device) without changing a keyword when the file cannot be opened.
void LoadControls(const std::string& fileName, TKontrole& controls);

// The keyword file that holds these keywords: each followed by CR LF.
std::string ControlsFileBytes(const TKontrole& controls);

// Writes the eight keywords, each followed by CR LF. The file is replaced as a
// whole; when anything fails it throws InOutError and the old file stays as it was.
void SaveControls(const std::string& fileName, const TKontrole& controls,
    const runtime::FileSystem& files = runtime::SystemFiles());

DirectionWords BuildDirectionNames(const TKontrole& controls);

// The keywords of the shipped sample Controls.txt, for the tools that replay or
// plan walks without a keyword file; the game itself has none built in.
TKontrole StandardKeywords();

// The keywords as the Controls dialog stores its edits: the code page's letters
// upper-cased, every other byte (blanks, digits, signs) kept.
TKontrole UpperCaseKeywords(const TKontrole& typed);

} // namespace game
