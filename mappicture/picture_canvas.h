#pragma once
// What a map's picture is drawn on: the few shapes it is made of, so that the
// window and the PNG paint them with a QPainter and the SVG file is written as
// they come, never held whole in memory.

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;

namespace mappicture {

class PictureCanvas {
public:
    virtual ~PictureCanvas() = default;

    // The font the room texts are set in, and how many device pixels a picture unit takes.
    virtual QFont Font() const = 0;
    virtual double Scale() const = 0;

    virtual void Lines(const QPolygonF& points, const QPen& pen) = 0; // joined, not closed
    virtual void Filled(const QPolygonF& points, const QColor& fill) = 0;
    // fill may be Qt::transparent.
    virtual void Box(const QRectF& box, const QPen& frame, const QColor& fill) = 0;
    // alignment: Qt::AlignTop, Qt::AlignVCenter or Qt::AlignBottom, centred across; bold or not in Font().
    virtual void Text(const QRectF& box, Qt::Alignment alignment, const QString& text, bool bold,
                      const QColor& colour) = 0;
};

class PainterCanvas final : public PictureCanvas {
public:
    explicit PainterCanvas(QPainter& painter);

    QFont Font() const override;
    double Scale() const override;
    void Lines(const QPolygonF& points, const QPen& pen) override;
    void Filled(const QPolygonF& points, const QColor& fill) override;
    void Box(const QRectF& box, const QPen& frame, const QColor& fill) override;
    void Text(const QRectF& box, Qt::Alignment alignment, const QString& text, bool bold,
              const QColor& colour) override;

private:
    QPainter& painter_;
    QFont font_;
};

// A canvas that paints nothing but keeps what it is given at full size in
// font, shape by shape, each with the area it would cover (its bounds widened
// by its pen, its text's overhang and a pixel of smoothing): what a part of
// the picture paints before and after an edit tells which areas to paint again.
class RecordingCanvas final : public PictureCanvas {
public:
    struct Shape {
        enum class Form : std::uint8_t { Lines, Filled, Box, Text };
        Form Kind;
        QPolygonF Points; // or the box's corners
        QPen Pen;
        QColor Fill;
        QString Text;
        int Flags = 0; // alignment, and 1 for bold
        QRectF Area;
        bool operator==(const Shape& other) const
        {
            return Kind == other.Kind && Points == other.Points && Pen == other.Pen && Fill == other.Fill
                && Text == other.Text && Flags == other.Flags;
        }
    };

    explicit RecordingCanvas(const QFont& font) : font_(font) {}

    QFont Font() const override { return font_; }
    double Scale() const override { return 1; }
    void Lines(const QPolygonF& points, const QPen& pen) override;
    void Filled(const QPolygonF& points, const QColor& fill) override;
    void Box(const QRectF& box, const QPen& frame, const QColor& fill) override;
    void Text(const QRectF& box, Qt::Alignment alignment, const QString& text, bool bold,
              const QColor& colour) override;

    std::vector<Shape> TakeShapes() { return std::move(shapes_); }

private:
    // area, widened by pen.
    void Add(Shape shape, const QRectF& area, double pen);

    QFont font_;
    std::vector<Shape> shapes_;
};

} // namespace mappicture
