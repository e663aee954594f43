// Mapa > Proveri mapu: roommap's findings for the map in the editor, following
// every change, and a finding chosen shows its room.

#include "mapcheck/map_lint.h"
#include "mapcheck/map_reading.h"
#include "tests/widgets/editor/editor_fixture.h"
#include "tests/widgets/editor/window_views.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

using editor::fixtures::Compass;
using editor::fixtures::EditorFixture;

namespace {

QListView& Findings(EditorFixture& editor)
{
    return *editor.Window().findChild<QListView*>(QStringLiteral("ListBox1"));
}

QStringList Texts(EditorFixture& editor)
{
    const QAbstractItemModel& model = *Findings(editor).model();
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 0).data().toString();
    return texts;
}

QStringList RoommapCheck(const std::string& path)
{
    QStringList texts;
    for (const mapcheck::Finding& finding : mapcheck::CheckMap(mapcheck::LoadMap(path)))
        texts << QString::fromStdString(mapcheck::FormatFinding(finding));
    return texts;
}

} // namespace

class CheckTest : public QObject {
    Q_OBJECT

private slots:
    void MapaFollowsUredi();
    void ListsRoommapsFindingsAndFollowsChanges();
    void AFindingChosenShowsItsRoom();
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
    QCOMPARE(Texts(editor), RoommapCheck(editor.Path("map")));
    QVERIFY(Texts(editor).contains("error: room 1 west: exit 9 names no room (the map has 3 rooms)"));

    // Potvrdi of room 1 without the bad exit and with a way to room 3.
    editor.Pick(1, 0);
    editor.Pick(3, 0);
    editor.Pick(4, 3);
    editor.Click("Button3");
    editor.Save(editor.Path("fixed"));
    QCOMPARE(Texts(editor), RoommapCheck(editor.Path("fixed")));
    QVERIFY(!Texts(editor).join('\n').contains("names no room"));
    editor.Click("Ponisti1");
    QVERIFY(Texts(editor).contains("error: room 1 west: exit 9 names no room (the map has 3 rooms)"));

    // A map without faults says so.
    editor.LoadMap({{.Description = "a", .East = 2}, {.Description = "b", .West = 1}});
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
    const QModelIndexList named = findings.model()->match(findings.model()->index(0, 0), Qt::DisplayRole,
                                                          QStringLiteral("error: room 3 north"), -1, Qt::MatchStartsWith);
    QCOMPARE(named.size(), 1);
    QTest::mouseClick(findings.viewport(), Qt::LeftButton, {}, findings.visualRect(named[0]).center());
    QCOMPARE(Compass(editor), (QStringList{"3", "7", "0", "0", "0"}));
    QCOMPARE(editor.Memo().toPlainText(), QStringLiteral("c"));
    QCOMPARE(editor.List(1).currentText(), QStringLiteral("3"));
    QCOMPARE(editor.Rooms().CurrentRoom->Id, 3);
    // Brisi now removes the room shown.
    editor.Click("Button2");
    QCOMPARE(editor.Descriptions(), (std::vector<std::string>{"a", "b", "d"}));
}

QTEST_MAIN(CheckTest)
#include "check_test.moc"
