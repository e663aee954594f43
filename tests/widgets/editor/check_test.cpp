// Mapa > Proveri mapu: roommap's findings for the map in the editor, following
// every change, and a finding chosen shows its room.

#include "mapcheck/map_lint.h"
#include "mapcheck/map_reading.h"
#include "tests/widgets/editor/editor_fixture.h"
#include "tests/widgets/editor/window_views.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

using editor::fixtures::Compass;
using editor::fixtures::EditorFixture;

namespace {

// The list is found by its object name, through child windows as well, and dereferenced at once,
// so it must exist. The tests here click ProveriMapu1 before they ask for it.
QListView& Findings(EditorFixture& editor)
{
    return *editor.Window().findChild<QListView*>(QStringLiteral("ListBox1"));
}

QStringList Texts(EditorFixture& editor)
{
    return editor::fixtures::RowTexts(Findings(editor));
}

// Clicks the finding that begins with text.
void Choose(EditorFixture& editor, const QString& text)
{
    QListView& findings = Findings(editor);
    // One hit is enough, searched from the first row down, so of several rows that begin with text
    // the topmost is clicked.
    const QModelIndexList named
        = findings.model()->match(findings.model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchStartsWith);
    // A failed QVERIFY records the failure but returns from this helper only; the test that called
    // it goes on.
    QVERIFY(!named.isEmpty());
    // The click lands on the viewport at the middle of the row, so the row has to be scrolled into
    // view.
    QTest::mouseClick(findings.viewport(), Qt::LeftButton, {}, findings.visualRect(named[0]).center());
}

// The finding chosen in the list, or nothing.
QString Chosen(EditorFixture& editor)
{
    const QItemSelectionModel& selection = *Findings(editor).selectionModel();
    const QModelIndexList rows = selection.selectedIndexes();
    // The selected row must also be the current one. A list that moved one without the other
    // counts as having nothing chosen.
    if (rows.size() != 1 || selection.currentIndex() != rows[0])
        return {};
    return rows[0].data().toString();
}

// Potvrdi of room with one exit chooser (2 north .. 5 east) set to target.
void SetExit(EditorFixture& editor, int room, int chooser, int target)
{
    // The rooms' list counts from 0, so room 3 is picked as row 2. In an exit chooser, row 0 means
    // no exit and row n means room n, so target is passed unchanged. The change takes effect with
    // Button3, which must come last.
    editor.Pick(1, room - 1);
    editor.Pick(chooser, target);
    editor.Click("Button3");
}

// Exits to no room (north of rooms 2 and 3), a one-way exit, rooms out of reach.
const std::vector<editor::fixtures::RoomSpec> Faulty{{.Description = "a", .East = 2},
    {.Description = "b", .North = 7, .West = 1}, {.Description = "c", .North = 8, .West = 2},
    {.Description = "d", .West = 3}};

// The expected rows are worked out from the map file at path, in the order CheckMap gives them. An
// edited map must therefore be saved before it can be compared with the list.
QStringList RoommapCheck(const std::string& path)
{
    QStringList texts;
    for (const mapcheck::Finding& finding : mapcheck::CheckMap(mapcheck::LoadMap(path)))
        texts << QString::fromStdString(mapcheck::FormatFinding(finding));
    return texts;
}

} // namespace

// Qt Test runs the slots in the order they are declared. Each makes its own EditorFixture, so no
// map, undo step or window passes from one to the next.
class CheckTest : public QObject {
    Q_OBJECT

private slots:
    void MapaFollowsUredi();
    void ListsRoommapsFindingsAndFollowsChanges();
    void AFindingChosenShowsItsRoom();
    void ReplacesOnlyTheFindingsThatChanged();
    void KeepsTheChosenFindingWhileTheCheckFindsIt();
    void ShowsEachRowWholeAndClosesOnEscape();
};

void CheckTest::MapaFollowsUredi()
{
    EditorFixture editor;
    const QList<QAction*> bar = editor.Window().menuBar()->actions();
    QCOMPARE(bar.size(), 3);
    QCOMPARE(bar[2]->text(), QStringLiteral("Mapa"));
    QStringList items;
    for (QAction* action : bar[2]->menu()->actions())
        items << action->objectName() + QLatin1Char('=') + action->text();
    // Just the first item is pinned, so others may follow it. Its object name is what the other
    // tests click.
    QCOMPARE(items.front(), QStringLiteral("ProveriMapu1=Proveri mapu"));
}

void CheckTest::ListsRoommapsFindingsAndFollowsChanges()
{
    EditorFixture editor;
    editor.LoadMap({{.Description = "a", .West = 9, .East = 2}, {.Description = "b", .East = 1}, {.Description = "c"}});
    editor.Click("ProveriMapu1");
    auto* window = Findings(editor).window();
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Provera mape"));
    // The whole list is compared, order included, and then one finding by its wording, so that two
    // empty lists could not pass.
    QCOMPARE(Texts(editor), RoommapCheck(editor.Path("map")));
    QVERIFY(Texts(editor).contains("error: room 1 west: exit 9 names no room (the map has 3 rooms)"));

    // Potvrdi of room 1 without the bad exit and with a way to room 3.
    editor.Pick(1, 0);
    // Chooser 3 is west, where row 0 takes away the exit to 9; chooser 4 is south, where row 3
    // leads to room 3.
    editor.Pick(3, 0);
    editor.Pick(4, 3);
    editor.Click("Button3");
    // Saved under another name to have a file with the edited map. The list must have followed by
    // itself, as ProveriMapu1 is not clicked again.
    editor.Save(editor.Path("fixed"));
    QCOMPARE(Texts(editor), RoommapCheck(editor.Path("fixed")));
    QVERIFY(!Texts(editor).join('\n').contains("names no room"));
    // Undo brings the faulty exit back, and the finding has to return with it.
    editor.Click("Ponisti1");
    QVERIFY(Texts(editor).contains("error: room 1 west: exit 9 names no room (the map has 3 rooms)"));

    // A map without faults says so.
    editor.LoadMap({{.Description = "a", .East = 2}, {.Description = "b", .West = 1}});
    // Loading another map refreshes the open window too. The summary row stays even without
    // faults: from room 1 to room 2, the final one, is 1 step.
    QCOMPARE(Texts(editor),
             QStringList{"summary: the shortest walk from room 1 to the final room takes 1 step; 1 dead end"});
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Mapa nema gresaka ni upozorenja."));
}

void CheckTest::AFindingChosenShowsItsRoom()
{
    EditorFixture editor;
    editor.LoadMap({{.Description = "a", .East = 2}, {.Description = "b", .West = 1}, {.Description = "c", .North = 7},
        {.Description = "d"}});
    editor.Click("ProveriMapu1");
    QListView& findings = Findings(editor);
    // A hit count of -1 asks for all matches, so the size of 1 shows that the fault is listed
    // once.
    const QModelIndexList named = findings.model()->match(findings.model()->index(0, 0), Qt::DisplayRole,
                                                          QStringLiteral("error: room 3 north"), -1, Qt::MatchStartsWith);
    QCOMPARE(named.size(), 1);
    QTest::mouseClick(findings.viewport(), Qt::LeftButton, {}, findings.visualRect(named[0]).center());
    // Room 3 with 7 to the north and no other exits. The description, the room list and the
    // current room are checked after it, since all of them must move to the same room.
    QCOMPARE(Compass(editor), (QStringList{"3", "7", "0", "0", "0"}));
    QCOMPARE(editor.Memo().toPlainText(), QStringLiteral("c"));
    QCOMPARE(editor.List(1).currentText(), QStringLiteral("3"));
    QCOMPARE(editor.Rooms().CurrentRoom->Id, 3);
    // Brisi now removes the room shown.
    editor.Click("Button2");
    // Button2 works on the room the finding led to: "c" goes and the other three stay in order.
    QCOMPARE(editor.Descriptions(), (std::vector<std::string>{"a", "b", "d"}));
}

void CheckTest::ReplacesOnlyTheFindingsThatChanged()
{
    EditorFixture editor;
    editor.LoadMap(Faulty);
    editor.Click("ProveriMapu1");
    const QAbstractItemModel& model = *Findings(editor).model();
    // A persistent index follows its row while others come and go, and turns invalid if the row
    // itself is removed or the model is reset. It can thus show that the last row was kept and not
    // put in anew.
    const QPersistentModelIndex last = model.index(model.rowCount() - 1, 0);
    const QString lastText = last.data().toString();
    // The spies are set up after the map is loaded, so they count the signals of the edits alone.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    SetExit(editor, 2, 2, 0); // room 2 north: exit 7 names no room, no more
    QCOMPARE(removed.size(), 1);
    // The signal's arguments are the parent, the first and the last row; first equal to last means
    // that one row went.
    QCOMPARE(removed[0][1].toInt(), removed[0][2].toInt());
    QCOMPARE(inserted.size(), 0);
    editor.Save(editor.Path("fixed"));
    QCOMPARE(Texts(editor), RoommapCheck(editor.Path("fixed")));
    QVERIFY(last.isValid());
    QCOMPARE(last.data().toString(), lastText);

    editor.Click("Ponisti1");
    // The count of removals is still the one from before, so undo put a single row back without
    // rebuilding the list.
    QCOMPARE(removed.size(), 1);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted[0][1].toInt(), inserted[0][2].toInt());
    QCOMPARE(Texts(editor), RoommapCheck(editor.Path("map")));

    // A description is not checked: nothing to follow.
    editor.Pick(1, 0);
    editor.TypeDescription(QStringLiteral("novi opis"));
    editor.Click("Button3");
    // One removal and one insertion so far. A new description must add no signal, as the check
    // would find the same things.
    QCOMPARE(removed.size() + inserted.size(), 2);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(changed.size(), 0);
}

void CheckTest::KeepsTheChosenFindingWhileTheCheckFindsIt()
{
    EditorFixture editor;
    editor.LoadMap(Faulty);
    editor.Click("ProveriMapu1");
    const QString chosen = QStringLiteral("error: room 3 north: exit 8 names no room (the map has 4 rooms)");
    Choose(editor, chosen);
    QCOMPARE(Chosen(editor), chosen);

    // A row before it goes.
    SetExit(editor, 2, 2, 0);
    // The chosen row moves up by one here, so a choice kept by row number would now point at
    // another finding.
    QCOMPARE(Chosen(editor), chosen);
    // Rows before and after it change (a bad exit north of room 2, room 3 within
    // reach), so that it is among the rows replaced: found again.
    editor.Pick(1, 1);
    // A text that is no number is stored as exit -1, as the finding below shows. Together with the
    // new exit from room 2 to room 3, it changes rows on both sides of the chosen one in a single
    // step.
    editor.Type(2, QStringLiteral("x"));
    editor.Pick(5, 3);
    editor.Click("Button3");
    QVERIFY(Texts(editor).front().startsWith(QStringLiteral("error: room 2 north: exit -1")));
    // Confirms that a row after the chosen one did go, without which the next check would prove
    // less.
    QVERIFY(!Texts(editor).join('\n').contains(QStringLiteral("room 3: cannot be reached")));
    QCOMPARE(Chosen(editor), chosen);

    // Gone from the check, it is chosen no more, and not again when it comes back.
    SetExit(editor, 3, 2, 0);
    // With the exit gone its finding is gone, and the choice must not slide to a neighbouring row.
    QCOMPARE(Chosen(editor), QString());
    editor.Click("Ponisti1");
    QVERIFY(Texts(editor).contains(chosen));
    // Undo restores the same text, but a choice once lost is not remembered.
    QCOMPARE(Chosen(editor), QString());
}

void CheckTest::ShowsEachRowWholeAndClosesOnEscape()
{
    EditorFixture editor;
    // A short finding first, the longer summary last.
    std::vector<editor::fixtures::RoomSpec> corridor;
    // Room 1 gets 0 to the west and room 12 gets 0 to the east, which mean no exit; the rooms
    // between are joined both ways.
    for (int room = 1; room <= 12; ++room)
        corridor.push_back({.Description = "x", .West = room - 1, .East = room < 12 ? room + 1 : 0});
    // An exit from room 1 into itself gives the check something short to report ahead of the
    // summary.
    corridor[0].North = 1;
    editor.LoadMap(corridor);
    editor.Click("ProveriMapu1");
    QListView& findings = Findings(editor);
    QWidget& window = *findings.window();
    // The sizes below are those of the laid-out window, so they are read once it is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QAbstractItemModel& model = *findings.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        const QRect shown = findings.visualRect(index);
        // A row narrower than its size hint would have its text cut. The next check asks that the
        // row lie wholly inside the viewport, so that nothing needs scrolling.
        QVERIFY2(shown.width() >= findings.sizeHintForIndex(index).width(), qPrintable(index.data().toString()));
        QVERIFY2(findings.viewport()->rect().contains(shown), qPrintable(index.data().toString()));
    }

    // The key is sent to the list, not to the window, so this also shows that Escape works while
    // the list has the keyboard.
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&findings, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    // Opened again, it shows the map as it is now.
    editor.Click("ProveriMapu1");
    QVERIFY(window.isVisible());
}

// Makes the QApplication that widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(CheckTest)
#include "check_test.moc"
