#include "widgets/ansi_text.h"

#include "runtime/ansi.h"

#include <QList>

namespace widgets {

QString ToQString(std::string_view ansi)
{
    QString text(static_cast<qsizetype>(ansi.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char byte : ansi)
        *out++ = QChar(static_cast<char16_t>(runtime::AnsiToUnicode(static_cast<unsigned char>(byte))));
    return text;
}

std::string ToAnsi(const QString& text)
{
    std::string ansi;
    ansi.reserve(static_cast<std::size_t>(text.size()));
    for (char32_t character : text.toUcs4()) {
        auto byte = runtime::UnicodeToAnsi(character);
        ansi += byte ? static_cast<char>(*byte) : '?';
    }
    return ansi;
}

} // namespace widgets
