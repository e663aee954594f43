// The editor with a screen reader: every control has a name that says what it
// is, and each room shown is told as its compass, the number and the four exits.

#include "tests/support/five_rooms.h"
#include "tests/widgets/editor/editor_fixture.h"
#include "widgets/spoken_notice.h"

#include <QAccessible>
#include <QComboBox>
#include <QTest>

#include <vector>

using editor::fixtures::EditorFixture;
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
    void ChangingAnExitOrTheDescriptionTellsNothing();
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

QTEST_MAIN(ScreenReaderTest)
#include "screen_reader_test.moc"
