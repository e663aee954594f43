/*
 * Turns the widget's document and the raw log text into string lists of the same form, with U+2028
 * for a break inside a line, so that tests can compare them directly.
 */
#include "tests/widgets/game/shown_log.h"

#include "widgets/ansi_text.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

namespace game::window::fixtures {

QStringList ShownLines(const QPlainTextEdit& view)
{
    QStringList lines;
    for (QTextBlock block = view.document()->firstBlock(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

QStringList ExpectedLines(std::string_view logText)
{
    QStringList lines;
    for (;;) {
        const std::size_t end = logText.find("\r\n");
        QString line = widgets::ToQString(logText.substr(0, end));
        line.replace(u'\r', u'\u2028').replace(u'\n', u'\u2028');
        lines << line;
        // Empty text, or text ending in CR LF, gives a last empty line.
        if (end == std::string_view::npos)
            return lines;
        logText.remove_prefix(end + 2);
    }
}

} // namespace game::window::fixtures
