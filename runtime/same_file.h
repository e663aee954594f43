#pragma once
// An output that is also an input: writing it would destroy what is being read
// (a page written over its map, a map built over its JSON, a transcript added
// to the map it is a game of). A command that writes a file compares it with
// what it reads before it writes anything.

#include <string>
#include <vector>

namespace runtime {

// Throws InOutError ("Cannot create file "<output>". It is also the input
// "<input>"") when output and one of inputs are the same regular file (device
// and inode, every link followed, hard links alike). A name that names no
// regular file (missing, a device, a FIFO) clashes with nothing.
void RefuseOutputThatIsAnInput(const std::string& output, const std::vector<std::string>& inputs);

// The same for the file open at descriptor (standard output), named shownName
// ("Cannot write to <shownName>. It is also the input "<input>"").
void RefuseOutputThatIsAnInput(int descriptor, const std::string& shownName, const std::vector<std::string>& inputs);

} // namespace runtime
