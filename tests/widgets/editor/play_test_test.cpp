// Mapa > Igraj, Igraj odavde, Snimi prolaz, Proveri prolaze: the game's own
// window on the map as it stands in the editor, what was played kept as a
// walkthrough, and walkthroughs replayed on the edited map.

#include "editor/map_form.h"
#include "editor/map_view.h"
#include "game/core/walkthrough.h"
#include "game/window/main_form.h"
#include "game/window/status_view.h"
#include "mapcheck/map_reading.h"
#include "rooms/room_editing.h"
#include "tests/support/standard_keywords.h"
#include "tests/widgets/editor/editor_fixture.h"
#include "tests/widgets/editor/window_views.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <sys/stat.h>

using editor::fixtures::EditorFixture;
using editor::fixtures::ReadFile;
using editor::fixtures::WriteFile;
using game::window::TMainForm;

namespace {

// Hall -east-> Cellar -east-> the way out.
const std::vector<test_support::RoomSpec> Maze = {
    {.Description = "Hall", .East = 2}, {.Description = "Cellar", .West = 1, .East = 3}, {.Description = "Out"}};

// The keyword file the installed game reads for the fixture's private user.
void WritePlayerKeywords(EditorFixture& editor, const std::string& keywords)
{
    // Both folder levels are made here if missing, and existing ones are left alone. A test that
    // skips this helper leaves the user without a keyword file, which the sample keywords case
    // relies on.
    std::filesystem::create_directories(editor.Path("data/quorrin"));
    WriteFile(editor.Path("data/quorrin/Controls.txt"), keywords);
}

// A closed form can stay in topLevelWidgets() until it is destroyed, so hidden ones are left out
// and only windows a player could still see are counted.
QList<TMainForm*> PlayWindows()
{
    QList<TMainForm*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<TMainForm*>(widget); window && window->isVisible())
            windows << window;
    return windows;
}

// Looked up afresh on each call, because starting another play-test can leave an earlier reference
// pointing at the wrong window. The check for exactly one window also catches a start that leaves
// the previous game open. It uses qFatal since QVERIFY can only return from a void function.
TMainForm& PlayWindow()
{
    const QList<TMainForm*> windows = PlayWindows();
    if (windows.size() != 1)
        qFatal("%lld play windows are open, not one", static_cast<long long>(windows.size()));
    return *windows.front();
}

QString Log(TMainForm& window)
{
    const auto& log = *window.findChild<game::window::StatusView*>(QStringLiteral("memStatus"));
    return log.Characters(0, log.CharacterCount());
}

// The keys are added to whatever the box already holds, so it must be empty when this is called.
// QTest delivers them before returning, which lets callers read the log straight afterwards.
void Play(TMainForm& window, const QString& command)
{
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("txtCommand"));
    QTest::keyClicks(box, command);
    QTest::keyClick(box, Qt::Key_Return);
}

// The room chooser's pick, its description retyped and Potvrdi: an unsaved edit.
void Retype(EditorFixture& editor, int room, const QString& description)
{
    // Rooms count from 1 and the chooser's rows from 0, so room 2 is picked as row 1.
    editor.Pick(1, room - 1);
    editor.TypeDescription(description);
    editor.Click("Button3");
}

// "Proveri prolaze"'s window, a child of the editor's.
QWidget& ResultsWindow(EditorFixture& editor)
{
    // The form may exist while hidden, so being found is not enough: it must also be visible
    // before its list is read.
    auto* window = editor.Window().findChild<QWidget*>(QStringLiteral("WalkthroughForm"));
    if (!window || !window->isVisible())
        qFatal("the walkthroughs' results are not shown");
    return *window;
}

// The rows come back in list order, which the tests match to the order in which the files were
// chosen.
QStringList Results(EditorFixture& editor)
{
    QStringList lines;
    auto* list = ResultsWindow(editor).findChild<QListWidget*>(QStringLiteral("ListBox1"));
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

// Hall -east-> Cellar -east-> the way out; Hall -south-> Pantry, which leads back.
const std::vector<test_support::RoomSpec> Wing = {{.Description = "Hall", .South = 3, .East = 2},
    {.Description = "Cellar", .West = 1, .East = 4}, {.Description = "Pantry", .North = 1}, {.Description = "Out"}};

// The walk from the hall through the cellar out, played in the play-test on the
// wing and saved as a walkthrough, then checked with "Proveri prolaze…".
std::string CheckWalkThroughTheWing(EditorFixture& editor)
{
    WritePlayerKeywords(editor, test_support::StandardKeywords);
    editor.LoadMap(Wing);
    editor.Click("Igraj1");
    Play(PlayWindow(), QStringLiteral("go east"));
    Play(PlayWindow(), QStringLiteral("go east"));
    const std::string walk = editor.Path("walk.txt");
    editor.Dialogs().Files = {walk};
    editor.Click("SnimiProlaz1");
    PlayWindow().close();
    editor.Dialogs().FileLists = {{walk}};
    editor.Click("ProveriProlaze1");
    return walk;
}

QListView& CoverageList(EditorFixture& editor)
{
    return *ResultsWindow(editor).findChild<QListView*>(QStringLiteral("ListBox2"));
}

} // namespace

class PlayTestTest : public QObject {
    Q_OBJECT

private slots:
    void PlaysUnsavedEditsFromRoomOneOrTheShownRoom();
    void KeysStartThePlayTest();
    void RecordsWhatWasPlayedAsAWalkthroughThatTheEditedMapFails();
    void WalkthroughFromTheShownRoomStartsThere();
    void KeywordsOfThePlayerOrTheSampleWithANote();
    void NothingToPlayOrToSaveIsSaid();
    void ProveriProlazeListsWhatTheWalkthroughsNeverReached();
    void PrikaziPokrivenostMarksThePictureUntilTheMapChanges();
};

void PlayTestTest::PlaysUnsavedEditsFromRoomOneOrTheShownRoom()
{
    EditorFixture editor;
    WritePlayerKeywords(editor, test_support::StandardKeywords);
    editor.LoadMap(Maze);
    Retype(editor, 1, QStringLiteral("Great hall"));
    // The file, the descriptions and the undo state are taken after the edit but before any play,
    // so comparing them later shows whether playing saved or changed the map.
    const std::string fileBefore = ReadFile(editor.Path("map"));
    const std::vector<std::string> roomsBefore = editor.Descriptions();
    const bool undoBefore = editor.Window().findChild<QAction*>(QStringLiteral("Ponisti1"))->isEnabled();

    editor.Click("Igraj1");
    // "Great hall" exists only in the editor and not in the map file, so this text proves that the
    // game was given the rooms in memory.
    QVERIFY(Log(PlayWindow()).startsWith(QStringLiteral("Quorrin V1.0\n\nGreat hall\nAvailable exits: EAST\n")));
    Play(PlayWindow(), QStringLiteral("go east"));
    QVERIFY(Log(PlayWindow()).contains(QStringLiteral("Cellar\nAvailable exits: WEST, EAST")));

    // The room shown is room 1 after the pick; room 2 is picked for Igraj odavde.
    editor.Pick(1, 1);
    editor.Click("IgrajOdavde1");
    // startsWith demands a fresh log: a game carried on from the first window would still begin
    // with "Great hall".
    QVERIFY(Log(PlayWindow()).startsWith(QStringLiteral("Quorrin V1.0\n\nCellar\nAvailable exits: WEST, EAST\n")));

    QCOMPARE(ReadFile(editor.Path("map")), fileBefore);
    QCOMPARE(editor.Descriptions(), roomsBefore);
    QCOMPARE(editor.Window().findChild<QAction*>(QStringLiteral("Ponisti1"))->isEnabled(), undoBefore);
    QCOMPARE(editor.Rooms().CurrentRoom->Id, 2);

    // Quitting ends the play-test only.
    Play(PlayWindow(), QStringLiteral("quit"));
    // The window may close only once events are processed, so this polls with the event loop
    // running instead of checking once.
    QTRY_VERIFY(PlayWindows().isEmpty());
    QVERIFY(editor.Window().isVisible());
}

void PlayTestTest::KeysStartThePlayTest()
{
    EditorFixture editor;
    WritePlayerKeywords(editor, test_support::StandardKeywords);
    editor.LoadMap(Maze);
    // Both shortcuts are compared as settings, but only Shift+F5 is pressed below. Its result
    // differs from F5's: room 3 is shown, so the game opens in "Out" and not in "Hall".
    QCOMPARE(editor.Window().findChild<QAction*>(QStringLiteral("Igraj1"))->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(editor.Window().findChild<QAction*>(QStringLiteral("IgrajOdavde1"))->shortcut(),
        QKeySequence(Qt::SHIFT | Qt::Key_F5));
    editor.Window().findChild<QPushButton*>(QStringLiteral("Button1"))->setFocus();
    QTest::keyClick(&editor.Window(), Qt::Key_F5, Qt::ShiftModifier);
    // Loading left the last room shown: the way out, won at the first command.
    QVERIFY(Log(PlayWindow()).contains(QStringLiteral("Out\nYOU DID IT!!!")));
}

void PlayTestTest::RecordsWhatWasPlayedAsAWalkthroughThatTheEditedMapFails()
{
    EditorFixture editor;
    WritePlayerKeywords(editor, test_support::StandardKeywords);
    editor.LoadMap(Maze);
    editor.Click("Igraj1");
    for (const char* command : {"look", "go east", "go west", "go east", "go east"})
        Play(PlayWindow(), QString::fromLatin1(command));
    // The win's question was answered Yes: a fresh game waits.
    Play(PlayWindow(), QStringLiteral("go east"));

    const std::string walk = editor.Path("walk.txt");
    editor.Dialogs().Files = {walk};
    editor.Click("SnimiProlaz1");
    const std::string saved = ReadFile(walk);
    QCOMPARE(game::WalkthroughCommands(saved),
        (std::vector<std::string>{"look", "go east", "go west", "go east", "go east", "go east"}));

    // The same walk in roommap's replay, and in the editor's.
    const mapcheck::LoadedMap map = mapcheck::LoadMap(editor.Path("map"));
    QVERIFY(game::ReplayWalkthrough(saved, {.MapPath = "map", .Map = rooms::CopyRooms(map.Rooms),
                                               .Keywords = game::StandardKeywords()})
                .Matches);
    editor.Dialogs().FileLists = {{walk}};
    editor.Click("ProveriProlaze1");
    QCOMPARE(Results(editor), QStringList{QString::fromStdString("ok " + walk + " (6 commands)")});

    // After an edit the walkthrough fails at the step that shows it.
    PlayWindow().close();
    Retype(editor, 2, QStringLiteral("Wine cellar"));
    editor.Dialogs().FileLists = {{walk, editor.Path("missing")}};
    editor.Click("ProveriProlaze1");
    const QStringList results = Results(editor);
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[0],
        QString::fromStdString("FAIL " + walk + ": step 2 \"go east\": expected \"Cellar\", got \"Wine cellar\""));
    QVERIFY(results[1].startsWith(QString::fromStdString("FAIL " + editor.Path("missing") + ": ")));
    QCOMPARE(ResultsWindow(editor).findChild<QLabel*>(QStringLiteral("Label1"))->text(),
        QStringLiteral("Prolazi u redu: 0 od 2"));
    // Offscreen a window shown again is not made active, as a window manager makes it.
    QWidget& window = ResultsWindow(editor);
    QApplication::setActiveWindow(&window);
    QTest::keyClick(window.findChild<QListWidget*>(QStringLiteral("ListBox1")), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

// Igraj odavde: the walkthrough says where it started, and replays from there,
// with the move undone (Undo Move) and the Yes to play again after the win.
void PlayTestTest::WalkthroughFromTheShownRoomStartsThere()
{
    EditorFixture editor;
    WritePlayerKeywords(editor, test_support::StandardKeywords);
    editor.LoadMap(Maze);
    editor.Pick(1, 1);
    editor.Click("IgrajOdavde1");
    Play(PlayWindow(), QStringLiteral("go west"));
    PlayWindow().findChild<QAction*>(QStringLiteral("itmUndoMove"))->trigger();
    QCOMPARE(PlayWindow().GameState().Rooms().CurrentRoom->Id, 2);
    Play(PlayWindow(), QStringLiteral("go east"));
    QVERIFY(Log(PlayWindow()).startsWith(QStringLiteral("Quorrin V1.0\n\nHall\n")));

    const std::string walk = editor.Path("walk.txt");
    editor.Dialogs().Files = {walk};
    editor.Click("SnimiProlaz1");
    const mapcheck::LoadedMap map = mapcheck::LoadMap(editor.Path("map"));
    const game::ReplayResult result = game::ReplayWalkthrough(ReadFile(walk),
        {.MapPath = "map", .Map = rooms::CopyRooms(map.Rooms), .Keywords = game::StandardKeywords()});
    QVERIFY2(result.Matches, game::ReplayLine(walk, result).c_str());
    editor.Dialogs().FileLists = {{walk}};
    editor.Click("ProveriProlaze1");
    QCOMPARE(Results(editor), QStringList{QString::fromStdString("ok " + walk + " (3 commands)")});
    PlayWindow().close();
}

void PlayTestTest::KeywordsOfThePlayerOrTheSampleWithANote()
{
    {
        EditorFixture editor;
        WritePlayerKeywords(editor, "POMOC\r\nKRAJ\r\nGLEDAJ\r\nIDI\r\nZAPAD\r\nISTOK\r\nSEVER\r\nJUG\r\n");
        editor.LoadMap(Maze);
        editor.Click("Igraj1");
        QVERIFY(Log(PlayWindow()).contains(QStringLiteral("Hall\nAvailable exits: ISTOK\n")));
        QVERIFY(!Log(PlayWindow()).contains(QStringLiteral("sample keywords")));
        Play(PlayWindow(), QStringLiteral("idi istok"));
        QVERIFY(Log(PlayWindow()).contains(QStringLiteral("Cellar")));
        PlayWindow().close();
    }
    EditorFixture editor;
    editor.LoadMap(Maze);
    editor.Click("Igraj1");
    const QString log = Log(PlayWindow());
    QVERIFY(log.contains(QStringLiteral("Hall\nAvailable exits: EAST\n")));
    QVERIFY(log.contains(QStringLiteral("cannot be read")));
    QVERIFY2(log.contains(QStringLiteral("playing with the sample keywords.\n\nWaiting for command: ")), qPrintable(log));
    // The note is the play-test's: a walkthrough saved from it holds the game alone.
    Play(PlayWindow(), QStringLiteral("go east"));
    editor.Dialogs().Files = {editor.Path("walk.txt")};
    editor.Click("SnimiProlaz1");
    QVERIFY(!QString::fromStdString(ReadFile(editor.Path("walk.txt"))).contains(QStringLiteral("sample keywords")));
    PlayWindow().close();

    // Keywords in a folder anyone may write are anyone's: not the player's.
    WritePlayerKeywords(editor, "POMOC\r\nKRAJ\r\nGLEDAJ\r\nIDI\r\nZAPAD\r\nISTOK\r\nSEVER\r\nJUG\r\n");
    ::chmod(editor.Path("data/quorrin").c_str(), 0777);
    editor.Click("Igraj1");
    const QString shared = Log(PlayWindow());
    QVERIFY2(shared.contains(QStringLiteral("Hall\nAvailable exits: EAST\n")), qPrintable(shared));
    QVERIFY2(shared.contains(QString::fromStdString("(Cannot use folder \"" + editor.Path("data/quorrin")
                                                    + "\". Anyone may write in it); playing with the sample keywords.")),
             qPrintable(shared));
    PlayWindow().close();
}

// No map is loaded and nothing was played, so each of the two commands gives one message. A file
// name is supplied all the same, so a save that went ahead would leave walk.txt behind.
void PlayTestTest::NothingToPlayOrToSaveIsSaid()
{
    EditorFixture editor;
    editor.Click("Igraj1");
    QVERIFY(PlayWindows().isEmpty());
    editor.Dialogs().Files = {editor.Path("walk.txt")};
    editor.Click("SnimiProlaz1");
    QCOMPARE(editor.Dialogs().Messages.size(), 2);
    QVERIFY(!std::filesystem::exists(editor.Path("walk.txt")));
}

// Under the results, what the walkthroughs covered: each room never entered and
// exit never taken a row, which, chosen, shows its room.
void PlayTestTest::ProveriProlazeListsWhatTheWalkthroughsNeverReached()
{
    EditorFixture editor;
    const std::string walk = CheckWalkThroughTheWing(editor);
    QCOMPARE(Results(editor), QStringList{QString::fromStdString("ok " + walk + " (2 commands)")});
    QListView& coverage = CoverageList(editor);
    QCOMPARE(editor::fixtures::RowTexts(coverage),
        (QStringList{"rooms: 3 of 4 entered", "never entered: room 3", "exits: 2 of 5 taken", "never taken: room 1 south",
            "never taken: room 2 west", "never taken: room 3 north"}));
    QCOMPARE(QAccessible::queryAccessibleInterface(&coverage)->text(QAccessible::Name), QStringLiteral("Coverage"));

    // Down to the room never entered and Return, as from the check's list.
    coverage.setFocus();
    QTest::keyClick(&coverage, Qt::Key_Home);
    QTest::keyClick(&coverage, Qt::Key_Down);
    QTest::keyClick(&coverage, Qt::Key_Return);
    QCOMPARE(editor.Rooms().CurrentRoom->Id, 3);
    QCOMPARE(editor.Memo().toPlainText(), QStringLiteral("Pantry"));
    // A summary names no room: choosing it shows none.
    QTest::keyClick(&coverage, Qt::Key_Home);
    QTest::keyClick(&coverage, Qt::Key_Return);
    QCOMPARE(editor.Rooms().CurrentRoom->Id, 3);

    // The walkthroughs checked next are counted anew, all of them together.
    editor.Dialogs().FileLists = {{walk, editor.Path("missing")}};
    editor.Click("ProveriProlaze1");
    QCOMPARE(editor::fixtures::RowTexts(CoverageList(editor)).mid(0, 3),
        (QStringList{"rooms: 3 of 4 entered", "never entered: room 3", "exits: 2 of 5 taken"}));
}

// Mapa > Prikazi pokrivenost, once walkthroughs were checked: the picture hatches
// the room never entered and dashes the exits never taken, its caption and the
// room's words say so, until an exit or a room changes.
void PlayTestTest::PrikaziPokrivenostMarksThePictureUntilTheMapChanges()
{
    EditorFixture editor;
    QAction& item = *editor.Window().findChild<QAction*>(QStringLiteral("PrikaziPokrivenost1"));
    QCOMPARE(item.text(), QStringLiteral("Prikazi pokrivenost"));
    QVERIFY(item.isCheckable());
    QVERIFY(!item.isEnabled());
    CheckWalkThroughTheWing(editor);
    QVERIFY(item.isEnabled());
    QVERIFY(!item.isChecked());
    item.trigger();
    auto& window = *editor.Window().findChild<editor::TMapForm*>();
    QVERIFY(window.isVisible());
    const auto caption = [&] { return window.findChild<QLabel*>(QStringLiteral("Label1"))->text(); };
    const mappicture::MapPicture* picture = window.View().Picture();
    QVERIFY(picture->ShowsCoverage());
    QCOMPARE(picture->CoverageOf(1), (mappicture::RoomCoverage{.ExitsNeverTaken = 1 << 2}));
    QCOMPARE(picture->CoverageOf(2), (mappicture::RoomCoverage{.ExitsNeverTaken = 1 << 1}));
    QCOMPARE(picture->CoverageOf(3), (mappicture::RoomCoverage{.NeverEntered = true, .ExitsNeverTaken = 1 << 0}));
    QCOMPARE(picture->CoverageOf(4), mappicture::RoomCoverage{});
    QVERIFY(caption().contains(QStringLiteral("Srafirano: soba u koju nijedan proveren prolaz nije usao. Sivo "
                                              "isprekidano: izlaz kroz koji nijedan nije prosao.")));
    editor.Window().ShowChosenRoom(3);
    QCOMPARE(window.View().SelectionText(),
        QStringLiteral("Room 3. Pantry. Never entered. north 1 never taken, west 0, south 0, east 0."));

    // A new description leaves rooms and exits as they were checked.
    Retype(editor, 2, QStringLiteral("Wine cellar"));
    QVERIFY(window.View().Picture()->ShowsCoverage());
    // Unchecked, the picture is as without it; checked again, as before.
    item.trigger();
    QVERIFY(!window.View().Picture()->ShowsCoverage());
    QVERIFY(!caption().contains(QStringLiteral("Srafirano")));
    item.trigger();
    QVERIFY(window.View().Picture()->ShowsCoverage());

    // An exit changed: the coverage is of another map, until the next check.
    editor.Pick(1, 2);
    editor.Pick(5, 1);
    editor.Click("Button3");
    QVERIFY(!window.View().Picture()->ShowsCoverage());
    QVERIFY(!caption().contains(QStringLiteral("Srafirano")));
    QCOMPARE(window.View().SelectionText(), QStringLiteral("Room 3. Pantry. north 1, west 0, south 0, east 1."));
    QVERIFY(!item.isEnabled());
    QVERIFY(!item.isChecked());
}

QTEST_MAIN(PlayTestTest)
#include "play_test_test.moc"
