/*
 * Serves a string block by block, returning a short count at its end.
 */
#include "tests/support/stream_input.h"

#include "runtime/errors.h"

#include <algorithm>
#include <cstring>

namespace test_support {

std::size_t StreamInput::BlockRead(void* buffer, std::size_t count)
{
    // Tests the count asked for, not the bytes left: at position 4 with failAt 8, reading 5 throws
    // before anything is copied, reading 4 does not.
    if (failAt_ && position_ + count > *failAt_)
        throw runtime::InOutError("Injected read failure");
    const std::size_t moved = std::min(count, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, moved);
    position_ += moved;
    return moved;
}

} // namespace test_support
