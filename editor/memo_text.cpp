#include "editor/memo_text.h"

#include "widgets/ansi_text.h"
#include "widgets/display_pieces.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace editor {

namespace {

// A block that goes on with the line of the block before it.
constexpr int Continuation = 1;

// The description's lines, each CR LF, lone CR or lone LF one break, in the
// pieces they are shown in: each piece with whether it continues a line.
template <typename Shown>
void ForEachPiece(std::string_view description, Shown shown)
{
    for (;;) {
        const std::size_t end = static_cast<std::size_t>(
            std::find_if(description.begin(), description.end(), [](char c) { return c == '\r' || c == '\n'; })
            - description.begin());
        const std::string_view line = description.substr(0, end);
        const std::size_t pieces = widgets::PieceCount(line.size());
        for (std::size_t k = 0; k < pieces; ++k) {
            const std::size_t start = widgets::PieceStart(line, k);
            shown(line.substr(start, widgets::PieceStart(line, k + 1) - start), k > 0);
        }
        if (end == description.size())
            return;
        const bool crLf = description.substr(end, 2) == "\r\n";
        description.remove_prefix(end + (crLf ? 2 : 1));
    }
}

bool Continues(const QTextBlock& block)
{
    return block.userState() == Continuation;
}

// The block's text with a line break typed within it (Shift+Enter) as '\n'.
QString LinesOf(const QTextBlock& block)
{
    // toPlainText() would turn no-break spaces, a character of the code page, into blanks.
    QString text = block.text();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

bool Holds(const QPlainTextEdit& memo, std::string_view description)
{
    QTextBlock block = memo.document()->firstBlock();
    bool same = true;
    ForEachPiece(description, [&](std::string_view piece, bool continues) {
        if (!same)
            return;
        same = block.isValid() && (Continues(block) == continues || !block.previous().isValid())
            && block.text() == widgets::ToQString(piece);
        block = block.next();
    });
    return same && !block.isValid();
}

} // namespace

void ShowDescription(QPlainTextEdit& memo, std::string_view description)
{
    if (Holds(memo, description))
        return;
    QTextDocument& document = *memo.document();
    // A description shown anew is nothing to undo, as the platform's memo has it.
    document.setUndoRedoEnabled(false);
    memo.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    bool first = true;
    ForEachPiece(description, [&](std::string_view piece, bool continues) {
        if (!std::exchange(first, false))
            cursor.insertBlock();
        cursor.block().setUserState(continues ? Continuation : -1);
        cursor.insertText(widgets::ToQString(piece));
    });
    cursor.endEditBlock();
    document.setUndoRedoEnabled(true);
    memo.moveCursor(QTextCursor::Start);
}

std::string TypedText(const QPlainTextEdit& memo)
{
    QString text;
    for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block.previous().isValid() && !Continues(block))
            text += QLatin1Char('\n');
        text += LinesOf(block);
    }
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toStdString();
}

} // namespace editor
