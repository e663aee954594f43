// The editor's room commands: Dodaj, Brisi and Potvrdi, with the lists and the
// compass kept in step and a removed room never shown, current or written.

#include "tests/support/five_rooms.h"
#include "tests/widgets/editor/editor_fixture.h"
#include "tests/widgets/editor/window_views.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

using editor::fixtures::Compass;
using editor::fixtures::EditorFixture;
using test_support::FiveRooms;
using editor::fixtures::Numbers;
using editor::fixtures::RoomSpec;
using editor::fixtures::VerifyListsFollow;

// Clicks Dodaj, Brisi and Potvrdi in an editor window and checks both sides: the linked rooms in
// memory, and the labels, memo and choosers on screen. The tests load or build a map, pick rows,
// click, and then compare Compass, the rooms' exits and descriptions, and the lists. The exits are
// what ties rooms together, so a removal has to renumber them in all the rooms left. The two
// metatype declarations let data rows carry a RoomSpec or a whole map of them.
Q_DECLARE_METATYPE(editor::fixtures::RoomSpec)
Q_DECLARE_METATYPE(std::vector<editor::fixtures::RoomSpec>)

namespace {

// The order is north, west, south, east, the same as in Compass after the room number. The
// expected lists in the data rows rely on it.
QList<qint64> ExitsOf(const rooms::TNizSoba& room)
{
    return {room.Room.North, room.Room.West, room.Room.South, room.Room.East};
}

} // namespace

// Chooser 1 picks a room, with row 0 for room 1. Choosers 2 to 5 set the north, west, south and
// east exits, and there the row equals the room number because row 0 holds "0".
class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void DodajOnAnEmptyMap();
    void DodajAfterAShownRoomShowsTheNewRoomsOwnExits();
    void PotvrdiAfterDodajGivesTheNewRoomTheMemosText();
    void Brisi_data();
    void Brisi();
    void BrisiOfTheRoomAboutToBeShown_data();
    void BrisiOfTheRoomAboutToBeShown();
    void BrisiOnAnEmptyMapChangesNothing();
    void PotvrdiStoresTheLabelsAndTheMemo_data();
    void PotvrdiStoresTheLabelsAndTheMemo();
    void PotvrdiWithABadLabelStoresNothing_data();
    void PotvrdiWithABadLabelStoresNothing();
    void PotvrdiWithoutACurrentRoom();
};

void CommandsTest::DodajOnAnEmptyMap()
{
    EditorFixture editor;
    editor.TypeDescription(QStringLiteral("kept"));
    editor.Click("Button1");
    VerifyListsFollow(editor, 1);
    QCOMPARE(Compass(editor), (QStringList{"1", "0", "0", "0", "0"}));
    // The new room has no description of its own yet, but Dodaj leaves the memo alone, so typed
    // text survives and can still be stored with Potvrdi.
    QCOMPARE(editor.Memo().toPlainText(), QStringLiteral("kept"));
    // With one room, the first, the last and the current room must be the same object.
    QCOMPARE(editor.Rooms().CurrentRoom, editor.Rooms().FirstRoom.get());
    QCOMPARE(editor.Rooms().LastRoom, editor.Rooms().FirstRoom.get());
    // Nothing picked: the lists' selections are as they were.
    QCOMPARE(editor.List(1).currentIndex(), -1);
    QCOMPARE(editor.List(1).currentText(), QString());
}

void CommandsTest::DodajAfterAShownRoomShowsTheNewRoomsOwnExits()
{
    EditorFixture editor;
    editor.LoadMap({{.Description = "Soba 1", .West = 2, .East = 3}, {"Soba 2"}, {"Soba 3"}});
    editor.Pick(1, 0);
    // Puts 3 into the north label without storing it. If Dodaj carried over what is on screen, the
    // new room's compass would show this 3, or room 1's exits 2 and 3.
    editor.Pick(2, 3);
    editor.Click("Button1");
    VerifyListsFollow(editor, 4);
    QCOMPARE(Compass(editor), (QStringList{"4", "0", "0", "0", "0"}));
    QCOMPARE(editor.Rooms().CurrentRoom->Id, 4);
    // Dodaj extends the lists but picks nothing: the room chooser still stands on room 1 although
    // room 4 is current.
    QCOMPARE(editor.List(1).currentIndex(), 0);
    QCOMPARE(editor.List(2).currentIndex(), 3);
}

void CommandsTest::PotvrdiAfterDodajGivesTheNewRoomTheMemosText()
{
    EditorFixture editor;
    editor.LoadMap({{.Description = "Soba 1", .West = 2}, {"Soba 2"}});
    editor.Pick(1, 0);
    // The memo still holds "Soba 1" from the room shown before, and that is the text Potvrdi gives
    // to the new room.
    editor.Click("Button1");
    editor.Pick(5, 1);
    editor.Click("Button3");
    QCOMPARE(editor.Rooms().LastRoom->Room.Description, std::string("Soba 1"));
    // Only the east exit picked after Dodaj is stored. The west exit 2 belongs to room 1 and must
    // neither move to room 3 nor get lost.
    QCOMPARE(ExitsOf(*editor.Rooms().LastRoom), (QList<qint64>{0, 0, 0, 1}));
    QCOMPARE(ExitsOf(*editor.Rooms().FirstRoom), (QList<qint64>{0, 2, 0, 0}));
}

void CommandsTest::Brisi_data()
{
    QTest::addColumn<int>("picked"); // row in the room chooser, -1 for none
    QTest::addColumn<QStringList>("compass");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QList<QList<qint64>>>("exits"); // of the rooms left, in order
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QString>("chooserText");

    // Exits to the removed room become 0 and higher numbers drop by one. Room 2 had 0, 1, 4, 3 and
    // becomes room 1 with 0, 0, 3, 2.
    QTest::newRow("first") << 0 << QStringList{"1", "0", "0", "3", "2"} << "Soba 2"
                           << QList<QList<qint64>>{{0, 0, 3, 2}, {0, 1, 4, 3}, {2, 4, 0, 1}, {3, 2, 0, 0}}
                           << QStringList{"Soba 2", "Soba 3", "Soba 4", "Soba 5"} << "1";
    // Room 4 takes the number 3 and is shown. Exits to rooms 1 and 2 keep their numbers: room 5
    // had 4, 3, 1, 0 and now has 3, 0, 1, 0.
    QTest::newRow("middle") << 2 << QStringList{"3", "0", "4", "0", "2"} << "Soba 4"
                            << QList<QList<qint64>>{{2, 0, 0, 4}, {0, 1, 3, 0}, {0, 4, 0, 2}, {3, 0, 1, 0}}
                            << QStringList{"Soba 1", "Soba 2", "Soba 4", "Soba 5"} << "3";
    // No room follows the last one, so the display goes round to room 1. No number shifts; only
    // exits to 5 become 0, as in room 3, where 1, 2, 5, 4 turns into 1, 2, 0, 4.
    QTest::newRow("last: room 1 shown") << 4 << QStringList{"1", "2", "0", "3", "0"} << "Soba 1"
                                        << QList<QList<qint64>>{{2, 0, 3, 0}, {0, 1, 4, 3}, {1, 2, 0, 4}, {3, 0, 0, 2}}
                                        << QStringList{"Soba 1", "Soba 2", "Soba 3", "Soba 4"} << "5";
}

void CommandsTest::Brisi()
{
    QFETCH(int, picked);
    QFETCH(QStringList, compass);
    QFETCH(QString, memo);
    QFETCH(QList<QList<qint64>>, exits);
    QFETCH(QStringList, descriptions);
    QFETCH(QString, chooserText);
    EditorFixture editor;
    editor.LoadMap(FiveRooms);
    // Picking makes the room current as well, so here the picked room and the current one are the
    // same. BrisiOfTheRoomAboutToBeShown covers the cases where they differ.
    editor.Pick(1, picked);

    editor.Click("Button2");
    VerifyListsFollow(editor, 4);
    QCOMPARE(Compass(editor), compass);
    QCOMPARE(editor.Memo().toPlainText(), memo);
    QCOMPARE(QString::number(editor.Rooms().CurrentRoom->Id), compass.front());
    QList<QList<qint64>> left;
    QStringList leftDescriptions;
    // Follows Next from the first room, so a removed room still linked in, or a chain cut short,
    // shows up as a wrong list.
    for (const rooms::TNizSoba* room = editor.Rooms().FirstRoom.get(); room; room = room->Next.get()) {
        left << ExitsOf(*room);
        leftDescriptions << QString::fromStdString(room->Room.Description);
    }
    QCOMPARE(left, exits);
    QCOMPARE(leftDescriptions, descriptions);
    // The chooser's entry for room 5 went; an entry still there stays picked.
    QCOMPARE(editor.List(1).currentText(), chooserText);
    // Four entries are left, rows 0 to 3. Row 4 has gone, so nothing is selected, yet its text "5"
    // stays in the box.
    QCOMPARE(editor.List(1).currentIndex(), picked < 4 ? picked : -1);
}

void CommandsTest::BrisiOfTheRoomAboutToBeShown_data()
{
    QTest::addColumn<std::vector<RoomSpec>>("map");
    QTest::addColumn<QStringList>("steps"); // "pick <row>", "Dodaj", "Brisi"
    QTest::addColumn<QStringList>("compass");
    QTest::addColumn<QStringList>("descriptions");

    // A load leaves the last room current and nothing picked: Brisi removes room 1,
    // the room after the last. The room that takes its number is shown.
    QTest::newRow("after a load") << FiveRooms << QStringList{"Brisi"} << QStringList{"1", "0", "0", "3", "2"}
                                  << QStringList{"Soba 2", "Soba 3", "Soba 4", "Soba 5"};
    // The room's exits lead to itself, and there is no other room to show. The five labels must go
    // blank, not "0", and no current room may remain.
    QTest::newRow("the only room") << std::vector<RoomSpec>{{.Description = "Soba 1", .North = 1, .East = 1}}
                                   << QStringList{"Brisi"} << QStringList(5, QString()) << QStringList{};
    // Room 2 picked, then a room added and Brisi twice: the second one removes
    // room 2 while room 1 is current, and room 2 is the last room.
    QTest::newRow("the last room, after the current one")
        << std::vector<RoomSpec>{{.Description = "Soba 1", .North = 2}, {.Description = "Soba 2", .South = 1}}
        << QStringList{"pick 1", "Dodaj", "Brisi", "Brisi"} << QStringList{"1", "0", "0", "0", "0"}
        << QStringList{"Soba 1"};
    // Dodaj makes the blank room 4 current but leaves row 1 picked. The first Brisi takes Soba 2,
    // so Soba 3 becomes room 2; the second takes Soba 3. The blank room is then number 2 and is
    // the one shown.
    QTest::newRow("a middle room, after the current one")
        << std::vector<RoomSpec>{{.Description = "Soba 1", .North = 2}, {.Description = "Soba 2", .South = 1},
               {.Description = "Soba 3", .West = 2}}
        << QStringList{"pick 1", "Dodaj", "Brisi", "Brisi"} << QStringList{"2", "0", "0", "0", "0"}
        << QStringList{"Soba 1", ""};
}

void CommandsTest::BrisiOfTheRoomAboutToBeShown()
{
    QFETCH(std::vector<RoomSpec>, map);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, compass);
    QFETCH(QStringList, descriptions);
    EditorFixture editor;
    editor.LoadMap(map);
    for (const QString& step : steps) {
        // The row is the text after the five characters of "pick ", so "pick 1" picks row 1, which
        // is room 2.
        if (step.startsWith(QStringLiteral("pick ")))
            editor.Pick(1, step.mid(5).toInt());
        else
            editor.Click(step == QStringLiteral("Dodaj") ? "Button1" : "Button2");
        // Checked after each step and not just at the end, so that a current room no longer in the
        // list is caught at the click that caused it.
        QVERIFY(!editor.Rooms().CurrentRoom || editor.CurrentIsInList());
    }

    QCOMPARE(Compass(editor), compass);
    QStringList left;
    for (const std::string& description : editor.Descriptions())
        left << QString::fromStdString(description);
    QCOMPARE(left, descriptions);
    VerifyListsFollow(editor, static_cast<int>(descriptions.size()));
    // An empty map has no current room to read, so the two outcomes need separate checks.
    if (descriptions.isEmpty()) {
        QVERIFY(!editor.Rooms().CurrentRoom);
        QVERIFY(editor.Memo().toPlainText().isEmpty());
    } else {
        QVERIFY(editor.CurrentIsInList());
        QCOMPARE(QString::number(editor.Rooms().CurrentRoom->Id), compass.front());
    }
}

void CommandsTest::BrisiOnAnEmptyMapChangesNothing()
{
    EditorFixture editor;
    editor.TypeDescription(QStringLiteral("kept"));
    editor.Click("Button2");
    VerifyListsFollow(editor, 0);
    QCOMPARE(editor.Memo().toPlainText(), QStringLiteral("kept"));
    QVERIFY(editor.Dialogs().Errors.isEmpty());
    QVERIFY(editor.Dialogs().Messages.isEmpty());

    // Once emptied by Brisi, still nothing.
    editor.Click("Button1");
    // This click removes the only room; the next one runs on a map that was emptied, not one that
    // never had rooms.
    editor.Click("Button2");
    editor.Click("Button2");
    VerifyListsFollow(editor, 0);
    QVERIFY(!editor.Rooms().CurrentRoom);
}

void CommandsTest::PotvrdiStoresTheLabelsAndTheMemo_data()
{
    QTest::addColumn<QList<int>>("rows"); // picked in the north, west, south and east choosers; -1 types "x"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<qint64>>("exits");
    QTest::addColumn<QByteArray>("description");

    // Four different rows, so that two directions mixed up would show in the stored exits.
    QTest::newRow("each direction its label") << QList<int>{1, 2, 3, 0} << "Mracna soba" << QList<qint64>{1, 2, 3, 0}
                                              << QByteArray("Mracna soba");
    // Room 3 is the one edited, so an exit of 3 leads back to itself and is accepted. Typed "x"
    // matches no entry, which puts -1 in the label, and -1 is stored as it is.
    QTest::newRow("the room itself, and -1") << QList<int>{3, -1, 3, -1} << "" << QList<qint64>{3, -1, 3, -1}
                                             << QByteArray("");
    // Line ends are stored as CR LF, the one after the last line included.
    QTest::newRow("lines joined by CR LF") << QList<int>{0, 0, 0, 0} << "prvi\ndrugi\n"
                                           << QList<qint64>{0, 0, 0, 0} << QByteArray("prvi\r\ndrugi\r\n");
    // Each accented letter becomes one byte. The literal is split after \xd0 because the following
    // a is a hex digit and would otherwise be read as part of the escape.
    QTest::newRow("characters of the code page") << QList<int>{0, 0, 0, 0} << QString::fromUtf8("Đak čita")
                                                 << QList<qint64>{0, 0, 0, 0} << QByteArray("\xd0" "ak \xe8ita");
}

void CommandsTest::PotvrdiStoresTheLabelsAndTheMemo()
{
    QFETCH(QList<int>, rows);
    QFETCH(QString, typed);
    QFETCH(QList<qint64>, exits);
    QFETCH(QByteArray, description);
    EditorFixture editor;
    // Rooms 1 and 3 start with different exits, 2 and 1 throughout, so a store into the wrong room
    // can be noticed.
    editor.LoadMap({{.Description = "Soba 1", .North = 2, .West = 2, .South = 2, .East = 2}, {"Soba 2"},
        {.Description = "Soba 3", .North = 1, .West = 1, .South = 1, .East = 1}});
    editor.Pick(1, 2);
    const QList<int> choosers{2, 3, 4, 5}; // north, west, south, east
    for (int direction = 0; direction < 4; ++direction) {
        if (rows[direction] >= 0)
            editor.Pick(choosers[direction], rows[direction]);
        else
            editor.Type(choosers[direction], QStringLiteral("x"));
    }
    editor.TypeDescription(typed);

    editor.Click("Button3");
    // Room 3, picked above, is also the last one, which makes LastRoom a short way to it.
    const rooms::TNizSoba& room = *editor.Rooms().LastRoom;
    QCOMPARE(ExitsOf(room), exits);
    QCOMPARE(QByteArray::fromStdString(room.Room.Description), description);
    QCOMPARE(ExitsOf(*editor.Rooms().FirstRoom), (QList<qint64>{2, 2, 2, 2}));
    QCOMPARE(editor.Rooms().FirstRoom->Room.Description, std::string("Soba 1"));
    QCOMPARE(editor.LabelText(3), QStringLiteral("3"));
    QVERIFY(editor.Dialogs().Errors.isEmpty());
}

void CommandsTest::PotvrdiWithABadLabelStoresNothing_data()
{
    QTest::addColumn<RoomSpec>("room");
    QTest::addColumn<QString>("error");

    // 8589934592 is beyond a 32-bit integer. The map can hold it and the label shows it, but
    // Potvrdi cannot turn the label back into a number, and the error quotes the text.
    QTest::newRow("2^33 in the west") << RoomSpec{.Description = "staro", .North = 1, .West = 8589934592}
                                      << "'8589934592' is not a valid integer value.";
    // One below -2147483648, the smallest value that fits in 32 bits.
    QTest::newRow("below 32 bits in the east") << RoomSpec{.Description = "staro", .North = 1, .East = -2147483649}
                                               << "'-2147483649' is not a valid integer value.";
    QTest::newRow("north first") << RoomSpec{.Description = "staro", .North = 4294967296, .South = 8589934592}
                                 << "'4294967296' is not a valid integer value.";
}

void CommandsTest::PotvrdiWithABadLabelStoresNothing()
{
    QFETCH(RoomSpec, room);
    QFETCH(QString, error);
    EditorFixture editor;
    editor.LoadMap({room});
    // South gets a label that could be stored, and the memo gets new text. If Potvrdi wrote values
    // while still reading labels, one of these would be found in the room afterwards.
    editor.Pick(4, 1);
    editor.TypeDescription(QStringLiteral("novo"));

    editor.Click("Button3");
    QCOMPARE(editor.Dialogs().Errors, QStringList{error});
    const rooms::TNizSoba& stored = *editor.Rooms().FirstRoom;
    // All four exits must be those loaded from the file, the valid ones included: it is all or
    // nothing.
    QCOMPARE(ExitsOf(stored), (QList<qint64>{room.North, room.West, room.South, room.East}));
    QCOMPARE(stored.Room.Description, std::string("staro"));
}

void CommandsTest::PotvrdiWithoutACurrentRoom()
{
    // Each exit label gets a "0" first, so the labels are readable numbers and the missing room is
    // the only reason to stop.
    EditorFixture editor;
    for (int list = 2; list <= 5; ++list)
        editor.Pick(list, 0);
    editor.Click("Button3");
    QCOMPARE(editor.Dialogs().Messages, QStringList{"Nije izabrana nijedna soba!!!"});
    QVERIFY(editor.Dialogs().Errors.isEmpty());
    QVERIFY(!editor.Rooms().FirstRoom);

    // A map with no rooms loaded over rooms: again none current.
    editor.LoadMap({{"Soba 1"}});
    const std::string empty = editor.Path("empty");
    editor::fixtures::WriteFile(empty, editor::fixtures::MapFileBytes({}));
    // The room from the map before must not stay current, or Potvrdi would write into a room that
    // is no longer shown.
    editor.Load(empty);
    editor.Click("Button3");
    // Messages pile up over the test, so 2 means one from each click and none from the loads.
    QCOMPARE(editor.Dialogs().Messages.size(), 2);
    QCOMPARE(editor.Dialogs().Messages.back(), QStringLiteral("Nije izabrana nijedna soba!!!"));
}

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
