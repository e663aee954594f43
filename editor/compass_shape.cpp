#include "editor/compass_shape.h"

#include <QPainter>

namespace editor {

CompassShape::CompassShape(QWidget* parent) : QWidget(parent)
{
}

void CompassShape::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    // Transparent background mode (the default) leaves the gaps between the hatch lines unpainted.
    painter.setBrush(QBrush(QColor(192, 192, 192), Qt::CrossPattern));
    // A one-pixel outline on the edge pixels, as the shape has it.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace editor
