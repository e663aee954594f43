// Snimi and Ucitaj: the two worked examples both ways, damaged and empty maps,
// failing files and cancelled dialogs, with the lists and the compass in step.

#include "tests/widgets/editor/editor_fixture.h"
#include "tests/widgets/editor/window_views.h"

#include "runtime/block_input.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

using editor::fixtures::Compass;
using editor::fixtures::EditorFixture;
using editor::fixtures::MapFileBytes;
using editor::fixtures::Numbers;
using editor::fixtures::ReadFile;
using editor::fixtures::RoomSpec;
using editor::fixtures::VerifyListsFollow;
using editor::fixtures::WriteFile;

namespace {

// The worked examples of the map file, byte by byte.
QByteArray OneRoomAbc()
{
    // Eight bytes of header with the count first, a four-byte length of 3, the letters "abc" and
    // four empty exits of eight bytes each: 8 + 4 + 3 + 32 = 47 bytes. Numbers are stored with the
    // low byte first.
    return QByteArray::fromHex("0100000000000000" "03000000" "616263") + QByteArray(32, '\0');
}

// Two rooms without a description take 36 bytes each, 80 with the header. Exits are stored north,
// west, south, east: room 1 has 24 zero bytes before its east exit 2, and room 2 has 8 before its
// west exit 1 and 16 after it.
QByteArray TwoRoomsEastWest()
{
    return QByteArray::fromHex("0200000000000000")
        + QByteArray(4 + 24, '\0') + QByteArray::fromHex("0200000000000000")
        + QByteArray(4 + 8, '\0') + QByteArray::fromHex("0100000000000000") + QByteArray(16, '\0');
}

// Everything the author sees and the map, to compare before and after.
struct Snapshot {
    QStringList compass;
    QString memo;
    QList<QStringList> entries;
    // Kept apart from the entries because an editable chooser can hold a text that is none of
    // them.
    QStringList texts;
    std::vector<std::string> descriptions;
    // Compared by address, so a snapshot matches only if the current room is still the same
    // object, not a newly read room with equal contents.
    const rooms::TNizSoba* current;

    explicit Snapshot(EditorFixture& editor)
        : compass(Compass(editor)), memo(editor.Memo().toPlainText()), descriptions(editor.Descriptions()),
          current(editor.Rooms().CurrentRoom)
    {
        // Chooser numbers start at 1, so chooser n ends up at index n - 1 of both lists.
        for (int list = 1; list <= 5; ++list) {
            entries << editor.Entries(list);
            texts << editor.List(list).currentText();
        }
    }
    // The defaulted comparison covers every field, so a field added to the struct is compared
    // without further work.
    bool operator==(const Snapshot&) const = default;
};

} // namespace

// Each test puts map files into its fixture's own folder, works the file commands through scripted
// dialogs and then checks window, room list and bytes on disk together. A load is judged by the
// rooms it could read: some rooms replace the old map even if the file is damaged, while a damaged
// file that yields none leaves the old map in place. The editor's own notices arrive in
// Dialogs().Messages and failures of the file system in Dialogs().Errors, so tests check both to
// see which way was taken.
class FilesTest : public QObject {
    Q_OBJECT

private slots:
    void SnimiWritesTheWorkedExamples();
    void UcitajReadsTheWorkedExamples_data();
    void UcitajReadsTheWorkedExamples();
    void UcitajOfSevenRooms();
    void UcitajTwiceListsEachRoomOnce();
    void UcitajOfADamagedMap_data();
    void UcitajOfADamagedMap();
    void UcitajOfAFileThatReadsNoRoomKeepsTheMap_data();
    void UcitajOfAFileThatReadsNoRoomKeepsTheMap();
    void UcitajBrokenByAnIoErrorFollowsTheRoomsRead();
    void UcitajOfAMapWithNoRooms();
    void UcitajOfNoRoomsIntoAnEmptyMapKeepsTheDisplay_data();
    void UcitajOfNoRoomsIntoAnEmptyMapKeepsTheDisplay();
    void SnimiOfAMapWithNoRooms();
    void CancelledDialogsChangeNothing();
    void FilesThatFailChangeNothing_data();
    void FilesThatFailChangeNothing();
    void IzadjiClosesTheWindow();
};

void FilesTest::SnimiWritesTheWorkedExamples()
{
    EditorFixture editor;
    editor.Click("Button1");
    // The room just added is already the current one, so it can be described and confirmed without
    // picking it first.
    editor.TypeDescription(QStringLiteral("abc"));
    editor.Click("Button3");
    editor.Save(editor.Path("one"));
    QCOMPARE(QByteArray::fromStdString(ReadFile(editor.Path("one"))), OneRoomAbc());

    EditorFixture two;
    two.Click("Button1");
    two.Click("Button1");
    two.Pick(1, 0);
    two.Pick(5, 2);
    two.Click("Button3");
    // Showing room 2 sets the labels to its stored exits, though the east chooser still reads "2"
    // from room 1. Confirming therefore stores only the west exit picked next, and the east exit
    // stays 0 as in the expected bytes.
    two.Pick(1, 1);
    two.Pick(3, 1);
    two.Click("Button3");
    two.Save(two.Path("two"));
    QCOMPARE(QByteArray::fromStdString(ReadFile(two.Path("two"))), TwoRoomsEastWest());
    QVERIFY(two.Dialogs().Messages.isEmpty());
    QVERIFY(two.Dialogs().Errors.isEmpty());
}

void FilesTest::UcitajReadsTheWorkedExamples_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("rooms");
    QTest::addColumn<QStringList>("compass");
    QTest::addColumn<QString>("memo");

    // The compass and memo belong to the last room read, which a load leaves on display: in the
    // 80-byte map that is room 2 with its west exit to 1.
    QTest::newRow("47 bytes") << OneRoomAbc() << 1 << QStringList{"1", "0", "0", "0", "0"} << "abc";
    QTest::newRow("80 bytes") << TwoRoomsEastWest() << 2 << QStringList{"2", "0", "1", "0", "0"} << "";
}

void FilesTest::UcitajReadsTheWorkedExamples()
{
    QFETCH(QByteArray, file);
    QFETCH(int, rooms);
    QFETCH(QStringList, compass);
    QFETCH(QString, memo);
    EditorFixture editor;
    // Gives the load a text in the memo to replace.
    editor.TypeDescription(QStringLiteral("before"));
    WriteFile(editor.Path("map"), file.toStdString());
    editor.Load(editor.Path("map"));

    VerifyListsFollow(editor, rooms);
    QCOMPARE(Compass(editor), compass);
    QCOMPARE(editor.Memo().toPlainText(), memo);
    QCOMPARE(editor.Rooms().CurrentRoom, editor.Rooms().LastRoom);
    QVERIFY(editor.Dialogs().Messages.isEmpty());
    // Saved again, byte for byte the same.
    editor.Save(editor.Path("again"));
    // Reading and writing must mirror each other exactly, so that loading and saving a map does
    // not alter it.
    QCOMPARE(QByteArray::fromStdString(ReadFile(editor.Path("again"))), file);
}

void FilesTest::UcitajOfSevenRooms()
{
    EditorFixture editor;
    editor.Click("Button1");
    // Puts "1" into both the room chooser and the north chooser before the load, to see what
    // becomes of each.
    editor.Pick(1, 0);
    editor.Pick(2, 1);
    std::vector<RoomSpec> seven;
    for (int room = 1; room <= 7; ++room)
        seven.push_back({"Soba " + std::to_string(room), room - 1, 0, 0, 0});
    editor.LoadMap(seven);

    VerifyListsFollow(editor, 7);
    QCOMPARE(Compass(editor), (QStringList{"7", "6", "0", "0", "0"}));
    QCOMPARE(editor.Memo().toPlainText(), QStringLiteral("Soba 7"));
    QCOMPARE(editor.Rooms().CurrentRoom->Id, 7);
    // Loading shows room 7 through the labels and memo without selecting it in the chooser, whose
    // earlier "1" is cleared. The north chooser differs: it loses its selection but keeps its
    // text.
    QCOMPARE(editor.List(1).currentIndex(), -1);
    QCOMPARE(editor.List(1).currentText(), QString());
    // The north chooser's pick of "1" went with its entry; the others keep "0".
    QCOMPARE(editor.List(2).currentIndex(), -1);
    QCOMPARE(editor.List(2).currentText(), QStringLiteral("1"));
    QCOMPARE(editor.List(3).currentIndex(), 0);
}

void FilesTest::UcitajTwiceListsEachRoomOnce()
{
    EditorFixture editor;
    editor.LoadMap({{"a"}, {"b"}, {"c"}});
    // LoadMap wrote its file under the name "map", so this reads the same file again. The second
    // load must replace the three rooms; adding to them would list six.
    editor.Load(editor.Path("map"));
    VerifyListsFollow(editor, 3);
    QCOMPARE(editor.Descriptions(), (std::vector<std::string>{"a", "b", "c"}));
}

void FilesTest::UcitajOfADamagedMap_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("rooms");
    QTest::addColumn<QString>("memo");

    // The second argument puts 3 in the header although only two rooms follow, so reading runs out
    // of data at the third.
    const std::string two
        = MapFileBytes({{.Description = "Soba 1", .East = 2}, {.Description = "Soba 2", .West = 1}}, 3);
    // In the second row the substr skips the added map's 8 header bytes and keeps 7 more: the
    // four-byte length and "Sob". The third room is begun but not complete, so again only two
    // rooms count.
    QTest::newRow("header 3, two rooms") << QByteArray::fromStdString(two) << 2 << "Soba 2";
    QTest::newRow("description cut short")
        << QByteArray::fromStdString(two + MapFileBytes({{"Soba 3"}}).substr(8, 7)) << 2 << "Soba 2";
}

void FilesTest::UcitajOfAFileThatReadsNoRoomKeepsTheMap_data()
{
    QTest::addColumn<QByteArray>("file");

    // The length is given because the literal holds zero bytes; without it the array would end
    // after the first byte.
    QTest::newRow("header cut short") << QByteArray("\x01\0\0", 3);
    // Ten bytes are the 8 of the header and half of the first room's four-byte length.
    QTest::newRow("first room cut short") << QByteArray::fromStdString(MapFileBytes({{"Soba 1"}}).substr(0, 10));
    // The row names read the count as a signed 32-bit number, so 0xFFFFFFFF is -1 and 0x80000000
    // the lowest value. A complete room follows each of these headers, yet none may be read.
    QTest::newRow("a count of -1") << QByteArray::fromStdString(MapFileBytes({{"Soba 1"}}, 0xFFFFFFFF));
    QTest::newRow("a count of -5") << QByteArray::fromStdString(MapFileBytes({{"Soba 1"}}, -5));
    QTest::newRow("the lowest count") << QByteArray::fromStdString(MapFileBytes({{"Soba 1"}}, 0x80000000));
    QTest::newRow("a picture") << QByteArray::fromHex("ffd8ffe000104a464946000101");
}

void FilesTest::UcitajOfAFileThatReadsNoRoomKeepsTheMap()
{
    QFETCH(QByteArray, file);
    EditorFixture editor;
    editor.LoadMap({{"old 1"}, {.Description = "old 2", .North = 1}, {"old 3"}, {"old 4"}});
    editor.Pick(1, 1);
    // This exit and the description typed next are left unconfirmed on purpose: the failed load
    // must keep the author's pending work as well as the stored map.
    editor.Pick(5, 3);
    editor.TypeDescription(QStringLiteral("not confirmed yet"));
    const Snapshot before(editor);
    WriteFile(editor.Path("damaged"), file.toStdString());
    editor.Load(editor.Path("damaged"));

    QCOMPARE(editor.Dialogs().Messages, QStringList{"Greska u ucitavanju!!!"});
    // Equality includes the address of the current room, so the old rooms must have stayed in
    // place and not been rebuilt.
    QVERIFY(Snapshot(editor) == before);
    VerifyListsFollow(editor, 4);
    // The east 3 is the pending pick; room 2 itself still has 0 there until Button3 is clicked.
    QCOMPARE(Compass(editor), (QStringList{"2", "1", "0", "0", "3"}));
    QCOMPARE(editor.Rooms().CurrentRoom->Id, 2);
    // Potvrdi goes on with the room the author was editing, and Snimi keeps the whole map.
    editor.Click("Button3");
    editor.Save(editor.Path("saved"));
    QCOMPARE(ReadFile(editor.Path("saved")),
        MapFileBytes({{"old 1"}, {.Description = "not confirmed yet", .North = 1, .East = 3}, {"old 3"}, {"old 4"}}));
}

// Unlike a file that yields no room, a damaged one with two whole rooms replaces the old four, and
// the same message tells the author that something is missing.
void FilesTest::UcitajOfADamagedMap()
{
    QFETCH(QByteArray, file);
    QFETCH(int, rooms);
    QFETCH(QString, memo);
    EditorFixture editor;
    editor.LoadMap({{"old 1"}, {"old 2"}, {"old 3"}, {"old 4"}});
    // Makes an old room current, so the check on CurrentRoom below shows that it moved to a room
    // of the new list.
    editor.Pick(1, 1);
    WriteFile(editor.Path("damaged"), file.toStdString());
    editor.Load(editor.Path("damaged"));

    QCOMPARE(editor.Dialogs().Messages, QStringList{"Greska u ucitavanju!!!"});
    VerifyListsFollow(editor, rooms);
    // The room shown is the last of the list, and it is the one Potvrdi writes.
    QCOMPARE(editor.LabelText(3), QString::number(rooms));
    QCOMPARE(editor.Memo().toPlainText(), memo);
    QCOMPARE(editor.Rooms().CurrentRoom, editor.Rooms().LastRoom);
    QVERIFY(editor.CurrentIsInList());
    editor.Click("Button3");
    editor.Save(editor.Path("saved"));
    const std::string saved = ReadFile(editor.Path("saved"));
    // The saved header must count the two rooms actually read and not the 3 the damaged file
    // claimed, or the saved map would be damaged in turn. With no rooms given, MapFileBytes yields
    // just the eight header bytes.
    QCOMPARE(saved.substr(0, 8), MapFileBytes({}, rooms));
}

void FilesTest::UcitajBrokenByAnIoErrorFollowsTheRoomsRead()
{
    EditorFixture editor;
    editor.LoadMap({{"old 1"}, {"old 2"}, {"old 3"}, {"old 4"}});
    WriteFile(editor.Path("three"),
        MapFileBytes({{.Description = "Soba 1", .East = 2}, {.Description = "Soba 2", .West = 1}, {"Soba 3"}}));
    // Transfers: the header, room 1's length, then a record per room with the
    // next room's length; the third room's record fails.
    editor.Files().FailReads({.FailingTransfer = 4});
    // Counted from 0, transfer 0 is the header, 1 is room 1's length, 2 and 3 are the records of
    // rooms 1 and 2, and 4 is room 3's record. Two rooms are complete when the read fails.
    editor.Load(editor.Path("three"));
    editor.Files().Clear();

    QCOMPARE(editor.Dialogs().Errors.size(), 1);
    QVERIFY2(editor.Dialogs().Errors.front().startsWith("Cannot read from file"),
             qPrintable(editor.Dialogs().Errors.front()));
    // A failed read is reported once, in the error box, without the message that a damaged file
    // brings.
    QVERIFY(editor.Dialogs().Messages.isEmpty());
    VerifyListsFollow(editor, 2);
    QCOMPARE(Compass(editor), (QStringList{"2", "0", "1", "0", "0"}));
    QCOMPARE(editor.Memo().toPlainText(), QStringLiteral("Soba 2"));
    QCOMPARE(editor.Rooms().CurrentRoom, editor.Rooms().LastRoom);
    // Two rooms of three are no file's map: Snimi ponovo must not write them over the map loaded before.
    QVERIFY(!editor.Window().findChild<QAction*>(QStringLiteral("SnimiPonovo1"))->isEnabled());
}

// A count of 0 is a valid map, so it replaces the old one without a message, unlike a damaged file
// without rooms. The labels go blank instead of showing 0, and the next room added is number 1
// again.
void FilesTest::UcitajOfAMapWithNoRooms()
{
    EditorFixture editor;
    // All four exits are set, so any label left over from the old map would show.
    editor.LoadMap({{.Description = "Soba 1", .North = 1, .West = 1, .South = 1, .East = 1}});
    WriteFile(editor.Path("empty"), MapFileBytes({}));
    editor.Load(editor.Path("empty"));

    VerifyListsFollow(editor, 0);
    QCOMPARE(Compass(editor), QStringList(5, QString()));
    QVERIFY(editor.Memo().toPlainText().isEmpty());
    QVERIFY(!editor.Rooms().CurrentRoom);
    QVERIFY(!editor.Rooms().FirstRoom);
    QVERIFY(editor.Dialogs().Messages.isEmpty());
    editor.Click("Button1");
    QCOMPARE(editor.Rooms().RoomCount, 1);
    QCOMPARE(Compass(editor), (QStringList{"1", "0", "0", "0", "0"}));
}

void FilesTest::UcitajOfNoRoomsIntoAnEmptyMapKeepsTheDisplay_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("a count of 0") << QByteArray::fromStdString(MapFileBytes({})) << QStringList{};
    QTest::newRow("a count of -1")
        << QByteArray::fromStdString(MapFileBytes({}, -1)) << QStringList{"Greska u ucitavanju!!!"};
    QTest::newRow("the first room cut short")
        << QByteArray::fromStdString(MapFileBytes({{"Soba 1"}}).substr(0, 10))
        << QStringList{"Greska u ucitavanju!!!"};
}

// With no rooms before and none read there is nothing to replace, so the display is kept in all
// three cases, even for the valid count of 0 that clears a filled map. Only the damaged files
// bring a message.
void FilesTest::UcitajOfNoRoomsIntoAnEmptyMapKeepsTheDisplay()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, messages);
    EditorFixture editor;
    // What the author set up while the map is empty: a description and an exit label.
    editor.TypeDescription(QStringLiteral("napomena"));
    // Picking row 0 writes "0" on the north label although there is no room, which sets it apart
    // from the other labels, still blank.
    editor.Pick(2, 0);
    const QStringList compass = Compass(editor);
    QCOMPARE(compass, (QStringList{"", "0", "", "", ""}));
    WriteFile(editor.Path("none"), file.toStdString());
    editor.Load(editor.Path("none"));

    QCOMPARE(editor.Dialogs().Messages, messages);
    VerifyListsFollow(editor, 0);
    QCOMPARE(Compass(editor), compass);
    QCOMPARE(editor.Memo().toPlainText(), QStringLiteral("napomena"));
    QVERIFY(!editor.Rooms().CurrentRoom);
}

// Saving an empty map brings the editor's message, yet the file is still written and holds just
// the header with a count of 0.
void FilesTest::SnimiOfAMapWithNoRooms()
{
    EditorFixture editor;
    editor.Save(editor.Path("empty"));
    QCOMPARE(editor.Dialogs().Messages, QStringList{"Doslo je do greske!!!"});
    QCOMPARE(ReadFile(editor.Path("empty")), MapFileBytes({}));
}

void FilesTest::CancelledDialogsChangeNothing()
{
    EditorFixture editor;
    editor.LoadMap({{"a", 1}, {"b", 0, 2}});
    editor.Pick(1, 0);
    // A pending south exit, so the snapshot also covers work not yet confirmed.
    editor.Pick(4, 2);
    const Snapshot before(editor);
    // No file name was queued in Dialogs().Files, so this dialog and the next one answer as
    // cancelled.
    editor.Click("Ucitaj1");
    editor.Click("Snimi1");
    QVERIFY(Snapshot(editor) == before);
    QVERIFY(editor.Dialogs().Messages.isEmpty());
    QVERIFY(editor.Dialogs().Errors.isEmpty());
    // The one file in the folder is the map LoadMap wrote. Subfolders, such as the author's
    // per-user ones, are left out by QDir::Files.
    QCOMPARE(QDir(QString::fromStdString(editor.Path(""))).entryList(QDir::Files), QStringList{"map"});
}

// The error column holds only how the text must begin, since the rest can vary with the path and
// the system.
void FilesTest::FilesThatFailChangeNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");

    QTest::newRow("Ucitaj of a missing file") << "Ucitaj1" << "missing" << "Cannot open file";
    QTest::newRow("Ucitaj of a folder") << "Ucitaj1" << "folder" << "";
    QTest::newRow("Snimi into a missing folder") << "Snimi1" << "missing/map" << "Cannot create file";
    QTest::newRow("Snimi onto a folder") << "Snimi1" << "folder" << "";
}

void FilesTest::FilesThatFailChangeNothing()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(QString, error);
    EditorFixture editor;
    editor.LoadMap({{"a", 1}, {"b", 0, 2}});
    QVERIFY(QDir().mkpath(QString::fromStdString(editor.Path("folder"))));
    editor.Pick(1, 0);
    const Snapshot before(editor);
    const std::string map = ReadFile(editor.Path("map"));

    // The queued name is the dialog's answer to the command clicked next, the same for loading and
    // saving.
    editor.Dialogs().Files.push_back(editor.Path(name.toStdString()));
    editor.Click(qPrintable(command));
    QCOMPARE(editor.Dialogs().Errors.size(), 1);
    QVERIFY2(editor.Dialogs().Errors.front().startsWith(error), qPrintable(editor.Dialogs().Errors.front()));
    QVERIFY(editor.Dialogs().Errors.front().endsWith(QLatin1Char('.')));
    // Only the error box: no message of the editor's own.
    QVERIFY(editor.Dialogs().Messages.isEmpty());
    QVERIFY(Snapshot(editor) == before);
    QVERIFY(QFileInfo(QString::fromStdString(editor.Path("folder"))).isDir());
    // A failed save must leave the map loaded before as it was on disk, and a failed load must not
    // write to it.
    QCOMPARE(ReadFile(editor.Path("map")), map);
}

// The window closes at once, without a message, even though a room was added and not saved.
void FilesTest::IzadjiClosesTheWindow()
{
    EditorFixture editor;
    editor.Click("Button1");
    editor.Click("Izadji1");
    QVERIFY(!editor.Window().isVisible());
    QVERIFY(editor.Dialogs().Messages.isEmpty());
}

QTEST_MAIN(FilesTest)
#include "files_test.moc"
