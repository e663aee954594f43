#include "editor/map_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace editor {

MapView::MapView(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void MapView::SetPicture(std::unique_ptr<MapPicture> picture)
{
    picture_ = std::move(picture);
    FollowSize();
    viewport()->update();
}

void MapView::PictureChanged()
{
    FollowSize();
    viewport()->update();
}

void MapView::SetDescription(std::int64_t room, const std::string& description)
{
    if (!picture_ || room < 1 || room > picture_->RoomCount())
        return;
    const QRectF box = picture_->SetDescription(room, description).translated(-Origin());
    viewport()->update(box.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void MapView::SetCurrent(std::int64_t room)
{
    const std::int64_t before = current_;
    current_ = room;
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    if (picture_ && room >= 1 && room <= picture_->RoomCount()) {
        const QRectF box = picture_->BoxOf(room).translated(-Origin());
        if (!QRectF(viewport()->rect()).contains(box)) {
            const QPointF centre = picture_->BoxOf(room).center() - picture_->Bounds().topLeft();
            horizontalScrollBar()->setValue(static_cast<int>(centre.x() - viewport()->width() / 2.0));
            verticalScrollBar()->setValue(static_cast<int>(centre.y() - viewport()->height() / 2.0));
        }
    }
    if (!picture_ || scrolled != QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value())) {
        viewport()->update();
        return;
    }
    // Only the two rooms whose mark changed.
    for (const std::int64_t marked : {before, room})
        if (marked >= 1 && marked <= picture_->RoomCount())
            viewport()->update(picture_->BoxOf(marked).translated(-Origin()).toAlignedRect().adjusted(-3, -3, 3, 3));
}

QPoint MapView::ViewportPointOf(std::int64_t room) const
{
    return (picture_->BoxOf(room).center() - Origin()).toPoint();
}

QPointF MapView::Origin() const
{
    const QPointF topLeft = picture_ ? picture_->Bounds().topLeft() : QPointF();
    return topLeft + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void MapView::FollowSize()
{
    const QSizeF size = picture_ ? picture_->Bounds().size() : QSizeF();
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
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
    picture_->Paint(painter, QRectF(event->rect()).translated(origin), current_);
}

void MapView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    FollowSize();
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (!picture_ || event->button() != Qt::LeftButton)
        return;
    if (const std::int64_t room = picture_->RoomAt(event->position() + Origin()))
        emit RoomClicked(room);
}

} // namespace editor
