/*
 * Runs the map reader over bytes held in memory, so no file is needed.
 */
#include "tests/support/loaded_map.h"

#include "runtime/block_input.h"

namespace test_support {

mapcheck::LoadedMap ReadMapBytes(const std::string& bytes)
{
    runtime::MemoryInput input(bytes);
    return mapcheck::ReadMap(input);
}

} // namespace test_support
