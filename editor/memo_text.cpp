/*
 * Converts line breaks between a room's description and the memo: everything becomes '\n' for
 * showing and comparing, and CR LF for storing.
 */
#include "editor/memo_text.h"

#include "widgets/ansi_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace editor {

QString MemoLines(std::string_view description)
{
    QString lines = widgets::ToQString(description);
    // Pairs go first; otherwise the lone CR step would turn "a\r\nb" into two breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

QString MemoLines(const QPlainTextEdit& memo)
{
    // toPlainText() would turn no-break spaces, a character of the code page, into blanks.
    QString lines = memo.document()->toRawText();
    lines.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    lines.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return lines;
}

void ShowDescription(QPlainTextEdit& memo, std::string_view description)
{
    const QString lines = MemoLines(description);
    // Setting the text would reset the cursor and the undo history, so equal text is skipped.
    if (lines != MemoLines(memo))
        memo.setPlainText(lines);
}

std::string TypedText(const QPlainTextEdit& memo)
{
    QString text = MemoLines(memo);
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toStdString();
}

} // namespace editor
