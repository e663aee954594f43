#pragma once

class QWidget;

namespace widgets {

// Escape closes the window, as it closes the platform's dialogs, wherever its
// focus is; a widget of the window that takes Escape for itself keeps it.
void CloseOnEscape(QWidget& window);

} // namespace widgets
