#pragma once
// Map bytes read as the tool reads them, and the roommap binary run, for the
// tool's tests; with the shared map bytes and folders at hand.

#include "tests/support/map_bytes.h"
#include "tests/support/room_spec.h"
#include "tests/support/temp_folder.h"
#include "mapcheck/map_reading.h"

#include <ostream>
#include <string>
#include <vector>

namespace roommap::fixtures {

// The cases of the table tests show by their name in test names and failures,
// not as raw bytes.
template <typename Case>
    requires requires(const Case& testCase) { testCase.Name; }
void PrintTo(const Case& testCase, std::ostream* out)
{
    *out << testCase.Name;
}

using test_support::MapFileBytes;
using test_support::RoomSpec;
using test_support::TempFolder;

// Bytes written out of hexadecimal pairs; blanks between them are ignored.
std::string FromHex(const std::string& hex);

// Reads map bytes as the tool does.
mapcheck::LoadedMap ReadBytes(const std::string& bytes);

struct ToolRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs the built roommap with these arguments and standard input, and waits for it.
ToolRun RunRoommap(const std::vector<std::string>& arguments, const std::string& input = "");

} // namespace roommap::fixtures
