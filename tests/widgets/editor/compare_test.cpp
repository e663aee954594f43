// Fajl > Uporedi sa…: the map in the editor compared with a map file as roommap
// diff compares them, following every change; a line chosen shows its room, and
// a screen reader hears the lines as it hears the check's findings.

#include "tests/widgets/editor/editor_fixture.h"
#include "tests/widgets/editor/window_views.h"
#include "widgets/spoken_notice.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

using editor::fixtures::Compass;
using editor::fixtures::EditorFixture;

namespace {

const std::vector<editor::fixtures::RoomSpec> ThreeRooms{
    {.Description = "a", .East = 2}, {.Description = "b", .West = 1, .East = 3}, {.Description = "c", .West = 2}};

QWidget* CompareWindow(EditorFixture& editor)
{
    return editor.Window().findChild<QWidget*>(QStringLiteral("CompareForm"));
}

QListView& Lines(EditorFixture& editor)
{
    return *CompareWindow(editor)->findChild<QListView*>(QStringLiteral("ListBox1"));
}

QStringList Texts(EditorFixture& editor)
{
    return editor::fixtures::RowTexts(Lines(editor));
}

QString Heading(EditorFixture& editor)
{
    return CompareWindow(editor)->findChild<QLabel*>(QStringLiteral("Label1"))->text();
}

// Brisi of room 2, Potvrdi of the room after it with a new description, Dodaj.
void Edit(EditorFixture& editor)
{
    editor.Pick(1, 1);
    editor.Click("Button2");
    editor.Pick(1, 1);
    editor.TypeDescription(QStringLiteral("c, changed"));
    editor.Click("Button3");
    editor.Click("Button1");
}

void CompareWithTheMapFile(EditorFixture& editor)
{
    editor.Dialogs().Files = {editor.Path("map")};
    editor.Click("UporediSa1");
}

int RowStartingWith(EditorFixture& editor, const QString& text)
{
    const QStringList texts = Texts(editor);
    for (int row = 0; row < texts.size(); ++row)
        if (texts[row].startsWith(text))
            return row;
    return -1;
}

// The notifications the window showed, as a reader hears them.
std::vector<QString> spoken;

void RecordSpoken(QAccessibleEvent* event)
{
    QAccessibleInterface* shown = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && shown && shown->role() == QAccessible::Notification)
        spoken.push_back(shown->text(QAccessible::Name));
}

} // namespace

class CompareTest : public QObject {
    Q_OBJECT

private slots:
    void UporediSaIsTheLastItemOfFajl();
    void ListsTheDiffAndFollowsChanges();
    void ALineChosenShowsItsRoom();
    void ADamagedFileIsRefused();
    void AReaderHearsTheLinesAsTheChecksFindings();
};

void CompareTest::UporediSaIsTheLastItemOfFajl()
{
    EditorFixture editor;
    const QList<QAction*> items = editor.Window().findChild<QMenu*>(QStringLiteral("Fajl1"))->actions();
    QCOMPARE(items.back()->objectName(), QStringLiteral("UporediSa1"));
    QCOMPARE(items.back()->text(), QStringLiteral("Uporedi sa…"));
}

void CompareTest::ListsTheDiffAndFollowsChanges()
{
    EditorFixture editor;
    editor.LoadMap(ThreeRooms);
    Edit(editor);
    CompareWithTheMapFile(editor);
    QVERIFY(CompareWindow(editor)->isVisible());
    QCOMPARE(CompareWindow(editor)->windowTitle(), QStringLiteral("Poredjenje mape"));
    QCOMPARE(Texts(editor), (QStringList{"delete room 2", "room 3 description: \"c\" \u2192 \"c, changed\"",
                                         "add room 4 (new 3): \"\", north 0, west 0, south 0, east 0",
                                         "summary: 3 changes, the fewest of any explanation"}));
    const QString file = QString::fromStdString(editor.Path("map"));
    QCOMPARE(Heading(editor), QStringLiteral("Izmene u odnosu na fajl %1: 3").arg(file));

    // Each undo takes its change out of the list, until the map is the file's again.
    editor.Click("Ponisti1");
    QCOMPARE(Texts(editor), (QStringList{"delete room 2", "room 3 description: \"c\" \u2192 \"c, changed\"",
                                         "summary: 2 changes, the fewest of any explanation"}));
    editor.Click("Ponisti1");
    editor.Click("Ponisti1");
    QCOMPARE(Texts(editor), QStringList{});
    QCOMPARE(Heading(editor), QStringLiteral("Mapa je ista kao u fajlu %1.").arg(file));

    // Closed, it follows nothing; asked again, it compares the map as it is then.
    CompareWindow(editor)->close();
    editor.Click("Ponovi1");
    CompareWithTheMapFile(editor);
    QCOMPARE(Texts(editor), (QStringList{"delete room 2", "summary: 1 change, the fewest of any explanation"}));
}

void CompareTest::ALineChosenShowsItsRoom()
{
    EditorFixture editor;
    editor.LoadMap(ThreeRooms);
    Edit(editor);
    CompareWithTheMapFile(editor);
    QListView& lines = Lines(editor);
    const int changed = RowStartingWith(editor, QStringLiteral("room 3 description"));
    QTest::mouseClick(lines.viewport(), Qt::LeftButton, {}, lines.visualRect(lines.model()->index(changed, 0)).center());
    // Room 3 of the file is room 2 of the map.
    QCOMPARE(Compass(editor), (QStringList{"2", "0", "0", "0", "0"}));
    QCOMPARE(editor.Memo().toPlainText(), QStringLiteral("c, changed"));
    QCOMPARE(editor.Rooms().CurrentRoom->Id, 2);

    // A deleted room is in no room of the map: choosing its line shows nothing else.
    const int deleted = RowStartingWith(editor, QStringLiteral("delete room 2"));
    QTest::mouseClick(lines.viewport(), Qt::LeftButton, {}, lines.visualRect(lines.model()->index(deleted, 0)).center());
    QCOMPARE(editor.Rooms().CurrentRoom->Id, 2);
    const int added = RowStartingWith(editor, QStringLiteral("add room 4"));
    QTest::mouseClick(lines.viewport(), Qt::LeftButton, {}, lines.visualRect(lines.model()->index(added, 0)).center());
    QCOMPARE(editor.Rooms().CurrentRoom->Id, 3);
}

void CompareTest::ADamagedFileIsRefused()
{
    EditorFixture editor;
    editor.LoadMap(ThreeRooms);
    editor::fixtures::WriteFile(editor.Path("broken"), editor::fixtures::MapFileBytes(ThreeRooms, 4));
    editor.Dialogs().Files = {editor.Path("broken")};
    editor.Click("UporediSa1");
    QCOMPARE(editor.Dialogs().Errors,
             QStringList{QString::fromStdString("\"" + editor.Path("broken") + "\" is damaged: room 4 ends early in its "
                                                "description length (the header says 4 rooms; 3 were read).")});
    QVERIFY(!CompareWindow(editor) || !CompareWindow(editor)->isVisible());
}

void CompareTest::AReaderHearsTheLinesAsTheChecksFindings()
{
    EditorFixture editor;
    editor.LoadMap(ThreeRooms);
    Edit(editor);
    CompareWithTheMapFile(editor);
    QListView& lines = Lines(editor);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&lines);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Differences"));
    QCOMPARE(list->childCount(), 4);
    for (int row = 0; row < list->childCount(); ++row) {
        QCOMPARE(list->child(row)->role(), QAccessible::ListItem);
        QCOMPARE(list->child(row)->text(QAccessible::Name), Texts(editor)[row]);
    }

    // From the keyboard, as a reader's user goes.
    QApplication::setActiveWindow(CompareWindow(editor));
    lines.setFocus();
    QTRY_VERIFY(lines.hasFocus());

    // Down to the changed room's line and Return: the room shown is told.
    widgets::SpokenNotice::SendTo(RecordSpoken);
    spoken.clear();
    QTest::keyClick(&lines, Qt::Key_Home);
    QTest::keyClick(&lines, Qt::Key_Down);
    QCOMPARE(lines.currentIndex().row(), RowStartingWith(editor, QStringLiteral("room 3 description")));
    QTest::keyClick(&lines, Qt::Key_Return);
    widgets::SpokenNotice::SendTo(nullptr);
    QCOMPARE(spoken, std::vector<QString>{QStringLiteral("Room 2. north 0, west 0, south 0, east 0.")});
}

QTEST_MAIN(CompareTest)
#include "compare_test.moc"
