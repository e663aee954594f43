// The map picture written to a file: SVG as well-formed XML with the rooms'
// texts, and every failure, from a PNG too large to encode to a write that
// breaks, an error naming the file that leaves the old file as it was.

#include "mappicture/map_picture.h"
#include "mappicture/picture_file.h"
#include "runtime/errors.h"
#include "tests/support/failing_files.h"
#include "tests/support/room_list.h"
#include "tests/support/room_spec.h"
#include "tests/support/temp_folder.h"

#include <QGuiApplication>
#include <QTest>
#include <QXmlStreamReader>

#include <functional>
#include <string>
#include <vector>

using test_support::RoomListOf;
using test_support::RoomSpec;
using test_support::TempFolder;

namespace {

// Three rooms east of each other, the middle one with an exit into itself and one to no room.
const std::vector<RoomSpec> Corridor{{.Description = "A & <b>", .East = 2},
                                     {.Description = "Hodnik", .North = 2, .West = 1, .South = 9, .East = 3},
                                     {.Description = "Izlaz", .West = 2}};

} // namespace

// Both tests save a picture of the same Corridor map into a temporary folder and judge by what is
// then on disk: the first by a save that succeeds, the second by saves that must throw.
class PictureFileTest : public QObject {
    Q_OBJECT

private slots:
    void SvgIsWellFormedWithEveryRoomsTexts();
    void AFailedSaveNamesTheFileAndLeavesTheOldOne();
};

void PictureFileTest::SvgIsWellFormedWithEveryRoomsTexts()
{
    TempFolder folder;
    const rooms::RoomList list = RoomListOf(Corridor);
    mappicture::SavePicture(mappicture::MapPicture(list), folder.File("map.svg"));
    // Parsed from the bytes read back from disk, so the check covers the writing as well as the
    // painting.
    QXmlStreamReader xml(QByteArray::fromStdString(folder.Read("map.svg")));
    QStringList texts;
    int rects = 0;
    // atEnd() is also true after a parse error, so broken XML ends the loop early; only the
    // hasError() check below tells that from a complete read.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("text"))
            texts << xml.readElementText();
        else if (xml.name() == QLatin1String("rect"))
            ++rects;
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // In document order: the label of room 2's exit to room 9, which the map lacks, then number
    // and description of each room, 1 + 3 * 2 = 7 texts. The exits between neighbours and the loop
    // add none. "A & <b>" comes back intact only if it was escaped when written.
    QCOMPARE(texts, (QStringList{"9?", "1", "A & <b>", "2", "Hodnik", "3", "Izlaz"}));
    // The background, a box a room and the final room's inner frame.
    QCOMPARE(rects, 1 + 3 + 1);
}

void PictureFileTest::AFailedSaveNamesTheFileAndLeavesTheOldOne()
{
    // One row a failure: the file name picks the format, Faults or Limits cause the failure, and
    // Why is a part of the message it must give.
    const struct {
        const char* Name;
        const char* File;
        test_support::WriteFaults Faults;
        mappicture::PictureLimits Limits;
        const char* Why;
    } cases[] = {
        {"PngTooWide", "map.png", {}, {.MostPngSide = 500}, "pixels; PNG allows at most 500 on a side"},
        {"PngTooManyPixels", "map.png", {}, {.MostPngPixels = 1e12, .MostPngSide = 100}, "PNG allows at most 100 on a side"},
        {"PngWriteFails", "map.png", {.FailingTransfer = 0}, {}, "Injected failure"},
        {"PngCommitFails", "map.png", {.FailCommit = true}, {}, "Injected failure"},
        {"SvgWriteFails", "map.svg", {.FailingTransfer = 0}, {}, "Injected failure"},
        {"SvgShortWrite", "map.svg", {.ShortTransfer = 0}, {}, "Not every byte could be written"},
        {"SvgCommitFails", "map.svg", {.FailCommit = true}, {}, "Injected failure"},
    };
    const rooms::RoomList list = RoomListOf(Corridor);
    const mappicture::MapPicture picture(list);
    for (const auto& row : cases) {
        // A new folder for each row, so that the count of entries below sees this row's files
        // alone.
        TempFolder folder;
        const std::string old = "the picture of yesterday";
        const std::string target = folder.Write(row.File, old);
        test_support::FailingFiles files;
        files.FailWrites(row.Faults);
        QString message;
        // If nothing is thrown, message stays empty and the check for the target's path fails, so
        // a save that wrongly succeeds cannot pass.
        try {
            mappicture::SavePicture(picture, target, row.Limits, files);
        } catch (const runtime::InOutError& error) {
            message = QString::fromStdString(error.what());
        }
        // The inner parentheses make a QString first; row.Name + ": " would add two pointers and
        // not compile.
        QVERIFY2(message.contains(QString::fromStdString(target)), qPrintable(row.Name + (": " + message)));
        QVERIFY2(message.contains(QString::fromUtf8(row.Why)), qPrintable(row.Name + (": " + message)));
        QVERIFY2(!message.contains(QLatin1Char('\n')), row.Name);
        // Only the PngTooWide row has this limit; its message must also give the picture's size,
        // its bounds rounded to whole pixels.
        if (row.Limits.MostPngSide == 500) {
            const QSize size = picture.Bounds().size().toSize();
            QVERIFY2(message.contains(QStringLiteral("The picture would be %1 × %2 pixels").arg(size.width()).arg(size.height())),
                     qPrintable(message));
        }
        QVERIFY2(folder.Read(row.File) == old, row.Name);
        // The old file alone remains: a partly written temporary file left beside it would make
        // two.
        QVERIFY2(folder.Entries().size() == 1, row.Name);
    }
}

QTEST_MAIN(PictureFileTest)
#include "picture_file_test.moc"
