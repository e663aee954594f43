#pragma once
// The status log two ways: as the window shows it (its status box's text as a
// reader reads it, a line per row break) and as the log's text says it should
// be shown (a line per CR LF-separated piece, a lone CR or LF as a line break
// inside its line).

#include <QStringList>

#include <string_view>

namespace game::window {
class StatusView;
}

namespace game::window::fixtures {

QStringList ShownLines(const StatusView& view);
QStringList ExpectedLines(std::string_view logText);

} // namespace game::window::fixtures
