#pragma once
// Room map bytes, scratch folders and the roommap binary, for the tool's tests.

#include "tools/roommap/map_reading.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace roommap::testing {

// The cases of the table tests show by their name in test names and failures,
// not as raw bytes.
template <typename Case>
    requires requires(const Case& testCase) { testCase.Name; }
void PrintTo(const Case& testCase, std::ostream* out)
{
    *out << testCase.Name;
}

struct RoomSpec {
    std::string Description;
    std::int64_t North = 0;
    std::int64_t West = 0;
    std::int64_t South = 0;
    std::int64_t East = 0;
};

// Map bytes as the file holds them: the header, then each room whole.
std::string MapBytes(std::int64_t header, const std::vector<RoomSpec>& rooms);

// Bytes written out of hexadecimal pairs; blanks between them are ignored.
std::string FromHex(const std::string& hex);

// Reads map bytes as the tool does.
LoadedMap ReadBytes(const std::string& bytes);

// A folder of its own for one test, removed with everything in it afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path(const std::string& name) const;
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path folder_;
};

struct ToolRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs the built roommap with these arguments and standard input, and waits for it.
ToolRun RunRoommap(const std::vector<std::string>& arguments, const std::string& input = "");

} // namespace roommap::testing
