#pragma once
// Debian's Inform 6 compiler and standard library: found, and run on a story's
// source in a folder that only the user can read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace storyfile {

// Where Debian's inform6-library puts the standard library.
inline constexpr const char* DebianInformLibrary = "/usr/share/inform6/library";

struct InformTools {
    std::string Compiler;      // the inform6 program
    std::string LibraryFolder; // the standard library's folder
};

// Finds inform6 in the folders that searchPath lists (as PATH does) and the
// standard library in libraryFolder. Throws runtime::Error, one line naming the
// Debian packages to install, when either is missing.
InformTools FindInform(std::string_view searchPath, const std::string& libraryFolder = DebianInformLibrary);

// The same in the folders of PATH.
InformTools FindInform();

// How a compile ended: with the story, or with what made it too large.
struct CompiledStory {
    std::optional<std::string> Story;         // the story file's bytes
    std::optional<std::uint64_t> StoryBytes;  // when larger than the version holds: how large it would be
    bool TablesOverflow = false;              // the tables outgrew the 64 KB the Z-machine reads
};

// Compiles the source as a story of the Z-machine version (5 or 8). Throws
// InOutError when the private folder or its files cannot be made, and
// runtime::Error when the compiler cannot be run or fails for another reason
// (quoting its first error).
CompiledStory CompileStory(const InformTools& tools, std::string_view source, int version);

} // namespace storyfile
