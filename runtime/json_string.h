#pragma once
// A code-page byte string as a JSON string literal, the readable form of a
// description wherever the tools print one.

#include <ostream>
#include <string>
#include <string_view>

namespace runtime {

// The bytes decoded from Windows-1250 as a quoted JSON string in UTF-8, written
// to out in pieces as it is made, so that a text of any length costs a small
// buffer. Control characters (C0, DEL and C1) are escaped, so every byte shows
// plainly and a line break never breaks the line.
void WriteJsonString(std::ostream& out, std::string_view ansi);

// The same literal as a string.
std::string JsonString(std::string_view ansi);

} // namespace runtime
