#pragma once
// Writing bytes to a file descriptor, all of them.

#include <string_view>

namespace game::tty {

// Writes every byte, retrying interrupted and partial writes; gives up silently
// when the descriptor is closed or broken, since there is nobody left to tell.
void WriteAll(int descriptor, std::string_view bytes);

} // namespace game::tty
