#include "widgets/ansi_text.h"

#include "runtime/ansi.h"

#include <QList>

#include <array>

namespace widgets {

QString ToQString(std::string_view ansi)
{
    // Every character of the code page is one UTF-16 unit; a table looks each up
    // at the speed of copying, for descriptions of hundreds of megabytes.
    static const std::array<char16_t, 256> units = [] {
        std::array<char16_t, 256> table{};
        for (std::size_t byte = 0; byte < table.size(); ++byte)
            table[byte] = static_cast<char16_t>(runtime::AnsiToUnicode(static_cast<unsigned char>(byte)));
        return table;
    }();
    QString text(static_cast<qsizetype>(ansi.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char byte : ansi)
        *out++ = QChar(units[static_cast<unsigned char>(byte)]);
    return text;
}

std::string ToAnsi(const QString& text)
{
    std::string ansi;
    ansi.reserve(static_cast<std::size_t>(text.size()));
    // Going by code points makes a character outside the basic plane one '?', not one for each
    // surrogate.
    for (char32_t character : text.toUcs4()) {
        auto byte = runtime::UnicodeToAnsi(character);
        ansi += byte ? static_cast<char>(*byte) : '?';
    }
    return ansi;
}

} // namespace widgets
