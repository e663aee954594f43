#include "game/window/status_box_viewer.h"

#include "widgets/ansi_text.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace game::window {

namespace {

constexpr char16_t LineBreakInBlock = u'\u2028';

} // namespace

StatusBoxViewer::StatusBoxViewer(QPlainTextEdit& view) : view_(view) {}

QString StatusBoxViewer::TextForView(std::string_view bytes)
{
    const QString text = widgets::ToQString(bytes);
    QString drawn;
    drawn.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            drawn += u'\n';
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            drawn += LineBreakInBlock;
        } else {
            drawn += c;
        }
    }
    return drawn;
}

void StatusBoxViewer::LogCleared()
{
    view_.clear();
    pendingCr_ = false;
}

void StatusBoxViewer::LogAppended(std::string_view bytes)
{
    if (bytes.empty())
        return;
    QTextCursor end(view_.document());
    end.movePosition(QTextCursor::End);
    if (pendingCr_ && bytes.front() == '\n') {
        // The CR drawn at the end was the first half of a line break after all.
        end.deletePreviousChar();
        end.insertBlock();
        bytes.remove_prefix(1);
    }
    end.insertText(TextForView(bytes));
    pendingCr_ = !bytes.empty() && bytes.back() == '\r';
    ShowNewestLater();
}

void StatusBoxViewer::LastLineReplaced(std::string_view line)
{
    QTextDocument& document = *view_.document();
    QTextBlock last = document.lastBlock();
    // An empty last block after another one means the log ends with CR LF: its
    // last line is the block before, and the break after it stays.
    const bool terminated = last.length() == 1 && document.blockCount() > 1;
    if (terminated)
        last = last.previous();
    QTextCursor cursor(last);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(TextForView(line));
    pendingCr_ = !terminated && !line.empty() && line.back() == '\r';
    ShowNewestLater();
}

void StatusBoxViewer::ShowNewestLater()
{
    if (showNewestQueued_)
        return;
    showNewestQueued_ = true;
    // Handled before the view's own repaint request, which is posted at low priority.
    QMetaObject::invokeMethod(&scrollReceiver_, [this] { ShowNewest(); }, Qt::QueuedConnection);
}

void StatusBoxViewer::ShowNewest()
{
    showNewestQueued_ = false;
    view_.moveCursor(QTextCursor::End);
    view_.ensureCursorVisible();
}

} // namespace game::window
