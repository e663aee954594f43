/*
 * Escapes text in a single pass, so the ampersand of an entity just written is not escaped again.
 * Apostrophes stay, so attribute values need double quotes.
 */
#include "runtime/markup_text.h"

namespace runtime {

std::string MarkupText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char byte : text) {
        switch (byte) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += byte;
        }
    }
    return escaped;
}

} // namespace runtime
