#pragma once
// Letter case as the system knows it: only the ASCII letters change, every other
// byte of the code page (letters with diacritics included) stays as it is.

#include <string>
#include <string_view>

namespace runtime {

inline std::string UpperCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

inline std::string LowerCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

} // namespace runtime
