/*
 * Paints a map's picture into memory, as SVG or PNG, and then writes the bytes to the file. The
 * painting comes first, so an unknown ending throws before the file is opened. Both formats draw
 * through PaintWhole and differ only in device and scale.
 */
#include "editor/picture/picture_file.h"

#include "runtime/errors.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

void PaintWhole(const MapPicture& picture, QPainter& painter)
{
    // The bounds can begin at any coordinates, so their left top corner is moved to the painter's
    // origin. Room 0 below means that none is marked as current.
    painter.translate(-picture.Bounds().topLeft());
    picture.Paint(painter, picture.Bounds(), 0);
}

QByteArray Svg(const MapPicture& picture)
{
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(picture.Bounds().size().toSize());
    generator.setViewBox(QRectF(QPointF(), picture.Bounds().size()));
    generator.setTitle(QStringLiteral("Mapa"));
    QPainter painter(&generator);
    painter.fillRect(QRectF(QPointF(), picture.Bounds().size()), Qt::white);
    PaintWhole(picture, painter);
    // The generator completes the document when painting ends, so the buffer is read only after
    // this.
    painter.end();
    return buffer.data();
}

QByteArray Png(const MapPicture& picture)
{
    const QSizeF size = picture.Bounds().size();
    // The root is taken because the scale applies to both sides: 8000 by 8000 is 64 million
    // pixels, giving 0.5 and an image of 4000 by 4000.
    const double scale = std::min(1.0, std::sqrt(MostPngPixels / (size.width() * size.height())));
    QImage image((size * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    PaintWhole(picture, painter);
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

} // namespace

void SavePicture(const MapPicture& picture, const std::string& fileName)
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(fileName));
    QByteArray bytes;
    if (name.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        bytes = Svg(picture);
    else if (name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        bytes = Png(picture);
    else
        throw runtime::Error("\"" + fileName + "\": a picture is written as .svg or .png");
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw runtime::InOutError("cannot write \"" + fileName + "\": " + file.errorString().toStdString());
}

} // namespace editor
