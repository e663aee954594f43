#include "guarded.h"

namespace widgets {

QString ErrorText(const std::exception& error)
{
    QString text = QString::fromUtf8(error.what());
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

} // namespace widgets
