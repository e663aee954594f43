// The game core's fuzz entry: the first byte picks the harness, so that one
// target (with one corpus folder, a subfolder per harness) covers all three.
#include "tests/fuzz/game/harnesses.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace game::fuzzing;
    if (size == 0)
        return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0: {
        InputBytes input(data + 1, size - 1);
        FuzzCommands(input);
        break;
    }
    case 1: FuzzControls(rest); break;
    default: FuzzSavedGame(rest); break;
    }
    return 0;
}
