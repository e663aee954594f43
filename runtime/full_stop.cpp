/*
 * Adds or strips a closing full stop by looking at the last character alone.
 */
#include "runtime/full_stop.h"

namespace runtime {

std::string WithFullStop(std::string_view text)
{
    std::string sentence(text);
    // Empty text becomes ".".
    if (!sentence.ends_with('.'))
        sentence += '.';
    return sentence;
}

std::string_view WithoutFullStop(std::string_view text)
{
    // Strips one only: "Wait..." becomes "Wait..".
    if (text.ends_with('.'))
        text.remove_suffix(1);
    return text;
}

} // namespace runtime
