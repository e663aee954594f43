// The editor with a screen reader: every control has a name that says what it
// is, each room shown is told as its compass, the number and the four exits,
// the map picture's selection is told in words, and the check's findings are text.

#include "editor/map_form.h"
#include "editor/map_view.h"
#include "tests/support/five_rooms.h"
#include "tests/widgets/editor/editor_fixture.h"
#include "widgets/spoken_notice.h"

#include <QAccessible>
#include <QComboBox>
#include <QListView>
#include <QTest>

#include <vector>

using editor::fixtures::EditorFixture;
using editor::fixtures::RoomSpec;
using test_support::FiveRooms;

namespace {

// The notifications the window showed, as a reader hears them.
std::vector<QString> spoken;

void RecordSpoken(QAccessibleEvent* event)
{
    QAccessibleInterface* shown = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && shown && shown->role() == QAccessible::Notification)
        spoken.push_back(shown->text(QAccessible::Name));
}

// What a reader calls the control: the label that names it, or its own name. A
// combo box's own name is its text.
QString ReadName(QWidget& control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control);
    const auto labels = accessible->relations(QAccessible::Label);
    return labels.isEmpty() ? accessible->text(QAccessible::Name) : labels.front().first->text(QAccessible::Name);
}

} // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void EveryControlIsNamed_data();
    void EveryControlIsNamed();
    void EachRoomShownIsToldAsItsCompass();
    void EachExitChooserDescribesTheExitTheCompassShows();
    void ChangingAnExitOrTheDescriptionTellsNothing();
    void ThePictureTellsTheRoomTheSelectionComesTo();
    void TheFindingsAreTextAndAChosenOneTellsItsRoom();
};

void ScreenReaderTest::init()
{
    // Offscreen no assistive technology listens: what Qt would pass on is caught.
    widgets::SpokenNotice::SendTo(RecordSpoken);
    spoken.clear();
}

void ScreenReaderTest::cleanup()
{
    widgets::SpokenNotice::SendTo(nullptr);
}

void ScreenReaderTest::EveryControlIsNamed_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    const char* const rows[][2] = {
        {"Button1", "Dodaj"},        {"Button2", "Brisi"},        {"ComboBox1", "Room chooser"},
        {"Shape1", "Compass"},       {"ComboBox2", "North exit"}, {"ComboBox3", "West exit"},
        {"ComboBox4", "South exit"}, {"ComboBox5", "East exit"},  {"Memo1", "Description"},
        {"Button3", "Potvrdi"},
    };
    for (const auto& row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void ScreenReaderTest::EveryControlIsNamed()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    EditorFixture editor;
    editor.LoadMap(FiveRooms);
    QWidget* widget = editor.Window().findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(ReadName(*widget), name);
}

void ScreenReaderTest::EachRoomShownIsToldAsItsCompass()
{
    EditorFixture editor;
    editor.LoadMap(FiveRooms);
    editor.Pick(1, 0);
    editor.Click("Button1");
    editor.Pick(1, 2);
    editor.Click("Button2");
    QCOMPARE(spoken, (std::vector<QString>{
                         QStringLiteral("Room 5. north 4, west 3, south 1, east 0."),
                         QStringLiteral("Room 1. north 2, west 0, south 3, east 5."),
                         QStringLiteral("Room 6. north 0, west 0, south 0, east 0."),
                         QStringLiteral("Room 3. north 1, west 2, south 5, east 4."),
                         // Brisi of room 3 shows the room after the one shown, renumbered.
                         QStringLiteral("Room 3. north 0, west 4, south 0, east 2."),
                     }));
}

void ScreenReaderTest::EachExitChooserDescribesTheExitTheCompassShows()
{
    EditorFixture editor;
    const auto described = [&editor](int chooser) {
        return QAccessible::queryAccessibleInterface(&editor.List(chooser))->text(QAccessible::Description);
    };
    QCOMPARE(described(2), QString());
    editor.LoadMap(FiveRooms);
    QCOMPARE((QStringList{described(2), described(3), described(4), described(5)}),
             (QStringList{u"north exit of room 5: room 4"_qs, u"west exit of room 5: room 3"_qs,
                          u"south exit of room 5: room 1"_qs, u"east exit of room 5: none"_qs}));
    editor.Pick(1, 0);
    QCOMPARE(described(4), u"south exit of room 1: room 3"_qs);
    // A pick in the chooser is what the compass shows, until Potvrdi or another room.
    editor.Pick(4, 5);
    QCOMPARE(described(4), u"south exit of room 1: room 5"_qs);
    editor.Pick(1, 1);
    QCOMPARE(editor.List(4).currentText(), u"5"_qs);
    QCOMPARE(described(4), u"south exit of room 2: room 4"_qs);
    // A typed text that names no entry shows -1, which is no room.
    editor.Type(3, u"x"_qs);
    QCOMPARE(described(3), u"west exit of room 2: room -1"_qs);
}

void ScreenReaderTest::ChangingAnExitOrTheDescriptionTellsNothing()
{
    EditorFixture editor;
    editor.LoadMap(FiveRooms);
    spoken.clear();
    editor.Pick(2, 3);
    editor.TypeDescription(QStringLiteral("Nova soba"));
    editor.Click("Button3");
    QCOMPARE(spoken, std::vector<QString>{});
}

void ScreenReaderTest::ThePictureTellsTheRoomTheSelectionComesTo()
{
    // 3 west to 1; 1 north to 2, west to no room; 2 south back to 1 and east into itself.
    const QString longer = QStringLiteral("Dvorana sa stubovima, visokim svodom i prozorima koji gledaju na jezero");
    EditorFixture editor;
    editor.LoadMap({{.Description = "Predvorje", .North = 2, .West = 7, .East = 3},
                    {.Description = longer.toStdString(), .South = 1, .East = 2},
                    {.Description = "Bunar\r\nduboko", .West = 1}});
    editor.Click("PrikaziMapu1");
    editor::MapView& view = editor.Window().findChild<editor::TMapForm*>()->View();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Map picture"));
    // Before any key, the room the keys start from: the one shown in the editor.
    const QString third = QStringLiteral("Room 3. Bunar. north 0, west 1, south 0, east 0.");
    QCOMPARE(accessible->text(QAccessible::Description), third);
    spoken.clear();

    const QString first = QStringLiteral("Room 1. Predvorje. north 2, west 7, south 0, east 3.");
    const QString second = QStringLiteral(
        "Room 2. Dvorana sa stubovima, visokim svodom i prozorima koji… north 0, west 0, south 1, east 2.");
    const struct {
        Qt::Key Key;
        QString Said;
        QString Description;
    } steps[] = {
        {Qt::Key_Left, first, first},
        {Qt::Key_Up, second, second},
        {Qt::Key_Right, second, second}, // into itself
        {Qt::Key_Down, first, first},    // back
        {Qt::Key_Left, QStringLiteral("The exit west leads to room 7, which the map does not have."), first},
        {Qt::Key_Down, QStringLiteral("No exit south."), first},
        {Qt::Key_Right, third, third},
    };
    for (const auto& step : steps) {
        QTest::keyClick(&view, step.Key);
        QCOMPARE(spoken, std::vector<QString>{step.Said});
        QCOMPARE(accessible->text(QAccessible::Description), step.Description);
        spoken.clear();
    }
    // Enter shows the room in the editor, which tells its compass.
    QTest::keyClick(&view, Qt::Key_Left);
    spoken.clear();
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(spoken, std::vector<QString>{QStringLiteral("Room 1. north 2, west 7, south 0, east 3.")});
}

void ScreenReaderTest::TheFindingsAreTextAndAChosenOneTellsItsRoom()
{
    EditorFixture editor;
    editor.LoadMap({{.Description = "a", .East = 2}, {.Description = "b", .West = 1}, {.Description = "c", .North = 7},
        {.Description = "d"}});
    editor.Click("ProveriMapu1");
    auto& findings = *editor.Window().findChild<QListView*>(QStringLiteral("ListBox1"));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&findings);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Findings"));
    QCOMPARE(list->childCount(), findings.model()->rowCount());
    int third = -1;
    for (int row = 0; row < list->childCount(); ++row) {
        QAccessibleInterface* item = list->child(row);
        QCOMPARE(item->role(), QAccessible::ListItem);
        const QString text = findings.model()->index(row, 0).data().toString();
        QCOMPARE(item->text(QAccessible::Name), text);
        if (text.startsWith(QStringLiteral("error: room 3 north")))
            third = row;
    }
    QVERIFY(third >= 0);

    // Down to the finding and Return, as a reader's user chooses it: the room shown is told.
    findings.setFocus();
    spoken.clear();
    QTest::keyClick(&findings, Qt::Key_Home);
    for (int row = 0; row < third; ++row)
        QTest::keyClick(&findings, Qt::Key_Down);
    QCOMPARE(findings.currentIndex().row(), third);
    QCOMPARE(spoken, std::vector<QString>{});
    QTest::keyClick(&findings, Qt::Key_Return);
    QCOMPARE(spoken, std::vector<QString>{QStringLiteral("Room 3. north 7, west 0, south 0, east 0.")});
}

QTEST_MAIN(ScreenReaderTest)
#include "screen_reader_test.moc"
