#pragma once
// The window's status box: it shows the status log from the log's own text,
// holding no copy of it, change by change, so that a long game never costs more
// per command than what it wrote, and a description of any length shows at
// once. Only the pieces of lines in view are laid out (widgets/display_pieces.h),
// so a word longer than the view is broken for display only, wherever it
// falls, and what is shaped and painted at a time stays bounded.
//
// Each line of the log is shown on rows of its own, wrapped at word boundaries
// to the view's width; a lone CR or LF inside a line breaks its row. The player
// reads, scrolls, selects with the mouse or the keys and copies, but never
// edits. A screen reader reads its text (a CR LF one line break) through the
// accessible text interface (status_view_accessible.h).

#include "game/core/status_log.h"
#include "game/window/log_pieces.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QObject>
#include <QString>

#include <compare>
#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

class QTextLayout;

namespace game::window {

class StatusView final : public QAbstractScrollArea, public game::LogViewer {
    Q_OBJECT

public:
    explicit StatusView(QWidget* parent = nullptr);
    ~StatusView() override;

    // Shows log from now on, as it is and as each change comes, as one of its
    // viewers; nullptr: nothing. The view must stop following a log (nullptr)
    // before the log goes.
    void Follow(game::StatusLog* log);

    void LogCleared() override;
    void LogAppended(std::string_view bytes) override;
    void LastLineReplaced(std::string_view line) override;

    // Whether the log's last line is in view, and scrolling it into view.
    bool NewestLineInView();
    void ShowNewestLine();

    // The text as a reader reads it: characters, CR LF one '\n', a lone CR or LF
    // U+2028, as drawn. The caret and the selection are character positions too.
    std::size_t CharacterCount() const;
    QString Characters(std::size_t from, std::size_t to) const;
    std::size_t CaretCharacter() const;
    // The selection's start and end; equal when nothing is selected.
    std::pair<std::size_t, std::size_t> SelectedCharacters() const;
    void Select(std::size_t anchor, std::size_t caret);
    // The row the character is shown on, as characters [start, end).
    std::pair<std::size_t, std::size_t> RowOfCharacter(std::size_t character);
    // The line of the log, or the piece of it that holds the character when the line is longer.
    std::pair<std::size_t, std::size_t> PieceOfCharacter(std::size_t character) const;
    // Where the character is drawn, in the view's coordinates; empty when not in view.
    QRect CharacterRect(std::size_t character);
    // The character under a point of the view.
    std::size_t CharacterAtPoint(QPoint point);
    void ScrollToCharacter(std::size_t character);

    // The selected text, as copied: every byte, CR LF as '\n'.
    QString SelectedText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The row of a piece that stands at the top of the view.
    struct Position {
        std::size_t Piece = 0;
        int Row = 0;
        auto operator<=>(const Position&) const = default;
    };

    std::string_view Text() const;
    QString PieceText(const LogPieces::Piece& piece) const;
    const QTextLayout& LayoutOf(std::size_t piece);
    int Rows(std::size_t piece);
    void Relayout();
    void ChangedFrom(std::size_t offset);

    // rows further down (up when negative), as far as the text goes.
    Position StepRows(Position position, int rows);
    // The top of the view that shows the row last at its bottom, or as far up as the text goes.
    Position TopShowingLast(Position last);
    // The top that shows the text's last row.
    Position EndPosition();
    Position Clamped(Position position);
    // Scrolls as little as shows the row of a piece.
    void ShowRow(Position row);
    // Where the piece at the top of the view is drawn, down from the viewport's top.
    qreal TopOffset();
    void ScrollTo(Position top);
    void ScrollPage(int direction);
    void SyncScrollBar();
    void ScrollBarMoved(int value);
    void ScrollBarAction(int action);

    // A byte offset of the text and where it is shown: its piece, row and x.
    struct Place {
        std::size_t Piece;
        int Row;
        qreal X;
    };
    Place PlaceOf(std::size_t offset);
    // The bytes of the row a place is on.
    std::pair<std::size_t, std::size_t> RowAt(const Place& place);
    std::size_t OffsetAt(std::size_t piece, int row, qreal x);
    std::size_t OffsetAtPoint(QPointF point);
    void MoveCaret(std::size_t offset, bool keepAnchor);
    void EnsureCaretVisible();
    std::size_t WordStart(std::size_t offset, bool forward);
    void Copy(QClipboard::Mode mode) const;
    void ShowNewestLater();
    void TellCaret();

    game::StatusLog* log_ = nullptr;
    LogPieces pieces_;
    std::unordered_map<std::size_t, std::unique_ptr<QTextLayout>> layouts_;
    Position top_;
    std::size_t lastLineStart_ = 0; // the log's, after the change told last
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    bool selecting_ = false;
    bool syncing_ = false;
    bool showNewestQueued_ = false;
    // Receives the queued scroll, so that it is dropped with the view.
    QObject scrollReceiver_;
};

} // namespace game::window
