/*
 * Draws a map's shapes either through a QPainter or into a list of recorded shapes. The painting
 * canvas sets the pen, brush or font it needs in each call, so the order of shapes leaves no stale
 * state behind. The recording canvas sends each shape through Add, which works out the area it
 * covers. Both set text centred across, in the canvas's font with only its boldness changed.
 */
#include "mappicture/picture_canvas.h"

#include <QFontMetricsF>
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

// The root of the area factor: a transform scaling by 2 both ways has determinant 4 and gives 2.
// The absolute value keeps a mirrored transform, whose determinant is negative, from yielding NaN.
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
    // The brush is set even for no fill, since one left by an earlier Filled would paint the box.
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

// A pen straddles its outline, so half of it lies outside: a pen of 3 widens the area by 2.5 on
// each side, one of that for smoothing.
void RecordingCanvas::Add(Shape shape, const QRectF& area, double pen)
{
    const double reach = pen / 2 + 1;
    shape.Area = area.adjusted(-reach, -reach, reach, reach);
    shapes_.push_back(std::move(shape));
}

void RecordingCanvas::Lines(const QPolygonF& points, const QPen& pen)
{
    // Square caps at the ends of a slanted line reach out more than half the pen.
    Add({.Kind = Shape::Form::Lines, .Points = points, .Pen = pen}, points.boundingRect(), 2 * pen.widthF());
}

void RecordingCanvas::Filled(const QPolygonF& points, const QColor& fill)
{
    Add({.Kind = Shape::Form::Filled, .Points = points, .Fill = fill}, points.boundingRect(), 1.5);
}

void RecordingCanvas::Box(const QRectF& box, const QPen& frame, const QColor& fill)
{
    Add({.Kind = Shape::Form::Box, .Points = QPolygonF(box), .Pen = frame, .Fill = fill}, box, frame.widthF());
}

void RecordingCanvas::Text(const QRectF& box, Qt::Alignment alignment, const QString& text, bool bold,
                           const QColor& colour)
{
    QFont font = font_;
    font.setBold(bold);
    // Glyphs may lean or reach a little past their advance.
    const QFontMetricsF metrics(font);
    // Doubling the flags frees the lowest bit for bold, so texts differing only in boldness
    // compare unequal.
    const int flags = static_cast<int>(alignment | Qt::AlignHCenter);
    Add({.Kind = Shape::Form::Text, .Points = QPolygonF(box), .Fill = colour, .Text = text, .Flags = flags * 2 + (bold ? 1 : 0)},
        box | metrics.boundingRect(box, flags, text), metrics.height() / 2);
}

} // namespace mappicture
