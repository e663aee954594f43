#pragma once
// Writing every byte, with one rule for every writer: taking fewer bytes than
// given is a failure, never a success.

#include "runtime/block_output.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace runtime {

// Writes every byte to the descriptor, retrying interrupted and partial writes.
// Returns how many were written: fewer than given when the system failed the
// write, with errno saying why (EIO when it took nothing).
std::size_t WriteAll(int descriptor, std::string_view bytes);

// Throws InOutError naming fileName when output takes fewer bytes than given.
void WriteWhole(BlockOutput& output, const std::string& fileName, std::string_view bytes);

} // namespace runtime
