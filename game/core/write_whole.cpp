/*
 * Compares the count that a block write returns with the count asked for and turns a difference
 * into an exception.
 */
#include "game/core/write_whole.h"

#include "runtime/errors.h"

namespace game {

void WriteWhole(runtime::BlockOutput& output, const std::string& fileName, std::string_view bytes)
{
    if (output.BlockWrite(bytes.data(), bytes.size()) != bytes.size())
        throw runtime::InOutError::CannotWrite(fileName, "Not every byte could be written");
}

} // namespace game
