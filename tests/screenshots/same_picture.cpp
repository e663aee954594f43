// same_picture <drawn png> <kept png>: whether two pictures have the same pixels,
// and where they differ when they do not.

#include <QImage>
#include <QString>

#include <cstdio>

// Reports on stderr and gives the verdict as exit status: 0 for equal, 1 for different, 2 for bad
// usage or an unreadable file.
int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: same_picture <drawn png> <kept png>\n", stderr);
        return 2;
    }
    // One common format lets files stored at different depths compare by colour and alpha; a
    // failed load stays null through the conversion.
    const QImage drawn = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    const QImage kept = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_ARGB32);
    if (drawn.isNull() || kept.isNull()) {
        std::fprintf(stderr, "same_picture: cannot read %s\n", drawn.isNull() ? argv[1] : argv[2]);
        return 2;
    }
    // Equal sizes keep the loop's coordinates inside both images.
    if (drawn.size() != kept.size()) {
        std::fprintf(stderr, "%s is %dx%d, %s %dx%d\n", argv[1], drawn.width(), drawn.height(), argv[2], kept.width(),
                     kept.height());
        return 1;
    }
    long differing = 0;
    // Starts null, so the first union yields just that pixel; differences at 2,3 and 5,4 give 4x2
    // at 2,3.
    QRect where;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != kept.pixel(x, y)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
    if (differing == 0)
        return 0;
    std::fprintf(stderr, "%s differs from %s in %ld pixels, within %dx%d at %d,%d\n", argv[1], argv[2], differing,
                 where.width(), where.height(), where.x(), where.y());
    return 1;
}
