// Uredi: Ponisti and Ponovi of each command through the window, the map file
// after an undo byte for byte the one before the step, and the items enabled
// only when there is something to undo or redo.

#include "tests/support/five_rooms.h"
#include "tests/widgets/editor/editor_fixture.h"
#include "tests/widgets/editor/window_views.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using editor::fixtures::Compass;
using editor::fixtures::EditorFixture;
using test_support::FiveRooms;
using editor::fixtures::MapFileBytes;
using editor::fixtures::ReadFile;
using editor::fixtures::VerifyListsFollow;

namespace {

// The name has to be the object name of an action in the window, because the result of the lookup
// is dereferenced at once.
QAction& Item(EditorFixture& editor, const char* name)
{
    return *editor.Window().findChild<QAction*>(QString::fromLatin1(name));
}

// The map as Snimi writes it.
std::string Saved(EditorFixture& editor)
{
    // Every call writes over the same file, so the bytes are returned and callers keep those to
    // compare later.
    const std::string path = editor.Path("saved");
    editor.Save(path);
    return ReadFile(path);
}

// A key chord on the window, with the focus on a button so that no text box takes it.
void Chord(EditorFixture& editor, QKeyCombination keys)
{
    editor.Window().findChild<QPushButton*>(QStringLiteral("Button1"))->setFocus();
    QTest::keyClick(&editor.Window(), keys.key(), keys.keyboardModifiers());
}

} // namespace

// Each test has its own editor and so its own undo history. A step is judged by the room count in
// the lists, by the compass and by the bytes Snimi writes.
class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void UrediFollowsFajl();
    void EachCommandIsOneStep_data();
    void EachCommandIsOneStep();
    void TheShortcutsUndoAndRedo();
    void InAChooserTheShortcutsAreTheMapsUndoAndRedo_data();
    void InAChooserTheShortcutsAreTheMapsUndoAndRedo();
    void UndoWorksAcrossSnimi();
};

void UndoTest::UrediFollowsFajl()
{
    EditorFixture editor;
    const QList<QAction*> bar = editor.Window().menuBar()->actions();
    // A failed QVERIFY leaves the test, so bar[1] is not read from a shorter menu bar.
    QVERIFY(bar.size() >= 2);
    QCOMPARE(bar[0]->text(), QStringLiteral("Fajl"));
    QCOMPARE(bar[1]->text(), QStringLiteral("Uredi"));
    // Name and caption are joined so that one comparison covers both, along with the order and the
    // absence of further items.
    QStringList items;
    for (QAction* action : bar[1]->menu()->actions())
        items << action->objectName() + QLatin1Char('=') + action->text();
    QCOMPARE(items, (QStringList{"Ponisti1=Ponisti", "Ponovi1=Ponovi"}));
    QCOMPARE(Item(editor, "Ponisti1").shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    // The order counts: the first shortcut of an action is its primary one, the one a menu shows.
    QCOMPARE(Item(editor, "Ponovi1").shortcuts(),
             (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))}));
    QVERIFY(!Item(editor, "Ponisti1").isEnabled());
    QVERIFY(!Item(editor, "Ponovi1").isEnabled());
}

void UndoTest::EachCommandIsOneStep_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("picked"); // the room chooser's row before the command
    QTest::addColumn<int>("roomsAfter");

    // The map starts with five rooms, so Dodaj gives 6 and Brisi 4, Potvrdi changes a room but not
    // the count, and Ucitaj replaces the map with one of two rooms.
    QTest::newRow("Dodaj") << "Button1" << 1 << 6;
    QTest::newRow("Brisi of a middle room") << "Button2" << 2 << 4;
    QTest::newRow("Brisi of the first room") << "Button2" << 0 << 4;
    QTest::newRow("Potvrdi") << "Button3" << 3 << 5;
    QTest::newRow("Ucitaj") << "Ucitaj1" << 1 << 2;
}

void UndoTest::EachCommandIsOneStep()
{
    QFETCH(QString, command);
    QFETCH(int, picked);
    QFETCH(int, roomsAfter);
    EditorFixture editor;
    editor.LoadMap(FiveRooms);
    // Rows count from 0 while the room chooser's entries count from 1, so row 2 picks room 3.
    editor.Pick(1, picked);
    // Taken after the pick, because an undo has to bring back this room's compass and text as well
    // as the map.
    const std::string before = Saved(editor);
    const QStringList compassBefore = Compass(editor);
    const QString memoBefore = editor.Memo().toPlainText();

    // Potvrdi needs something to store, so two exits and the description are changed first. The
    // exit choosers start at 0, so here the row and the entry are the same number.
    if (command == QStringLiteral("Button3")) {
        editor.Pick(2, 0);
        editor.Pick(5, 1);
        editor.TypeDescription(QStringLiteral("nova soba"));
    }
    // The file name has to be queued before the click, which asks for it. The file holds two rooms
    // joined east and west.
    if (command == QStringLiteral("Ucitaj1")) {
        editor::fixtures::WriteFile(
            editor.Path("other"), MapFileBytes({{.Description = "x", .East = 2}, {.Description = "y", .West = 1}}));
        editor.Dialogs().Files.push_back(editor.Path("other"));
    }
    editor.Click(qPrintable(command));
    VerifyListsFollow(editor, roomsAfter);
    const std::string after = Saved(editor);
    // Without this a command that did nothing would pass the undo checks below.
    QVERIFY(after != before);
    QVERIFY(Item(editor, "Ponisti1").isEnabled());
    QVERIFY(!Item(editor, "Ponovi1").isEnabled());

    editor.Click("Ponisti1");
    QCOMPARE(QByteArray::fromStdString(Saved(editor)), QByteArray::fromStdString(before));
    VerifyListsFollow(editor, 5);
    // The lists and the file could be right while the window showed another room, so the compass
    // and the memo are compared too.
    QCOMPARE(Compass(editor), compassBefore);
    QCOMPARE(editor.Memo().toPlainText(), memoBefore);
    QVERIFY(Item(editor, "Ponovi1").isEnabled());

    editor.Click("Ponovi1");
    // Redo has to give the very bytes the command gave, not just the same number of rooms.
    QCOMPARE(QByteArray::fromStdString(Saved(editor)), QByteArray::fromStdString(after));
    VerifyListsFollow(editor, roomsAfter);
    QVERIFY(!Item(editor, "Ponovi1").isEnabled());
    QVERIFY(editor.Dialogs().Errors.isEmpty());
    QVERIFY(editor.Dialogs().Messages.isEmpty());
}

void UndoTest::TheShortcutsUndoAndRedo()
{
    EditorFixture editor;
    // Two rooms make two steps, enough to try both redo shortcuts once each.
    editor.Click("Button1");
    editor.Click("Button1");
    Chord(editor, Qt::CTRL | Qt::Key_Z);
    VerifyListsFollow(editor, 1);
    Chord(editor, Qt::CTRL | Qt::Key_Z);
    VerifyListsFollow(editor, 0);
    // With no room left, all five compass labels are empty rather than "0".
    QCOMPARE(Compass(editor), QStringList(5, QString()));
    QVERIFY(!Item(editor, "Ponisti1").isEnabled());
    // The two redo chords are used one after the other, and each brings back one room.
    Chord(editor, Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    VerifyListsFollow(editor, 1);
    Chord(editor, Qt::CTRL | Qt::Key_Y);
    VerifyListsFollow(editor, 2);
    // The second room is the chosen one again, with 0 for all four exits.
    QCOMPARE(Compass(editor), (QStringList{"2", "0", "0", "0", "0"}));
    QVERIFY(!Item(editor, "Ponovi1").isEnabled());
}

void UndoTest::InAChooserTheShortcutsAreTheMapsUndoAndRedo_data()
{
    // The number is the one List() and Entries() take: 1 is the room chooser, 2 to 5 are the exit
    // choosers.
    QTest::addColumn<int>("list");
    QTest::newRow("Izaberi sobu") << 1;
    QTest::newRow("Sever") << 2;
    QTest::newRow("Istok") << 5;
}

void UndoTest::InAChooserTheShortcutsAreTheMapsUndoAndRedo()
{
    QFETCH(int, list);
    EditorFixture editor;
    editor.Click("Button1");
    editor.Click("Button1");
    editor.Click("Button1");
    QLineEdit& box = *editor.List(list).lineEdit();
    // Typing gives the text box an undo history of its own, which Ctrl+Z in a line edit would
    // normally use. The falling room count shows that the map's undo gets the key instead.
    editor.Type(list, QStringLiteral("3"));
    QVERIFY(box.hasFocus());
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    // The three rooms go to 2, then 1, and the two redo chords bring them back to 2 and 3.
    VerifyListsFollow(editor, 2);
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    VerifyListsFollow(editor, 1);
    QTest::keyClick(&box, Qt::Key_Y, Qt::ControlModifier);
    VerifyListsFollow(editor, 2);
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    VerifyListsFollow(editor, 3);

    // With nothing left to redo or undo the keys change nothing, the box's text neither.
    editor.Type(list, QStringLiteral("2"));
    // Read after the typing, so that a redo reaching the box instead of the map would show as a
    // changed text or row.
    const QString typed = box.text();
    const int chosen = editor.List(list).currentIndex();
    QTest::keyClick(&box, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(box.text(), typed);
    QCOMPARE(editor.List(list).currentIndex(), chosen);
    // Three steps back empty the map; the next Ctrl+Z finds no step left.
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    VerifyListsFollow(editor, 0);
    const QString afterUndo = box.text();
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), afterUndo);
    VerifyListsFollow(editor, 0);
    QVERIFY(editor.Dialogs().Errors.isEmpty());
}

void UndoTest::UndoWorksAcrossSnimi()
{
    EditorFixture editor;
    editor.LoadMap(FiveRooms);
    // Saving between the steps is the point here: it must neither clear the history nor add a step
    // of its own.
    const std::string loaded = Saved(editor);
    editor.Pick(1, 1);
    editor.Click("Button2");
    const std::string deleted = Saved(editor);
    editor.Click("Ponisti1");
    QCOMPARE(Saved(editor), loaded);
    editor.Click("Ponovi1");
    QCOMPARE(Saved(editor), deleted);
    // The first undo takes back the deletion and the second the load, which ends the history. Had
    // the pick or a save been recorded as a step, rooms would still be there.
    editor.Click("Ponisti1");
    editor.Click("Ponisti1");
    VerifyListsFollow(editor, 0);
    QVERIFY(!Item(editor, "Ponisti1").isEnabled());
}

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
