/*
 * Shows a map's picture through two scroll bars and turns clicks and keys into a selected room or
 * a RoomChosen signal. Picture and viewport coordinates differ by Origin(): painting and
 * repainting subtract it, a mouse position adds it. The editor's current room and the keyboard
 * selection are separate numbers, 0 for none, and a number is checked with HasRoom before it is
 * painted, scrolled to or spoken. After an edit made in place on the picture, PictureChanged has
 * to run, to fit the scroll ranges and repaint what was noted.
 */
#include "editor/map_view.h"

#include "editor/spoken_rooms.h"
#include "rooms/room_editing.h"
#include "widgets/spoken_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace editor {

namespace {

// Around the selected room's box, outside the marks the picture paints on it.
constexpr qreal SelectionMargin = 4;
// The pen is centred on the frame's line, so the frame reaches 4 + 1.5 = 5.5 units out from the
// box; repaints allow 4 + 3 = 7.
constexpr qreal SelectionPen = 3;

// The view as a reader sees it: its description is the room under the
// selection, read when the view takes the focus. The selection's moves are
// spoken by the notice; a description changed as well would be spoken twice.
class MapViewAccessible final : public QAccessibleWidget {
public:
    explicit MapViewAccessible(MapView& view) : QAccessibleWidget(&view, QAccessible::Canvas) {}

    QString text(QAccessible::Text kind) const override
    {
        // The cast holds because the constructor takes nothing but a MapView.
        if (kind == QAccessible::Description)
            return static_cast<const MapView*>(widget())->SelectionText();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* MapViewInterface(const QString& /*className*/, QObject* object)
{
    // Qt offers objects of other classes here too; nullptr leaves them to the other factories.
    if (auto* view = qobject_cast<MapView*>(object))
        return new MapViewAccessible(*view);
    return nullptr;
}

} // namespace

MapView::MapView(QWidget* parent) : QAbstractScrollArea(parent), notice_(widgets::SpokenNotice::AddTo(*this))
{
    // Runs once for all views; the comma supplies a value, as installFactory returns none.
    static const bool installed = (QAccessible::installFactory(&MapViewInterface), true);
    (void)installed;
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Map picture"));
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void MapView::SetPicture(std::unique_ptr<mappicture::MapPicture> picture)
{
    picture_ = std::move(picture);
    NoteChanges();
    PictureChanged();
}

void MapView::NoteChanges()
{
    // As a painter on the viewport has it, resolved for its screen.
    if (picture_)
        picture_->NoteChanges(QFont(viewport()->font(), viewport()));
}

void MapView::PictureChanged()
{
    // A selection beyond the rooms left is dropped: 8 in a picture of 7 rooms becomes 0.
    if (!HasRoom(selected_))
        selected_ = 0;
    // Comes before the repaints: a smaller range can move the scroll values, and Origin() below
    // has to read the new ones.
    FollowSize();
    // No value means that everything is repainted, also when there is no picture and the old one
    // has to go; an empty list repaints nothing.
    const std::optional<std::vector<QRectF>> changes = picture_ ? picture_->TakeChanges() : std::nullopt;
    if (!changes) {
        viewport()->update();
        return;
    }
    // With the selection's frame, which may stand around a box that changed.
    const qreal around = SelectionMargin + SelectionPen;
    for (const QRectF& area : *changes)
        viewport()->update(area.translated(-Origin()).adjusted(-around, -around, around, around).toAlignedRect());
}

void MapView::SetDescription(std::int64_t room, const std::string& description)
{
    if (!HasRoom(room))
        return;
    const QRectF box = picture_->SetDescription(room, description).translated(-Origin());
    viewport()->update(box.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void MapView::SetCurrent(std::int64_t room)
{
    // Kept because the old room's mark has to be repainted as well. Room 0 scrolls nowhere and
    // just clears that mark.
    const std::int64_t before = current_;
    current_ = room;
    Repaint(ScrollTo(room), before, room);
}

void MapView::RenumberSelection(std::int64_t deleted, std::int64_t added)
{
    // The deletion goes first, so added counts in the list that is left: with added 4, a selection
    // on 4 becomes 5 and one on 3 stays. No selection (0) is below any room added and stays 0.
    // Nothing is repainted here.
    if (deleted != 0)
        selected_ = rooms::RenumberedExit(selected_, deleted);
    if (added != 0 && selected_ >= added)
        ++selected_;
}

QString MapView::SelectionText() const
{
    // Falls back to the start room without selecting it, so a reader gets a description before any
    // key was pressed.
    const std::int64_t room = selected_ != 0 ? selected_ : StartRoom();
    if (!HasRoom(room))
        return {};
    return PictureRoomText(room, picture_->DescriptionOf(room), picture_->ExitsOf(room), picture_->CoverageOf(room));
}

bool MapView::HasRoom(std::int64_t room) const
{
    return picture_ && room >= 1 && room <= picture_->RoomCount();
}

std::int64_t MapView::StartRoom() const
{
    // Gives 1 even when there are no rooms, so callers still check the result with HasRoom.
    return HasRoom(current_) ? current_ : 1;
}

bool MapView::ScrollTo(std::int64_t room)
{
    if (!HasRoom(room))
        return false;
    const QRectF box = picture_->BoxOf(room).adjusted(-SelectionMargin, -SelectionMargin, SelectionMargin,
                                                       SelectionMargin);
    if (QRectF(viewport()->rect()).contains(box.translated(-Origin())))
        return false;
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Scroll values count from the picture's left top. In a viewport 800 wide, a centre at 1000
    // asks for 600; one at 100 asks for -300, which the scroll bar holds at 0.
    const QPointF centre = box.center() - picture_->Bounds().topLeft();
    horizontalScrollBar()->setValue(static_cast<int>(centre.x() - viewport()->width() / 2.0));
    verticalScrollBar()->setValue(static_cast<int>(centre.y() - viewport()->height() / 2.0));
    // Bars already at their limit may not move though the box is partly out of sight; false then
    // lets Repaint update the marks alone.
    return scrolled != QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void MapView::Repaint(bool scrolled, std::int64_t before, std::int64_t now)
{
    // A scroll shifts everything in the viewport, so repainting two boxes would not do.
    if (!picture_ || scrolled) {
        viewport()->update();
        return;
    }
    const qreal around = SelectionMargin + SelectionPen;
    for (const std::int64_t marked : {before, now})
        if (HasRoom(marked))
            viewport()->update(
                picture_->BoxOf(marked).translated(-Origin()).adjusted(-around, -around, around, around).toAlignedRect());
}

void MapView::Select(std::int64_t room)
{
    const std::int64_t before = selected_;
    selected_ = room;
    Repaint(ScrollTo(room), before, room);
}

void MapView::Follow(rooms::Direction direction)
{
    // Needs a picture with rooms, which keyPressEvent has checked. The first arrow selects the
    // start room and goes on through its exit at once, so it is the room arrived at that is
    // spoken.
    if (selected_ == 0)
        Select(StartRoom());
    const std::int64_t exit = picture_->ExitsOf(selected_)[rooms::DirectionIndex(direction)];
    if (!HasRoom(exit)) {
        notice_.Say(NoWayText(direction, exit));
        return;
    }
    Select(exit);
    notice_.Say(SelectionText());
}

QPoint MapView::ViewportPointOf(std::int64_t room) const
{
    // The room must be in the picture. The point lies outside the viewport when the room is
    // scrolled out of sight.
    return (picture_->BoxOf(room).center() - Origin()).toPoint();
}

QPointF MapView::Origin() const
{
    // With bounds that begin at -50 and a scroll of 120, the viewport's left edge is at 70 in the
    // picture, and a room at 100 appears at 30.
    const QPointF topLeft = picture_ ? picture_->Bounds().topLeft() : QPointF();
    return topLeft + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void MapView::FollowSize()
{
    const QSizeF size = picture_ ? picture_->Bounds().size() : QSizeF();
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    // Rounded up so that the last part of a unit can be reached: 1000.4 in a viewport of 800 gives
    // 0 to 201. A picture that fits gives 0 to 0.
    horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(size.width())) - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(size.height())) - viewport()->height()));
}

void MapView::paintEvent(QPaintEvent* event)
{
    if (!picture_)
        return;
    QPainter painter(viewport());
    const QPointF origin = Origin();
    painter.translate(-origin);
    // The exposed area goes over in picture coordinates, to match the translated painter; the
    // selection's frame is drawn afterwards, to lie on top.
    picture_->Paint(painter, QRectF(event->rect()).translated(origin), current_);
    if (!HasRoom(selected_))
        return;
    painter.setPen(QPen(palette().color(QPalette::Highlight), SelectionPen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(picture_->BoxOf(selected_).adjusted(-SelectionMargin, -SelectionMargin, SelectionMargin,
                                                         SelectionMargin));
}

void MapView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The page steps and ranges depend on the viewport's size, not on the picture alone.
    FollowSize();
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (!picture_ || event->button() != Qt::LeftButton)
        return;
    const std::int64_t room = picture_->RoomAt(event->position() + Origin());
    if (room == 0)
        return;
    // A keyboard selection follows the mouse, so that the keys go on from the room clicked.
    if (selected_ != 0)
        Select(room);
    emit RoomChosen(room);
}

void MapView::keyPressEvent(QKeyEvent* event)
{
    // The arrows in the order of the directions.
    static constexpr std::array<int, 4> Arrows{Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right};
    // Arrow and Enter keys of the keypad carry KeypadModifier and count as plain; with Ctrl, Shift
    // or Alt the key goes to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!HasRoom(StartRoom()) || !plain) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    for (rooms::Direction direction : rooms::Directions)
        if (event->key() == Arrows[rooms::DirectionIndex(direction)]) {
            Follow(direction);
            return;
        }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        // RoomChosen must carry a real room, so Enter without a selection first selects the start
        // room.
        if (selected_ == 0)
            Select(StartRoom());
        emit RoomChosen(selected_);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void MapView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // The picture was handed a font when noting began, so a changed one has to be handed over
    // again.
    if (event->type() == QEvent::FontChange)
        NoteChanges();
}

void MapView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Tabbed to: the selection shows where the keys start. A window that opens
    // or a click leaves the picture as it is.
    if (selected_ == 0 && HasRoom(StartRoom())
        && (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason))
        Select(StartRoom());
}

} // namespace editor
