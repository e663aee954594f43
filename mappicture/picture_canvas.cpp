#include "mappicture/picture_canvas.h"

#include <QPainter>

#include <cmath>

namespace mappicture {

PainterCanvas::PainterCanvas(QPainter& painter) : painter_(painter), font_(painter.font())
{
    painter_.setRenderHint(QPainter::Antialiasing);
}

QFont PainterCanvas::Font() const
{
    return font_;
}

double PainterCanvas::Scale() const
{
    const QTransform& transform = painter_.worldTransform();
    return std::sqrt(std::abs(transform.determinant()));
}

void PainterCanvas::Lines(const QPolygonF& points, const QPen& pen)
{
    painter_.setPen(pen);
    painter_.drawPolyline(points);
}

void PainterCanvas::Filled(const QPolygonF& points, const QColor& fill)
{
    painter_.setPen(QPen(fill, 1.5));
    painter_.setBrush(fill);
    painter_.drawPolygon(points);
}

void PainterCanvas::Box(const QRectF& box, const QPen& frame, const QColor& fill)
{
    painter_.setPen(frame);
    painter_.setBrush(fill == Qt::transparent ? QBrush(Qt::NoBrush) : QBrush(fill));
    painter_.drawRect(box);
}

void PainterCanvas::Text(const QRectF& box, Qt::Alignment alignment, const QString& text, bool bold,
                         const QColor& colour)
{
    QFont font = font_;
    font.setBold(bold);
    painter_.setFont(font);
    painter_.setPen(colour);
    painter_.drawText(box, alignment | Qt::AlignHCenter, text);
}

} // namespace mappicture
