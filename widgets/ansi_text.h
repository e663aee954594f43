#pragma once
// The code page at the widget edge: the system's byte strings become QStrings
// only when they are shown, and typed text becomes a byte string once.

#include <QString>

#include <string>
#include <string_view>

namespace widgets {

QString ToQString(std::string_view ansi);

// Characters the code page cannot hold become '?', as the platform's own conversion does.
std::string ToAnsi(const QString& text);

} // namespace widgets
