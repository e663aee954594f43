#pragma once
// A block write that takes every byte or fails: a short write is no success.

#include "runtime/block_output.h"

#include <string>
#include <string_view>

namespace game {

// Throws InOutError naming fileName when output takes fewer bytes than given.
void WriteWhole(runtime::BlockOutput& output, const std::string& fileName, std::string_view bytes);

} // namespace game
