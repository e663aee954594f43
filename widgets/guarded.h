#pragma once
// The default error display: every handler runs guarded, so that an error raised
// by our code or the run-time layer is shown in an error box and never crosses
// into Qt's event loop. What the handler did before the error stays done.

#include "widgets/dialogs.h"

#include <QString>

#include <exception>
#include <string_view>

namespace widgets {

// The text the error box shows: the error's message (UTF-8) with a full stop,
// "Out of memory." when memory ran out.
QString ErrorText(std::string_view message);
QString ErrorText(const std::exception& error);

// True when the handler ran to its end; false when an error was shown.
template <typename Handler>
bool RunGuarded(Dialogs& dialogs, QWidget* parent, Handler&& handler) noexcept
{
    try {
        try {
            handler();
            return true;
        } catch (const std::exception& error) {
            dialogs.ShowError(parent, ErrorText(error));
        }
    } catch (...) {
        // Showing the box itself failed; nothing more can be shown.
    }
    return false;
}

} // namespace widgets
