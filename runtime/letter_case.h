#pragma once
// Letter case in the code page: every letter of Windows-1250 that has its other
// case in the code page changes (Č and č, Ł and ł as well as A and a); every other
// byte stays as it is.

#include <string>
#include <string_view>

namespace runtime {

std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

} // namespace runtime
