#pragma once
// The verbs that keep maps under version control: diff, textconv, merge and
// git-setup. Each writes its result to out and what went wrong to err, one line
// each starting with "roommap: ".

#include <ostream>
#include <string>

namespace roommap {

// Explains NEW as edits of OLD and prints them (as JSON with json). Returns 0
// when the maps are equal, 1 when they differ, 2 when one cannot be read or is
// damaged, as diff does.
int Diff(const std::string& oldFile, const std::string& newFile, bool json, std::ostream& out, std::ostream& err);

// Prints the map a line a room, the text git diff shows; a damaged map prints
// the rooms read and a last line that says where it ends. Throws runtime::Error
// for a file that cannot be read.
int Textconv(const std::string& mapFile, std::ostream& out);

// Applies both sides' edits to BASE and writes the map to output (OURS, as
// git's merge driver does), atomically once all three are read; conflicts are
// listed on err. Returns 0 merged, 1 with conflicts (OURS' values kept), 2 when
// a map cannot be read or is damaged, and then writes nothing.
int Merge(const std::string& baseFile, const std::string& oursFile, const std::string& theirsFile,
          const std::string& output, std::ostream& err);

// Writes into the repository of the current folder the .gitattributes lines
// and the git config that make git diff and merge room maps (*.sobe and Sobe)
// with this roommap, and prints what it did. Throws runtime::Error when no
// repository is found or git fails.
int GitSetup(std::ostream& out);

} // namespace roommap
