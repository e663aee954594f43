#include "widgets/guarded.h"

namespace widgets {

QString ErrorText(const QString& message)
{
    return message.endsWith(QLatin1Char('.')) ? message : message + QLatin1Char('.');
}

QString ErrorText(const std::exception& error)
{
    return ErrorText(QString::fromUtf8(error.what()));
}

} // namespace widgets
