#pragma once
// The roommap binary run, and bytes from hexadecimal, for the tool's tests; with
// the shared map bytes, map reading and folders at hand.

#include "tests/support/case_name.h"
#include "tests/support/child_process.h"
#include "tests/support/loaded_map.h"
#include "tests/support/map_bytes.h"
#include "tests/support/room_spec.h"
#include "tests/support/temp_folder.h"

#include <string>
#include <vector>

namespace roommap::fixtures {

using test_support::MapFileBytes;
using test_support::PrintTo;
using test_support::ReadMapBytes;
using test_support::RoomSpec;
using test_support::TempFolder;

// Bytes written out of hexadecimal pairs; blanks between them are ignored.
std::string FromHex(const std::string& hex);

struct ToolRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs the built roommap with these arguments and standard input, and waits for
// it; environment holds NAME=value settings put into ours for it.
ToolRun RunRoommap(const std::vector<std::string>& arguments, const std::string& input = "",
                   const std::vector<std::string>& environment = {});

// Runs any program so, with what it prints caught.
ToolRun RunCatching(test_support::ChildProgram program, const std::string& input = "");

} // namespace roommap::fixtures
