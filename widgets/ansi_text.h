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

// The characters of text that the code page cannot hold (ToAnsi makes them '?'),
// each once, in the order they stand; empty when it holds them all.
QString UnheldCharacters(const QString& text);

} // namespace widgets
