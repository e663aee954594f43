#pragma once
// The status log two ways: as the window shows it, and as the log's text says it
// should be shown (a line per CR LF-separated piece, a lone CR or LF as a line
// break inside its line).

#include <QStringList>

#include <string_view>

class QPlainTextEdit;

namespace game::window::fixtures {

QStringList ShownLines(const QPlainTextEdit& view);
QStringList ExpectedLines(std::string_view logText);

} // namespace game::window::fixtures
