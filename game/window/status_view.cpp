/*
 * Draws the status log as read-only text that can be scrolled, selected and copied, laying out
 * only the pieces asked for. The log reports each change after making it; the handlers drop the
 * layouts it touches, bring pieces_ up to date and queue one scroll to the newest line. The caret
 * and the anchor are byte offsets into the log's text, while top_ names the row of a piece at the
 * top of the view. Keys, mouse and accessibility calls turn places into offsets and end in
 * MoveCaret or ScrollTo, which keep scroll bar, painting and reader in step.
 */
#include "game/window/status_view.h"

#include "game/core/log_lines.h"
#include "game/window/status_view_accessible.h"
#include "widgets/ansi_text.h"
#include "widgets/display_pieces.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <array>

namespace game::window {

namespace {

// Between the frame and the text, as a text document keeps it.
constexpr qreal Margin = 4;
// Layouts kept beyond those a paint needs, and how far from the piece asked for
// they may lie when the cache is thinned.
constexpr std::size_t LayoutsKept = 512;
// Thinning around piece 1000 keeps 744 to 1256 and drops the rest. Those are at most 512 layouts
// besides the one being made, so the cache stays bounded.
constexpr std::size_t LayoutsNear = 256;

// QTextLayout starts a new row at this character, so a lone CR or LF breaks the row without ending
// the piece. It replaces one character by one, which leaves the positions after it unchanged.
constexpr char16_t LineBreakInRow = u'\u2028';

// How the keys move the caret, with Shift the same but selecting.
enum class Motion { NextCharacter, PreviousCharacter, NextWord, PreviousWord, NextRow, PreviousRow, RowStart, RowEnd,
                    TextStart, TextEnd, NextPage, PreviousPage };

// One motion with its two key bindings: Move drops the selection, Select keeps the anchor where it
// is.
struct KeyMotion {
    QKeySequence::StandardKey Move;
    QKeySequence::StandardKey Select;
    Motion Does;
};

constexpr std::array<KeyMotion, 12> KeyMotions{{
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Motion::NextCharacter},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Motion::PreviousCharacter},
    {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Motion::NextWord},
    {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Motion::PreviousWord},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Motion::NextRow},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Motion::PreviousRow},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Motion::RowStart},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Motion::RowEnd},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Motion::TextStart},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Motion::TextEnd},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Motion::NextPage},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Motion::PreviousPage},
}};

// The height a piece takes up when pieces are stacked. Painting, OffsetAtPoint and CharacterRect
// all add it up, so they agree on where a piece begins.
qreal HeightOf(const QTextLayout& layout, const QFontMetricsF& metrics)
{
    // A layout without lines still takes one row of the font's height, matching Rows, which
    // reports at least 1.
    if (layout.lineCount() == 0)
        return metrics.height();
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    return last.y() + last.height();
}

qreal RowHeight(const QTextLayout& layout, int row, const QFontMetricsF& metrics)
{
    return row < layout.lineCount() ? layout.lineAt(row).height() : metrics.height();
}

// The log's bytes as they are drawn or read: CR LF '\n', a lone CR or LF U+2028.
QString Shown(std::string_view bytes)
{
    // Rewritten in place: out never runs ahead of in, so no character is overwritten before it is
    // read. "a\r\nb\rc" has six characters and comes out as five: a, a newline, b, U+2028, c.
    QString text = widgets::ToQString(bytes);
    qsizetype out = 0;
    for (qsizetype in = 0; in < text.size(); ++in) {
        const QChar c = text[in];
        if (c == u'\r' && in + 1 < text.size() && text[in + 1] == u'\n') {
            text[out++] = u'\n';
            ++in;
        } else {
            text[out++] = c == u'\r' || c == u'\n' ? QChar(LineBreakInRow) : c;
        }
    }
    text.truncate(out);
    return text;
}

} // namespace

// The scroll bar is heard twice: actionTriggered for steps and pages, which move by rows, and
// valueChanged for a dragged slider, which moves by pieces.
StatusView::StatusView(QWidget* parent) : QAbstractScrollArea(parent)
{
    InstallStatusViewAccessible();
    viewport()->setCursor(Qt::IBeamCursor);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &StatusView::ScrollBarMoved);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &StatusView::ScrollBarAction);
}

StatusView::~StatusView() = default;

// Leaves the old log before joining the new one, so this view is never told of changes to a log it
// no longer shows. With null the view is left empty.
void StatusView::Follow(game::StatusLog* log)
{
    if (log_)
        log_->RemoveViewer(this);
    log_ = log;
    LogCleared();
    if (!log_)
        return;
    log_->AddViewer(this);
    // Text already in the log comes in as a single append of everything, so LogAppended works out
    // an old size of 0.
    if (!log_->GetLogText().empty())
        LogAppended(log_->GetLogText());
}

std::string_view StatusView::Text() const
{
    // Asked for afresh at each use instead of being stored, because the log's text changes between
    // calls. Without a log it is empty.
    return log_ ? std::string_view(log_->GetLogText()) : std::string_view();
}

// ---- Following the log

void StatusView::LogCleared()
{
    // The index is emptied before SyncScrollBar asks it for the end, and the caret, anchor and top
    // go back to 0 because they pointed into the old text.
    pieces_.Cleared();
    lastLineStart_ = 0;
    layouts_.clear();
    top_ = {};
    caret_ = anchor_ = 0;
    SyncScrollBar();
    viewport()->update();
}

void StatusView::LogAppended(std::string_view bytes)
{
    if (bytes.empty())
        return;
    // The log already holds the new bytes when it calls: with 100 bytes now and 20 of them new,
    // the old text ended at 80.
    const std::size_t oldSize = Text().size() - bytes.size();
    // A CR at the old end may be half of a line break now, and a line grown
    // past a piece's limit may be cut up to a slack before its old end.
    ChangedFrom(oldSize > widgets::PieceSlack ? oldSize - widgets::PieceSlack - 1 : 0);
    pieces_.Appended(Text(), oldSize);
    SyncScrollBar();
    ShowNewestLater();
}

void StatusView::LastLineReplaced(std::string_view /*line*/)
{
    // From where the log's last line started before.
    ChangedFrom(lastLineStart_);
    pieces_.ChangedFrom(Text(), lastLineStart_);
    // The new line may be shorter than the old. If the text shrinks from 500 bytes to 470, a caret
    // at 500 must come back to 470, or later lookups would use an offset past the end.
    caret_ = std::min(caret_, Text().size());
    anchor_ = std::min(anchor_, Text().size());
    top_ = Clamped(top_);
    SyncScrollBar();
    ShowNewestLater();
}

// Before the index follows a change from offset on: the layouts it may touch go.
void StatusView::ChangedFrom(std::size_t offset)
{
    // The offset is limited because the changed text may now end before it. Layouts of earlier
    // pieces stay, so a change near the end does not lay out the whole log again.
    const std::size_t first = pieces_.PieceHolding(Text(), std::min(offset, Text().size()));
    std::erase_if(layouts_, [first](const auto& kept) { return kept.first >= first; });
    // Remembered for the next LastLineReplaced, which is called when the log has already changed
    // and needs the start as it was before.
    lastLineStart_ = log_->LastLineStart();
    viewport()->update();
}

void StatusView::ShowNewestLater()
{
    // One queued scroll serves every change made before it runs. The flag is cleared as the scroll
    // starts, so a later change queues a new one.
    if (showNewestQueued_)
        return;
    showNewestQueued_ = true;
    // Handled before the view's own repaint request, which is posted at low
    // priority: a command that writes ten lines lays out and scrolls once.
    QMetaObject::invokeMethod(&scrollReceiver_, [this] {
        showNewestQueued_ = false;
        ShowNewestLine();
    }, Qt::QueuedConnection);
}

bool StatusView::NewestLineInView()
{
    // Exact comparison is enough because ScrollTo never lets the top go past EndPosition. A log
    // that fits the view has its end position at the very first row.
    return top_ == EndPosition();
}

void StatusView::ShowNewestLine()
{
    // Takes the caret to the end and drops the selection, so text selected earlier does not stay
    // selected once the log has grown.
    caret_ = anchor_ = Text().size();
    ScrollTo(EndPosition());
    TellCaret();
}

// ---- Pieces and their layouts

QString StatusView::PieceText(const LogPieces::Piece& piece) const
{
    return Shown(Text().substr(piece.Begin, piece.End - piece.Begin));
}

// Gives the layout of a piece, made on first use and kept until the text, width or font changes or
// the cache is thinned. The reference stays good while pieces near it are laid out, but a call for
// a distant piece may thin it away, so don't hold it across such calls.
const QTextLayout& StatusView::LayoutOf(std::size_t piece)
{
    if (const auto kept = layouts_.find(piece); kept != layouts_.end())
        return *kept->second;
    if (layouts_.size() >= LayoutsKept)
        std::erase_if(layouts_, [piece](const auto& kept) {
            // The smaller index is taken from the larger because the indexes are unsigned and a
            // negative difference would wrap to a huge number.
            return (kept.first > piece ? kept.first - piece : piece - kept.first) > LayoutsNear;
        });
    auto layout = std::make_unique<QTextLayout>(PieceText(pieces_.PieceAt(Text(), piece)), font(), viewport());
    QTextOption option;
    // A word longer than the row is broken anywhere, since the view does not scroll sideways and
    // the rest would be out of reach.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    // A viewport 400 wide leaves 392 for text. The floor of 1 keeps the width positive when the
    // view is narrower than its two margins.
    const qreal width = std::max<qreal>(1, viewport()->width() - 2 * Margin);
    qreal y = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return *layouts_.emplace(piece, std::move(layout)).first->second;
}

int StatusView::Rows(std::size_t piece)
{
    // At least 1, so that Rows(piece) - 1 is a valid row number for every piece, even one whose
    // layout has no lines.
    return std::max(1, LayoutOf(piece).lineCount());
}

void StatusView::Relayout()
{
    layouts_.clear();
    // Keeps the top piece but limits its row, which may be gone: a piece of five rows can have two
    // in a wider view, and a top at row 4 then becomes row 1. The layouts must be dropped first,
    // or Rows would count the old ones.
    top_.Row = std::min(top_.Row, Rows(top_.Piece) - 1);
    top_ = Clamped(top_);
    SyncScrollBar();
    viewport()->update();
}

// ---- Scrolling: the top of the view is a row of a piece

StatusView::Position StatusView::StepRows(Position position, int rows)
{
    // Walks row by row, crossing into the neighbouring piece at either end and stopping at the
    // first or last row of the log. If piece 3 has two rows, one step down from its row 1 gives
    // row 0 of piece 4, and one step up from there comes back. Only the pieces passed are laid
    // out.
    const std::size_t count = pieces_.PieceCount(Text());
    for (; rows > 0; --rows) {
        if (position.Row + 1 < Rows(position.Piece))
            ++position.Row;
        else if (position.Piece + 1 < count)
            position = {position.Piece + 1, 0};
        else
            break;
    }
    for (; rows < 0; ++rows) {
        if (position.Row > 0)
            --position.Row;
        else if (position.Piece > 0)
            position = {position.Piece - 1, Rows(position.Piece - 1) - 1};
        else
            break;
    }
    return position;
}

StatusView::Position StatusView::TopShowingLast(Position last)
{
    // Finds the highest top that still shows the row last in full, by walking upwards and taking
    // each row's height from the room left. With a height of 104 and rows of 20 the room is 100:
    // five rows use it up, the sixth makes it negative, and the step back down gives the fifth.
    const QFontMetricsF metrics(font(), viewport());
    qreal room = viewport()->height() - Margin;
    for (Position row = last;;) {
        room -= RowHeight(LayoutOf(row.Piece), row.Row, metrics);
        // A row taller than the whole view becomes the top itself, since nothing above it could be
        // shown as well.
        if (room < 0)
            return row == last ? last : StepRows(row, 1);
        // The log's first row also needs the margin above it. If that doesn't fit, the top is the
        // second row.
        if (row == Position{})
            return room >= Margin ? row : StepRows(row, 1);
        row = StepRows(row, -1);
    }
}

StatusView::Position StatusView::EndPosition()
{
    // PieceCount must be at least 1 even for an empty log, or this subtraction would wrap.
    const std::size_t last = pieces_.PieceCount(Text()) - 1;
    return TopShowingLast({last, Rows(last) - 1});
}

StatusView::Position StatusView::Clamped(Position position)
{
    return std::min(position, EndPosition());
}

qreal StatusView::TopOffset()
{
    // Where the top piece's own origin lies, which is above the view when some of its rows are
    // scrolled off. With rows of 20 and row 3 at the top, a later piece starts at -60; the first
    // piece starts 4 lower for its margin.
    const QTextLayout& layout = LayoutOf(top_.Piece);
    const qreal rowTop = top_.Row < layout.lineCount() ? layout.lineAt(top_.Row).y() : 0;
    return (top_.Piece == 0 ? Margin : 0) - rowTop;
}

void StatusView::ScrollTo(Position top)
{
    // Every change of the top by keys, wheel, mouse or scroll bar comes through here, so it is
    // clamped and the bar follows.
    top_ = Clamped(top);
    SyncScrollBar();
    viewport()->update();
}

void StatusView::ScrollPage(int direction)
{
    // A page less one row, so the row at its edge is read again.
    const QFontMetricsF metrics(font(), viewport());
    int rows = 0;
    qreal room = viewport()->height() - Margin;
    for (Position row = top_; (room -= RowHeight(LayoutOf(row.Piece), row.Row, metrics)) >= 0; ++rows) {
        const Position next = StepRows(row, 1);
        // At the log's last row StepRows stands still, and without this the same row would be
        // counted again until the room ran out.
        if (next == row)
            break;
        row = next;
    }
    // With five full rows in view the page is four. The floor of 1 keeps paging moving when only
    // one row fits.
    ScrollTo(StepRows(top_, direction * std::max(1, rows - 1)));
}

// The scroll bar counts pieces; its last value stands for the end, which may
// lie within a piece.
void StatusView::SyncScrollBar()
{
    const Position end = EndPosition();
    // An end at row 2 of piece 7 gives a maximum of 8: value 7 is the start of that piece and 8 is
    // the end. An end at row 0 needs no extra value, so the maximum is 7.
    const int last = static_cast<int>(end.Piece) + (end.Row > 0 ? 1 : 0);
    // Setting the range or the value emits valueChanged. Without the flag ScrollBarMoved would
    // answer by scrolling to the first row of the piece, losing the row within it.
    syncing_ = true;
    verticalScrollBar()->setRange(0, last);
    verticalScrollBar()->setValue(top_ == end ? last : static_cast<int>(top_.Piece));
    syncing_ = false;
}

void StatusView::ScrollBarMoved(int value)
{
    if (syncing_)
        return;
    const Position end = EndPosition();
    // ScrollTo sets the bar's value again, so the slider ends up matching the clamped top.
    ScrollTo(value >= verticalScrollBar()->maximum() ? end : Position{static_cast<std::size_t>(value), 0});
}

void StatusView::ScrollBarAction(int action)
{
    // Qt sends this after moving the slider position but before changing the value, so the
    // scrolling can be done here in rows instead.
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: ScrollTo(StepRows(top_, 1)); break;
    case QAbstractSlider::SliderSingleStepSub: ScrollTo(StepRows(top_, -1)); break;
    case QAbstractSlider::SliderPageStepAdd: ScrollPage(1); break;
    case QAbstractSlider::SliderPageStepSub: ScrollPage(-1); break;
    case QAbstractSlider::SliderToMinimum: ScrollTo({}); break;
    case QAbstractSlider::SliderToMaximum: ScrollTo(EndPosition()); break;
    // Dragging the slider is left alone: the value then changes and ScrollBarMoved handles it.
    default: return;
    }
    // What the action would have done in pieces gives way to the rows scrolled.
    verticalScrollBar()->setSliderPosition(verticalScrollBar()->value());
}

void StatusView::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    // Each paint draws from the rows at the top; nothing to move.
}

// ---- Painting

void StatusView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const std::size_t count = pieces_.PieceCount(Text());
    const auto [selectionStart, selectionEnd] = std::minmax(anchor_, caret_);
    const std::size_t caretPiece = pieces_.PieceHolding(Text(), caret_);
    const QFontMetricsF metrics(font(), viewport());
    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));
    qreal y = TopOffset();
    // Starts at the top piece and stops at the first one below the view, so a paint costs the same
    // however long the log is.
    for (std::size_t index = top_.Piece; index < count && y < viewport()->height(); ++index) {
        const LogPieces::Piece piece = pieces_.PieceAt(Text(), index);
        const QTextLayout& layout = LayoutOf(index);
        QList<QTextLayout::FormatRange> selections;
        if (selectionEnd > piece.Begin && selectionStart < piece.End) {
            // For a piece of bytes 100 to 140 and a selection of 120 to 200, this marks 20
            // characters from position 20. Byte offsets within a piece serve directly as layout
            // positions, which needs one character per byte and no CR LF inside a piece.
            const std::size_t from = std::max(selectionStart, piece.Begin) - piece.Begin;
            const std::size_t to = std::min(selectionEnd, piece.End) - piece.Begin;
            selections.append({static_cast<int>(from), static_cast<int>(to - from), selected});
        }
        const QPointF at(Margin, y);
        layout.draw(&painter, at, selections, event->rect());
        if (hasFocus() && index == caretPiece && layout.lineCount() > 0)
            layout.drawCursor(&painter, at, static_cast<int>(caret_ - piece.Begin));
        y += HeightOf(layout, metrics);
    }
}

void StatusView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The width decides where rows wrap, so no layout made for the old size can be kept.
    Relayout();
}

void StatusView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Relayout();
    else if (event->type() == QEvent::PaletteChange)
        viewport()->update();
}

// ---- Where an offset is shown, and the offset at a place

StatusView::Place StatusView::PlaceOf(std::size_t offset)
{
    const std::size_t index = pieces_.PieceHolding(Text(), offset);
    const LogPieces::Piece piece = pieces_.PieceAt(Text(), index);
    const QTextLayout& layout = LayoutOf(index);
    if (layout.lineCount() == 0)
        return {index, 0, 0};
    // An offset beyond the piece's text, such as one between the CR and the LF after it, counts as
    // the end of the piece.
    const int position = static_cast<int>(std::min(offset, piece.End) - piece.Begin);
    const QTextLine line = layout.lineForTextPosition(position);
    return {index, line.lineNumber(), line.cursorToX(position)};
}

// The byte range of the row a place lies on, or the whole piece when its layout has no such row.
std::pair<std::size_t, std::size_t> StatusView::RowAt(const Place& place)
{
    const LogPieces::Piece piece = pieces_.PieceAt(Text(), place.Piece);
    const QTextLayout& layout = LayoutOf(place.Piece);
    if (place.Row >= layout.lineCount())
        return {piece.Begin, piece.End};
    const QTextLine line = layout.lineAt(place.Row);
    const std::size_t start = piece.Begin + static_cast<std::size_t>(line.textStart());
    return {start, start + static_cast<std::size_t>(line.textLength())};
}

std::size_t StatusView::OffsetAt(std::size_t index, int row, qreal x)
{
    const LogPieces::Piece piece = pieces_.PieceAt(Text(), index);
    const QTextLayout& layout = LayoutOf(index);
    if (row >= layout.lineCount())
        return piece.Begin;
    const QTextLine line = layout.lineAt(row);
    // The end of a row that wraps is the start of the next: the caret stays on the row asked for.
    const int lastOnRow = line.textStart() + line.textLength()
        - (row + 1 < layout.lineCount() && line.textLength() > 0 ? 1 : 0);
    // A wrapped row holding positions 0 to 9 answers at most 9 for an x far to the right, since 10
    // would put the caret on the next row.
    return piece.Begin + static_cast<std::size_t>(std::min(line.xToCursor(x), lastOnRow));
}

std::size_t StatusView::OffsetAtPoint(QPointF point)
{
    const std::size_t count = pieces_.PieceCount(Text());
    const QFontMetricsF metrics(font(), viewport());
    qreal y = TopOffset();
    for (std::size_t index = top_.Piece; index < count; ++index) {
        const QTextLayout& layout = LayoutOf(index);
        const qreal height = HeightOf(layout, metrics);
        // The last piece also takes points below its text, so a click in the empty space under the
        // log lands on its last row.
        if (point.y() < y + height || index + 1 == count) {
            int row = 0;
            while (row + 1 < layout.lineCount() && point.y() >= y + layout.lineAt(row).y() + layout.lineAt(row).height())
                ++row;
            if (index == top_.Piece)
                row = std::max(row, point.y() < y ? top_.Row : 0);
            return OffsetAt(index, row, point.x() - Margin);
        }
        y += height;
        if (y > viewport()->height() + height)
            break;
    }
    return Text().size();
}

// Gives the next or previous word boundary, which can be the end of a word as well as its start:
// in "go north", going forward from 0 gives 2 and then 3. The search stays within one piece and
// falls back to the piece's edge when it finds no boundary.
std::size_t StatusView::WordStart(std::size_t offset, bool forward)
{
    const std::size_t index = pieces_.PieceHolding(Text(), offset);
    const LogPieces::Piece piece = pieces_.PieceAt(Text(), index);
    const QString text = PieceText(piece);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(static_cast<qsizetype>(std::min(offset, piece.End) - piece.Begin));
    const qsizetype next = forward ? words.toNextBoundary() : words.toPreviousBoundary();
    if (next < 0)
        return forward ? piece.End : piece.Begin;
    return piece.Begin + static_cast<std::size_t>(next);
}

// ---- The caret and the selection

void StatusView::MoveCaret(std::size_t offset, bool keepAnchor)
{
    // The common end of keys, mouse and Select. With keepAnchor the text between the anchor and
    // the caret is selected; otherwise the anchor follows and nothing is.
    caret_ = std::min(offset, Text().size());
    if (!keepAnchor)
        anchor_ = caret_;
    EnsureCaretVisible();
    viewport()->update();
    TellCaret();
}

void StatusView::EnsureCaretVisible()
{
    const Place place = PlaceOf(caret_);
    ShowRow({place.Piece, place.Row});
}

// Scrolls as little as it can: a row above the view becomes the top, a row below becomes the last
// one shown in full, and a row already in view moves nothing.
void StatusView::ShowRow(Position row)
{
    if (row < top_)
        ScrollTo(row);
    else if (const Position needed = TopShowingLast(row); needed > top_)
        ScrollTo(needed);
}

void StatusView::TellCaret()
{
    // Without a screen reader or similar tool attached, the character position need not be worked
    // out. It is given in characters as the reader counts them, not in bytes.
    if (!QAccessible::isActive())
        return;
    QAccessibleTextCursorEvent moved(this, static_cast<int>(CaretCharacter()));
    QAccessible::updateAccessibility(&moved);
}

void StatusView::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy) {
        Copy(QClipboard::Clipboard);
        return;
    }
    if (event == QKeySequence::SelectAll) {
        // The anchor is set directly and MoveCaret told to keep it, which leaves everything from 0
        // to the end selected.
        anchor_ = 0;
        MoveCaret(Text().size(), true);
        return;
    }
    const auto motion = std::find_if(KeyMotions.begin(), KeyMotions.end(),
                                     [event](const KeyMotion& key) { return event == key.Move || event == key.Select; });
    if (motion == KeyMotions.end()) {
        // Typing changes nothing: the log is the game's alone.
        event->ignore();
        return;
    }
    const bool select = event == motion->Select;
    const std::string_view text = Text();
    const std::size_t line = pieces_.LineHolding(caret_);
    const Place place = PlaceOf(caret_);
    std::size_t target = caret_;
    switch (motion->Does) {
    case Motion::NextCharacter:
        // A line break is crossed in one step, never stopping between CR and LF. With "abc" at 0
        // and the next line at 5, a caret at 3 goes to 5, and PreviousCharacter takes it from 5
        // back to 3.
        target = caret_ >= pieces_.LineEnd(text, line) && line + 1 < pieces_.LineCount() ? pieces_.LineStart(line + 1)
                                                                                            : std::min(caret_ + 1, text.size());
        break;
    case Motion::PreviousCharacter:
        target = caret_ == pieces_.LineStart(line) && line > 0 ? pieces_.LineEnd(text, line - 1) : caret_ - (caret_ > 0);
        break;
    case Motion::NextWord: target = WordStart(caret_, true); break;
    case Motion::PreviousWord: target = WordStart(caret_, false); break;
    case Motion::NextRow:
    case Motion::PreviousRow: {
        const Position from{place.Piece, place.Row};
        const Position to = StepRows(from, motion->Does == Motion::NextRow ? 1 : -1);
        // When there is no row further on, Down goes to the end of the text and Up to its start.
        target = to == from ? (motion->Does == Motion::NextRow ? text.size() : 0) : OffsetAt(to.Piece, to.Row, place.X);
        break;
    }
    case Motion::RowStart:
    case Motion::RowEnd: {
        const auto [start, end] = RowAt(place);
        target = motion->Does == Motion::RowStart ? start : end;
        break;
    }
    case Motion::TextStart: target = 0; break;
    case Motion::TextEnd: target = text.size(); break;
    case Motion::NextPage:
    case Motion::PreviousPage: {
        const int direction = motion->Does == Motion::NextPage ? 1 : -1;
        const Position before = top_;
        ScrollPage(direction);
        int moved = 0;
        // Counts the rows the page really scrolled, so the caret moves by as many and keeps its
        // height in the view. If the top could not move, the caret still goes one row; the limit
        // ends the walk should it not meet the top.
        for (Position row = before; row != top_ && moved < 1'000'000; row = StepRows(row, direction))
            ++moved;
        const Position to = StepRows({place.Piece, place.Row}, direction * std::max(moved, 1));
        target = OffsetAt(to.Piece, to.Row, place.X);
        break;
    }
    }
    MoveCaret(target, select);
}

bool StatusView::event(QEvent* event)
{
    // The window's shortcuts (Ctrl+Z is Undo Move) go on; copying stays here.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key == QKeySequence::Copy || key == QKeySequence::SelectAll) {
            // Accepting the override makes Qt deliver the key to this view as an ordinary key
            // press, where keyPressEvent handles it, instead of triggering a shortcut of the
            // window.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void StatusView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    selecting_ = true;
    MoveCaret(OffsetAtPoint(event->position()), event->modifiers() & Qt::ShiftModifier);
}

void StatusView::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_)
        return;
    // Beyond the view, the text scrolls under the pointer.
    if (event->position().y() < 0)
        ScrollTo(StepRows(top_, -1));
    else if (event->position().y() > viewport()->height())
        ScrollTo(StepRows(top_, 1));
    // Worked out after the scroll above, so the selection grows to the text now under the pointer.
    MoveCaret(OffsetAtPoint(event->position()), true);
}

void StatusView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !selecting_)
        return;
    selecting_ = false;
    // Only platforms with a separate mouse selection, such as X11, get the text here; elsewhere
    // the clipboard is left for an explicit Copy.
    if (QApplication::clipboard()->supportsSelection())
        Copy(QClipboard::Selection);
}

void StatusView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const std::size_t offset = OffsetAtPoint(event->position());
    // One past the offset, so a double click on a word's first letter finds the start of that word
    // and not the boundary before it. In "go north" an offset of 3 gives 3 and 8, which selects
    // "north".
    anchor_ = WordStart(offset + 1, false);
    MoveCaret(WordStart(offset, true), true);
}

void StatusView::wheelEvent(QWheelEvent* event)
{
    const int notches = event->angleDelta().y();
    // A purely sideways movement is passed on to the parent.
    if (notches == 0) {
        event->ignore();
        return;
    }
    // An ordinary wheel notch is 120, so with three lines per notch it scrolls three rows up or
    // down. A touchpad's small delta of 10 divides to 0 and is raised to one row in its direction.
    const int rows = -notches * QApplication::wheelScrollLines() / 120;
    ScrollTo(StepRows(top_, rows != 0 ? rows : (notches > 0 ? -1 : 1)));
    event->accept();
}

void StatusView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void StatusView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void StatusView::contextMenuEvent(QContextMenuEvent* event)
{
    // Qt's own words for them, which its translations carry.
    QMenu menu(this);
    QAction* copy = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"),
                                   [this] { Copy(QClipboard::Clipboard); });
    copy->setEnabled(caret_ != anchor_);
    menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), [this] {
        anchor_ = 0;
        MoveCaret(Text().size(), true);
    });
    menu.exec(event->globalPos());
}

QString StatusView::SelectedText() const
{
    // Unlike Shown, this turns only CR LF into a newline and copies a lone CR or LF as it is, so
    // U+2028 does not reach the clipboard through it.
    const auto [start, end] = std::minmax(anchor_, caret_);
    return widgets::ToQString(Text().substr(start, end - start)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void StatusView::Copy(QClipboard::Mode mode) const
{
    // An empty selection leaves what is already on the clipboard.
    if (caret_ != anchor_)
        QApplication::clipboard()->setText(SelectedText(), mode);
}

// ---- For a reader

std::size_t StatusView::CharacterCount() const
{
    // From here on positions are characters as the reader counts them. pieces_ converts them with
    // OffsetOf and CharacterAt, and positions beyond the end are limited to CharacterCount first.
    return pieces_.CharacterCount(Text());
}

QString StatusView::Characters(std::size_t from, std::size_t to) const
{
    const std::size_t start = pieces_.OffsetOf(std::min(from, CharacterCount()));
    const std::size_t end = pieces_.OffsetOf(std::min(to, CharacterCount()));
    // A reversed or empty range gives an empty string.
    return start < end ? Shown(Text().substr(start, end - start)) : QString();
}

std::size_t StatusView::CaretCharacter() const
{
    return pieces_.CharacterAt(caret_);
}

std::pair<std::size_t, std::size_t> StatusView::SelectedCharacters() const
{
    const auto [start, end] = std::minmax(anchor_, caret_);
    // Both numbers are the same when nothing is selected.
    return {pieces_.CharacterAt(start), pieces_.CharacterAt(end)};
}

void StatusView::Select(std::size_t anchor, std::size_t caret)
{
    // The anchor comes first because MoveCaret, told to keep it, repaints and reports the caret at
    // once.
    anchor_ = pieces_.OffsetOf(std::min(anchor, CharacterCount()));
    MoveCaret(pieces_.OffsetOf(std::min(caret, CharacterCount())), true);
}

std::pair<std::size_t, std::size_t> StatusView::RowOfCharacter(std::size_t character)
{
    const auto [start, end] = RowAt(PlaceOf(pieces_.OffsetOf(std::min(character, CharacterCount()))));
    return {pieces_.CharacterAt(start), pieces_.CharacterAt(end)};
}

std::pair<std::size_t, std::size_t> StatusView::PieceOfCharacter(std::size_t character) const
{
    const std::size_t offset = pieces_.OffsetOf(std::min(character, CharacterCount()));
    const LogPieces::Piece piece = pieces_.PieceAt(Text(), pieces_.PieceHolding(Text(), offset));
    return {pieces_.CharacterAt(piece.Begin), pieces_.CharacterAt(piece.End)};
}

// Never scrolls: a character above the top row or below the view gets an empty rectangle.
QRect StatusView::CharacterRect(std::size_t character)
{
    const std::size_t offset = pieces_.OffsetOf(std::min(character, CharacterCount()));
    const Place place = PlaceOf(offset);
    if (Position{place.Piece, place.Row} < top_)
        return {};
    const QFontMetricsF metrics(font(), viewport());
    qreal y = TopOffset();
    for (std::size_t index = top_.Piece; index < place.Piece; ++index) {
        y += HeightOf(LayoutOf(index), metrics);
        // Stops as soon as the pieces passed fill the view, so a character far below does not
        // cause everything before it to be laid out.
        if (y > viewport()->height())
            return {};
    }
    const QTextLayout& layout = LayoutOf(place.Piece);
    const qreal rowTop = y + (place.Row < layout.lineCount() ? layout.lineAt(place.Row).y() : 0);
    if (rowTop > viewport()->height())
        return {};
    // The width is the font's average, not the character's own. The last step moves the rectangle
    // from the viewport's coordinates to the view's, and CharacterAtPoint does the reverse.
    const QRectF shown(Margin + place.X, rowTop, metrics.averageCharWidth(), RowHeight(layout, place.Row, metrics));
    return shown.toAlignedRect().translated(viewport()->pos());
}

std::size_t StatusView::CharacterAtPoint(QPoint point)
{
    return pieces_.CharacterAt(OffsetAtPoint(QPointF(point - viewport()->pos())));
}

void StatusView::ScrollToCharacter(std::size_t character)
{
    // Brings the character's row into view but leaves the caret and the selection alone, unlike
    // Select.
    const Place place = PlaceOf(pieces_.OffsetOf(std::min(character, CharacterCount())));
    ShowRow({place.Piece, place.Row});
}

} // namespace game::window
