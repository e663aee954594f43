/*
 * Writes shapes as SVG elements into a text buffer that goes to the output whenever it fills. The
 * constructor writes the head and opens a group that carries the shift and the font, each shape
 * call adds one element inside it, and Finish closes the group and flushes. Finish has to be
 * called once, after the last shape, as the destructor writes nothing. Shapes keep their picture
 * coordinates, since the group's shift applies to them all.
 */
#include "mappicture/svg_canvas.h"

#include "runtime/markup_text.h"
#include "runtime/write_all.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <charconv>
#include <cmath>

namespace mappicture {

namespace {

constexpr std::size_t BufferSize = 1 << 16;

// Gives #rrggbb without alpha, so Qt::transparent would come out black; Box writes "none" for it
// instead.
std::string Colour(const QColor& colour)
{
    return colour.name(QColor::HexRgb).toStdString();
}

std::string Escaped(const QString& text)
{
    return runtime::MarkupText(text.toStdString());
}

} // namespace

SvgCanvas::SvgCanvas(runtime::BlockOutput& output, const std::string& fileName, QPointF origin, QSizeF size,
                     const QString& title)
    : output_(output), fileName_(fileName)
{
    // Put flushes only after appending, so the buffer can pass BufferSize by the last piece; the
    // extra room spares a reallocation for ordinary ones.
    buffer_.reserve(BufferSize + 4096);
    Put("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "version=\"1.1\" width=\"");
    // The outer size is rounded up to whole pixels while the viewBox keeps tenths: a width of
    // 100.3 gives 101 and 100.3.
    Number(std::ceil(size.width()));
    Put("\" height=\"");
    Number(std::ceil(size.height()));
    Put("\" viewBox=\"0 0 ");
    Number(size.width());
    Put(" ");
    Number(size.height());
    Put("\">\n<title>" + Escaped(title) + "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
    Put("<g transform=\"translate(");
    Number(-origin.x());
    Put(",");
    Number(-origin.y());
    Put(")\" font-family=\"" + Escaped(font_.family()) + "\" font-size=\"");
    // The size the font resolves to, because QFont::pixelSize is -1 for a font set in points.
    Number(QFontInfo(font_).pixelSize());
    Put("px\" stroke-linejoin=\"miter\">\n");
}

void SvgCanvas::Finish()
{
    Put("</g>\n</svg>\n");
    Flush();
}

void SvgCanvas::Put(const std::string& text)
{
    buffer_ += text;
    if (buffer_.size() >= BufferSize)
        Flush();
}

void SvgCanvas::Flush()
{
    runtime::WriteWhole(output_, fileName_, buffer_);
    buffer_.clear();
}

// Appends without checking the buffer's size; the next Put does that. 12.34 gives "12.3" and 12
// gives "12", with a point in every locale.
void SvgCanvas::Number(double value)
{
    // Tenths of a picture unit: finer than any screen shows.
    const double rounded = std::round(value * 10) / 10;
    char digits[32];
    // Replaces a negative zero, which -0.04 rounds to and which would print as "-0".
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, rounded == 0 ? 0.0 : rounded,
                                            std::chars_format::fixed, rounded == std::floor(rounded) ? 0 : 1);
    buffer_.append(digits, end);
}

void SvgCanvas::Points(const QPolygonF& points)
{
    Put(" points=\"");
    for (qsizetype k = 0; k < points.size(); ++k) {
        if (k > 0)
            Put(" ");
        Number(points[k].x());
        Put(",");
        Number(points[k].y());
    }
    Put("\"");
}

void SvgCanvas::Stroke(const QPen& pen)
{
    Put(" stroke=\"" + Colour(pen.color()) + "\" stroke-width=\"");
    Number(pen.widthF());
    Put("\"");
    if (pen.style() == Qt::DashLine) {
        // Qt's dash: four widths drawn, two left out.
        const double width = std::max(1.0, pen.widthF());
        Put(" stroke-dasharray=\"");
        Number(4 * width);
        Put(",");
        Number(2 * width);
        Put("\"");
    }
}

void SvgCanvas::Lines(const QPolygonF& points, const QPen& pen)
{
    Put("<polyline fill=\"none\"");
    Stroke(pen);
    Points(points);
    Put("/>\n");
}

void SvgCanvas::Filled(const QPolygonF& points, const QColor& fill)
{
    Put("<polygon fill=\"" + Colour(fill) + "\"");
    // The same outline as PainterCanvas::Filled draws, so both forms of the picture match.
    Stroke(QPen(fill, 1.5));
    Points(points);
    Put("/>\n");
}

void SvgCanvas::Box(const QRectF& box, const QPen& frame, const QColor& fill)
{
    Put("<rect x=\"");
    Number(box.x());
    Put("\" y=\"");
    Number(box.y());
    Put("\" width=\"");
    Number(box.width());
    Put("\" height=\"");
    Number(box.height());
    Put("\" fill=\"" + (fill == Qt::transparent ? std::string("none") : Colour(fill)) + "\"");
    Stroke(frame);
    Put("/>\n");
}

void SvgCanvas::Text(const QRectF& box, Qt::Alignment alignment, const QString& text, bool bold, const QColor& colour)
{
    QFont font = font_;
    font.setBold(bold);
    const QFontMetricsF metrics(font);
    // SVG places text by its baseline, not by a box. With the centre at 100, ascent 12 and descent
    // 4 the baseline is 104, and the text spans 92 to 108, evenly about the centre.
    double baseline = box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    if (alignment & Qt::AlignTop)
        baseline = box.top() + metrics.ascent();
    else if (alignment & Qt::AlignBottom)
        baseline = box.bottom() - metrics.descent();
    Put("<text x=\"");
    Number(box.center().x());
    Put("\" y=\"");
    Number(baseline);
    // Anchoring the middle at the box's centre stands for Qt::AlignHCenter, so the text's width
    // need not be measured.
    Put("\" text-anchor=\"middle\" fill=\"" + Colour(colour) + "\"" + (bold ? " font-weight=\"bold\"" : "") + ">");
    Put(Escaped(text) + "</text>\n");
}

} // namespace mappicture
