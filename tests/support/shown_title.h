#pragma once
// The title that the desktop shows for a window. Where the platform draws the
// titles (X11, Wayland; not the offscreen platform that the tests run on), Qt
// appends " — " and the application's display name to every window's title, once
// the program has set one, unless the title already ends with it. This applies
// that rule to the title that Qt hands the platform.

#include <QString>

class QWidget;

namespace test_support {

QString ShownTitle(const QWidget& window);

} // namespace test_support
