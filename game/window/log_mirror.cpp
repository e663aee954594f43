#include "game/window/log_mirror.h"

#include "widgets/ansi_text.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace game_window {

namespace {

constexpr char16_t kLineBreakInBlock = u'\u2028';

} // namespace

LogMirror::LogMirror(QPlainTextEdit& view) : view_(view) {}

QString LogMirror::Drawn(std::string_view bytes)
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
            drawn += kLineBreakInBlock;
        } else {
            drawn += c;
        }
    }
    return drawn;
}

void LogMirror::LogCleared()
{
    view_.clear();
    pendingCr_ = false;
}

void LogMirror::LogAppended(std::string_view bytes)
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
    end.insertText(Drawn(bytes));
    pendingCr_ = !bytes.empty() && bytes.back() == '\r';
    ShowNewestLater();
}

void LogMirror::LastLineReplaced(std::string_view line)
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
    cursor.insertText(Drawn(line));
    pendingCr_ = !terminated && !line.empty() && line.back() == '\r';
    ShowNewestLater();
}

void LogMirror::ShowNewestLater()
{
    if (showNewestQueued_)
        return;
    showNewestQueued_ = true;
    // Handled before the view's own repaint request, which is posted at low priority.
    QMetaObject::invokeMethod(&scrollReceiver_, [this] { ShowNewest(); }, Qt::QueuedConnection);
}

void LogMirror::ShowNewest()
{
    showNewestQueued_ = false;
    view_.moveCursor(QTextCursor::End);
    view_.ensureCursorVisible();
}

} // namespace game_window
