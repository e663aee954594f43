#pragma once
// The keywords as a fresh Controls.txt holds them: one a line, CR LF after each.

#include <string>

namespace test_support {

inline const std::string StandardKeywords = "HELP\r\nQUIT\r\nLOOK\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n";

} // namespace test_support
