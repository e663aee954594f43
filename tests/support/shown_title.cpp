#include "tests/support/shown_title.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace test_support {

QString ShownTitle(const QWidget& window)
{
    const QString title = window.windowHandle() ? window.windowHandle()->title() : window.windowTitle();
    // With no display name of its own, the application answers with its name, and nothing is appended.
    const QString displayName = QGuiApplication::applicationDisplayName();
    if (displayName == QCoreApplication::applicationName() || title.endsWith(displayName))
        return title;
    return title.isEmpty() ? displayName : title + QStringLiteral(" \u2014 ") + displayName;
}

} // namespace test_support
