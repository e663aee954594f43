#pragma once
// A picture written as SVG while it is drawn: each shape goes out as one element,
// through a small buffer, so memory stays that of the picture, whatever the file's size.

#include "mappicture/picture_canvas.h"
#include "runtime/block_output.h"

#include <QSizeF>

#include <string>

namespace mappicture {

class SvgCanvas final : public PictureCanvas {
public:
    // The drawing's area starts at origin and is size large; fileName is for messages.
    SvgCanvas(runtime::BlockOutput& output, const std::string& fileName, QPointF origin, QSizeF size, const QString& title);
    ~SvgCanvas() override = default;
    // Writes the end of the document and what is still buffered.
    void Finish();

    QFont Font() const override { return font_; }
    double Scale() const override { return 1; }
    void Lines(const QPolygonF& points, const QPen& pen) override;
    void Filled(const QPolygonF& points, const QColor& fill) override;
    void Box(const QRectF& box, const QPen& frame, const QColor& fill) override;
    void Text(const QRectF& box, Qt::Alignment alignment, const QString& text, bool bold,
              const QColor& colour) override;

private:
    void Put(const std::string& text);
    void Number(double value);
    void Points(const QPolygonF& points);
    void Stroke(const QPen& pen);
    void Flush();

    runtime::BlockOutput& output_;
    const std::string fileName_;
    QFont font_;
    std::string buffer_;
};

} // namespace mappicture
