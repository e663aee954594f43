/*
 * Tells screen readers a list's current row once the list has taken the focus.
 */
#include "editor/current_row_teller.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QEvent>
#include <QTimer>

namespace editor {

CurrentRowTeller::CurrentRowTeller(QAbstractItemView& list) : QObject(&list), list_(list)
{
    list_.installEventFilter(this);
}

bool CurrentRowTeller::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the list handles the event; the zero timer puts the telling off until
    // control is back in the event loop.
    if (watched == &list_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, this, &CurrentRowTeller::TellCurrentRow);
    return QObject::eventFilter(watched, event);
}

void CurrentRowTeller::TellCurrentRow()
{
    const QModelIndex current = list_.currentIndex();
    // By then the focus may have moved on, or no row may be current.
    if (!list_.hasFocus() || !current.isValid())
        return;
    QAccessibleEvent focus(&list_, QAccessible::Focus);
    focus.setChild(current.row());
    QAccessible::updateAccessibility(&focus);
}

} // namespace editor
