#pragma once
// Text put into XML or HTML, as character data or as a quoted attribute's value.

#include <string>
#include <string_view>

namespace runtime {

// text with &, <, > and " written as their entities; every other byte as it is.
std::string MarkupText(std::string_view text);

} // namespace runtime
