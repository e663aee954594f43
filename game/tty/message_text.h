#pragma once
// What the terminal player says on standard error: names in its messages are
// shown so that the reader sees the name that was used, and a name holding a
// control character cannot drive the terminal.

#include <string>
#include <string_view>

namespace game::tty {

// The text with each control character escaped: TAB, LF and CR as \t, \n and \r,
// the others (ESC, BEL, DEL, C1, also a stray byte 0x80 to 0x9F) as \xHH.
std::string EscapedControls(std::string_view text);

// A name in double quotes, its control characters, quotes and backslashes escaped,
// so that blanks at either end stay visible.
std::string QuotedName(std::string_view name);

// The message as a line on standard error, its control characters escaped.
void WriteMessage(std::string_view message);

// "Out of memory." as a line on standard error, written without asking for memory.
void WriteOutOfMemory();

} // namespace game::tty
