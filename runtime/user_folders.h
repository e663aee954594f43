#pragma once
// The per-user folders of the XDG base directories, where the programs keep what
// outlives a run: state (the last game, an unsaved map, recent maps), data (kept
// transcripts) and settings.

#include <cstddef>
#include <optional>
#include <string>

namespace runtime {

// $XDG_STATE_HOME, $XDG_DATA_HOME and $XDG_CONFIG_HOME, each followed by
// "/<program>"; a variable that is unset, empty or not an absolute path stands
// for ~/.local/state, ~/.local/share and ~/.config.
std::string StateFolder(const std::string& program);
std::string DataFolder(const std::string& program);
std::string ConfigFolder(const std::string& program);

// What another user may change is never the user's own: a folder that exists
// from the base folder of the XDG rules that holds this one ($XDG_STATE_HOME,
// ~/.config, ...) down to it, or this folder alone when none holds it, must
// belong to the user and be writable by nobody else. Throws InOutError
// ("Cannot use folder ...", naming the first that is not) otherwise.
void RefuseSharedFolders(const std::string& folder);

// Makes the folder and any missing parent, readable by the user alone. Throws
// InOutError when one cannot be made, or when RefuseSharedFolders refuses it.
void MakeFolders(const std::string& folder);

// A small file whole: nothing when it does not exist; throws InOutError when it
// cannot be read or holds more than limit bytes, or when RefuseSharedFolders
// refuses its folder.
std::optional<std::string> ReadSmallFile(const std::string& fileName, std::size_t limit = 1 << 16);

// Whether the file is there, links followed; throws InOutError ("Cannot open
// file ...", in the system's words) when the system cannot tell, as for a link loop.
bool FileExists(const std::string& fileName);

// Replaces the file with bytes through AtomicFile, making its folder first.
void WriteSmallFile(const std::string& fileName, const std::string& bytes);

} // namespace runtime
