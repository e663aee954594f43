/*
 * Turns the view's text and the log's bytes into lists of lines that tests compare directly.
 */
#include "tests/widgets/game/shown_log.h"

#include "game/window/status_view.h"
#include "widgets/ansi_text.h"

namespace game::window::fixtures {

QStringList ShownLines(const StatusView& view)
{
    return view.Characters(0, view.CharacterCount()).split(u'\n');
}

QStringList ExpectedLines(std::string_view logText)
{
    QStringList lines;
    for (;;) {
        const std::size_t end = logText.find("\r\n");
        QString line = widgets::ToQString(logText.substr(0, end));
        // CR LF is already cut away, so a CR or LF left here is lone: "one\ntwo" stays one line.
        line.replace(u'\r', u'\u2028').replace(u'\n', u'\u2028');
        lines << line;
        if (end == std::string_view::npos)
            return lines;
        logText.remove_prefix(end + 2);
    }
}

} // namespace game::window::fixtures
