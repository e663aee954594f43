/*
 * Saves a map's picture as SVG or PNG, chosen by the file name's ending. The SVG way draws
 * straight into the output file, while the PNG way paints a whole image in memory and then encodes
 * it through a device that passes the bytes on. In both, Commit is the last step, so an exception
 * on the way leaves the function without it.
 */
#include "mappicture/picture_file.h"

#include "mappicture/svg_canvas.h"
#include "runtime/errors.h"
#include "runtime/write_all.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace mappicture {

namespace {

// Hands what Qt's writers produce to a save in progress. The save's own error
// is kept for after the writer returns, since it cannot cross Qt's encoders.
class SaveDevice final : public QIODevice {
public:
    SaveDevice(runtime::BlockOutput& output, const std::string& fileName) : output_(output), fileName_(fileName)
    {
        open(QIODevice::WriteOnly);
    }

    // Called once the writer has returned and before its result is looked at, so that the file's
    // own error is reported rather than the encoder's general one.
    void RaiseFailure() const
    {
        if (failure_)
            std::rethrow_exception(failure_);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    // Takes all of the data or reports -1. After the first failure nothing more reaches the
    // output, and the first exception is the one kept.
    qint64 writeData(const char* data, qint64 size) override
    {
        if (failure_)
            return -1;
        try {
            runtime::WriteWhole(output_, fileName_, std::string_view(data, static_cast<std::size_t>(size)));
            return size;
        } catch (...) {
            failure_ = std::current_exception();
            return -1;
        }
    }

private:
    runtime::BlockOutput& output_;
    const std::string& fileName_;
    std::exception_ptr failure_;
};

// Grouped in the English way whatever the user's locale: 40000 by 25000 gives "40,000 × 25,000".
std::string Pixels(QSize size)
{
    const QLocale english(QLocale::English);
    return (english.toString(size.width()) + QStringLiteral(" × ") + english.toString(size.height())).toStdString();
}

// Moves the picture's top left corner to the painter's origin: bounds starting at (-50, 20) shift
// by (50, -20). The shift is in picture units, so any scaling has to be set on the painter before.
void PaintWhole(const MapPicture& picture, QPainter& painter)
{
    painter.translate(-picture.Bounds().topLeft());
    picture.Paint(painter, picture.Bounds(), 0);
}

void SaveSvg(const MapPicture& picture, const std::string& fileName, const runtime::FileSystem& files)
{
    const std::unique_ptr<runtime::OutputFile> file = files.OpenToReplace(fileName);
    SvgCanvas canvas(*file, fileName, picture.Bounds().topLeft(), picture.Bounds().size(), QStringLiteral("Mapa"));
    picture.Paint(canvas, picture.Bounds(), 0);
    // Must come before Commit: the closing tags and whatever the canvas still buffers are written
    // only here.
    canvas.Finish();
    file->Commit();
}

void SavePng(const MapPicture& picture, const std::string& fileName, const PictureLimits& limits,
    const runtime::FileSystem& files)
{
    const QSizeF size = picture.Bounds().size();
    // The root spreads the reduction over both sides: 8000 by 8000 units against 16 million pixels
    // gives the root of 0.25, so 4000 by 4000. Smaller pictures stay at 1, and so does one with no
    // area, where the division gives infinity.
    const double scale = std::min(1.0, std::sqrt(limits.MostPngPixels / (size.width() * size.height())));
    // A side under half a pixel would round to 0 and make the image null.
    const QSize pixels = (size * scale).toSize().expandedTo(QSize(1, 1));
    // The pixel limit alone doesn't bound a side: 2,000,000 by 4 is only 8 million pixels and is
    // not scaled down.
    if (pixels.width() > limits.MostPngSide || pixels.height() > limits.MostPngSide)
        throw runtime::InOutError::CannotWrite(
            fileName, "The picture would be " + Pixels(pixels) + " pixels; PNG allows at most "
                          + QLocale(QLocale::English).toString(limits.MostPngSide).toStdString() + " on a side");
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull())
        throw runtime::InOutError::CannotWrite(fileName, "Not enough memory for a picture of " + Pixels(pixels)
                                                             + " pixels");
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    PaintWhole(picture, painter);
    painter.end();
    // Opened only after painting, so the size and memory errors above are thrown before the output
    // is touched.
    const std::unique_ptr<runtime::OutputFile> file = files.OpenToReplace(fileName);
    SaveDevice device(*file, fileName);
    QImageWriter writer(&device, "PNG");
    const bool written = writer.write(image);
    device.RaiseFailure();
    if (!written)
        throw runtime::InOutError::CannotWrite(fileName, "The PNG encoder failed: " + writer.errorString().toStdString());
    file->Commit();
}

} // namespace

void SavePicture(const MapPicture& picture, const std::string& fileName, const PictureLimits& limits,
    const runtime::FileSystem& files)
{
    // Decoded only to compare the ending without regard to case; the native name itself is what
    // gets opened.
    const QString name = QFile::decodeName(QByteArray::fromStdString(fileName));
    if (name.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        SaveSvg(picture, fileName, files);
    else if (name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        SavePng(picture, fileName, limits, files);
    else
        throw runtime::Error("\"" + fileName + "\": a picture is written as .svg or .png");
}

} // namespace mappicture
