/*
 * Builds the error box's text; the exception overload extracts the message and passes it to the
 * other.
 */
#include "widgets/guarded.h"

#include "runtime/errors.h"
#include "runtime/full_stop.h"

namespace widgets {

QString ErrorText(std::string_view message)
{
    return QString::fromStdString(runtime::WithFullStop(message));
}

QString ErrorText(const std::exception& error)
{
    return ErrorText(runtime::ErrorMessage(error));
}

} // namespace widgets
