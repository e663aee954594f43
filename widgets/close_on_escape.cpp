/*
 * Ties Escape to the window's own close(), so its closeEvent can still refuse.
 */
#include "widgets/close_on_escape.h"

#include <QShortcut>
#include <QWidget>

namespace widgets {

void CloseOnEscape(QWidget& window)
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

} // namespace widgets
