// The editor's comforts: the usual shortcuts, Snimi ponovo, the recent maps, and
// the unsaved map kept on close, after a pause and across a kill, offered back once.

#include "tests/support/child_process.h"
#include "tests/support/file_times.h"
#include "tests/support/five_rooms.h"
#include "tests/widgets/editor/editor_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTest>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>
#include <utility>

using namespace editor::fixtures;
using test_support::FiveRooms;

// Runs editor windows against files in a fixture's folder and checks both what they show and the
// bytes they leave there. Most tests that restore a map go through two editors: one changes a map
// and closes or is killed, then a second form with its own scripted dialogs offers what was kept.
// The two share nothing but the files under state/quorrin, so those files carry the map, its
// origin and the recent list. Dialog answers and file choices are queued before the action that
// uses them, and a kept file's time is set before the form that offers it is made.
class ComfortsTest : public QObject {
    Q_OBJECT

private slots:
    void ShortcutsOfTheFajlItems_data();
    void ShortcutsOfTheFajlItems();
    void SnimiPonovoSavesToTheFileLastSavedOrLoaded();
    void SnimiPonovoFollowsPonistiAndPonoviOfUcitaj();
    void TheKeptMapNamesTheFileOfTheMapShown();
    void RecentMapsKeepTheLastEightNewestFirst();
    void ClosingWithChangesKeepsTheMap_data();
    void ClosingWithChangesKeepsTheMap();
    void AChangedMapIsKeptOnceTheAuthorPauses();
    void AKilledEditorLosesNoMoreThanItsLastPause();
    void AKeptMapNamesItsFileByItsFullPathFromAnyFolder();
    void TwoEditorsAtWorkKeepTheirOwnMaps();

private:
    // Sends the first chord of the sequence to the window itself, so the window must be active for
    // its shortcuts to react. A sequence of several chords would not be typed whole.
    static void Press(QWidget& window, const QKeySequence& keys)
    {
        QTest::keyClick(&window, keys[0].key(), keys[0].keyboardModifiers());
    }
    // The name must be that of an action in the window: findChild gives null for an unknown name,
    // and the result is dereferenced here.
    static QAction& Action(QWidget& window, const char* name) { return *window.findChild<QAction*>(QString::fromLatin1(name)); }
    static QStringList RecentShown(QWidget& window)
    {
        QStringList shown;
        for (const QAction* item : window.findChild<QMenu*>(QStringLiteral("SkorasnjeMape1"))->actions())
            shown << item->text();
        return shown;
    }
    // The slot is the suffix of the file name: the empty one is the first editor's map, and "-2"
    // is the map of a second editor working beside it.
    static std::string KeptMapOf(EditorFixture& editor, const std::string& slot = "")
    {
        return editor.Path("state/quorrin/roomsmith-unsaved-map" + slot);
    }
    // Makes the kept map of a slot one kept at 25.12.2026 14:03:59 local time, and seconds after.
    static void KeptAtChristmas(EditorFixture& editor, const std::string& slot = "", int seconds = 0)
    {
        // The file must already exist, so tests call this after the editor has kept its map.
        // Fixing the time makes the question's text predictable; one second more gives 14:04:00. A
        // failed QVERIFY leaves this helper alone, though the test is still marked as failed.
        QVERIFY(test_support::SetModifiedAt(KeptMapOf(editor, slot), test_support::LocalTimeOf(2026, 12, 25, 14, 3, 59)
                                                                          + std::chrono::seconds(seconds)));
    }
    // The date is fixed in the text, so a comparison holds just for a map whose time was set by
    // KeptAtChristmas. Pass another time of day when seconds were added there.
    static QString Offered(const QString& from, const QString& at = u"14:03:59"_qs)
    {
        return u"Vrati nesnimljenu mapu?\n"_qs + from + u"\nZapamcena je 25.12.2026. u "_qs + at + u". [Da/Ne]"_qs;
    }
    static QString FromFile(const std::string& file) { return u"Mapa je iz fajla "_qs + QString::fromStdString(file) + u"."_qs; }
    static inline const QString FromNoFile = u"Mapa nije bila snimljena ni ucitana."_qs;
    // Another editor at work in a process of its own, started once the map is
    // kept that it made with a room of description; killed at the latest when
    // the test ends.
    class EditorAtWork {
    public:
        // Returns when the kept file has exactly the expected bytes, or after 20 seconds without
        // them. Running out of time is not reported here, so tests compare the kept file
        // themselves.
        EditorAtWork(EditorFixture& editor, const std::string& description)
        {
            // The child gets the fixture's folder as its user folder. Without that it would keep
            // its map elsewhere, and the loop below would look for it in vain.
            std::vector<std::string> settings = test_support::PrivateUserFolderSettings(editor.Path(""));
            settings.push_back("QT_QPA_PLATFORM=offscreen");
            child_ = test_support::StartChild({.Arguments = {EDITING_CHILD, description}, .Set = settings});
            const std::string expected = MapFileBytes({{description}});
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            // A child that did not start ends the wait at once. Existence is tested before
            // reading, and the bytes are compared as well, so a file that is there with other
            // content does not count as kept.
            while (child_ > 0 && !(std::filesystem::exists(KeptMapOf(editor)) && ReadFile(KeptMapOf(editor)) == expected)
                   && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Tests declare this object after the fixture, so it is destroyed first and the child is
        // gone before the fixture is.
        ~EditorAtWork() { Kill(); }
        bool Started() const { return child_ > 0; }
        // kill -9; the child's exit status (-1, as it was killed).
        int Kill()
        {
            // A second call, such as the destructor's after an explicit Kill, must stop here: kill
            // with -1 would signal all processes the user may signal, and with 0 the test's own
            // process group.
            if (child_ <= 0)
                return -1;
            ::kill(child_, SIGKILL);
            // The id is cleared as it is handed over, so a child already waited for is not
            // signalled again under an id the system may have reused.
            return test_support::WaitForChild(std::exchange(child_, -1));
        }

    private:
        pid_t child_ = -1;
    };
    // Two rooms saved to a, then the five rooms of b loaded: a's map and b's, each with its file.
    static void SaveAThenLoadB(EditorFixture& editor)
    {
        // One click gives a map of one room, and that is what an undo of the load brings back. The
        // load comes last so that it is the newest step to undo.
        editor.Click("Button1");
        editor.Save(editor.Path("a"));
        WriteFile(editor.Path("b"), MapFileBytes(FiveRooms));
        editor.Load(editor.Path("b"));
    }
};

void ComfortsTest::ShortcutsOfTheFajlItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Snimi") << u"Snimi1"_qs << QKeySequence(u"Ctrl+S"_qs);
    QTest::newRow("Ucitaj") << u"Ucitaj1"_qs << QKeySequence(u"Ctrl+O"_qs);
    QTest::newRow("Izadji") << u"Izadji1"_qs << QKeySequence(u"Ctrl+Q"_qs);
    QTest::newRow("Snimi ponovo") << u"SnimiPonovo1"_qs << QKeySequence(u"Ctrl+Shift+S"_qs);
}

void ComfortsTest::ShortcutsOfTheFajlItems()
{
    QFETCH(QString, item);
    QFETCH(QKeySequence, keys);
    EditorFixture editor;
    // This leaves "map" as the file last loaded, which the Snimi ponovo row expects to be written.
    // The click after it adds an empty sixth room, so a save can be told from the file as it was.
    editor.LoadMap(FiveRooms);
    editor.Click("Button1");
    QAction& action = *editor.Window().findChild<QAction*>(item);
    QCOMPARE(action.shortcut(), keys);
    const std::string file = editor.Path("by key");
    // Queued before the key is pressed, because the dialog takes its answer from here while the
    // key is being handled.
    editor.Dialogs().Files = {file};
    Press(editor.Window(), keys);
    if (item == u"Izadji1") {
        QVERIFY(!editor.Window().isVisible());
        return;
    }
    // The first press came before this row wrote the file, so the file is written now, chosen
    // again and loaded by a second press.
    if (item == u"Ucitaj1") {
        WriteFile(file, MapFileBytes({{"Jedna"}}));
        editor.Dialogs().Files = {file};
        Press(editor.Window(), keys);
        QCOMPARE(editor.Descriptions(), std::vector<std::string>{"Jedna"});
        return;
    }
    // Snimi asks for the file, as designed; Snimi ponovo takes the one loaded last.
    const std::string saved = item == u"Snimi1" ? file : editor.Path("map");
    // What is left in the queue tells whether a dialog asked for a file: Snimi used the one entry,
    // while Snimi ponovo must leave it.
    QCOMPARE(editor.Dialogs().Files.size(), std::size_t{item == u"Snimi1" ? 0u : 1u});
    std::vector<RoomSpec> six = FiveRooms;
    six.push_back({});
    QCOMPARE(ReadFile(saved), MapFileBytes(six));
    QVERIFY(editor.Dialogs().Messages.isEmpty());
}

void ComfortsTest::SnimiPonovoSavesToTheFileLastSavedOrLoaded()
{
    EditorFixture editor;
    QAction& again = Action(editor.Window(), "SnimiPonovo1");
    QVERIFY(!again.isEnabled());
    editor.Click("Button1");
    editor.Save(editor.Path("a"));
    QVERIFY(again.isEnabled());
    editor.Click("Button1");
    again.trigger();
    // The first save wrote one room; the second room reaches the file through Snimi ponovo alone.
    QCOMPARE(ReadFile(editor.Path("a")), MapFileBytes({{}, {}}));
    WriteFile(editor.Path("b"), MapFileBytes(FiveRooms));
    editor.Load(editor.Path("b"));
    editor.Click("Button2");
    again.trigger();
    QCOMPARE(ReadFile(editor.Path("a")), MapFileBytes({{}, {}}));
    QCOMPARE(editor.Rooms().RoomCount, 4);
    // The file begins with the room count in eight bytes, low byte first: five rooms less one is
    // 4. The length is given to std::string because the literal would otherwise end at its first
    // zero byte.
    QCOMPARE(ReadFile(editor.Path("b")).substr(0, 8), std::string("\x04\0\0\0\0\0\0\0", 8));
    // A file read only in part is no file to save over.
    WriteFile(editor.Path("damaged"), MapFileBytes(FiveRooms).substr(0, 60));
    // The first 60 bytes break off inside the map. The action must go disabled here although b was
    // loaded before, or the partial map could be written over a file.
    editor.Load(editor.Path("damaged"));
    QVERIFY(!again.isEnabled());
    QVERIFY(editor.Dialogs().Files.empty());
}

void ComfortsTest::SnimiPonovoFollowsPonistiAndPonoviOfUcitaj()
{
    EditorFixture editor;
    SaveAThenLoadB(editor);
    Press(editor.Window(), QKeySequence(u"Ctrl+Z"_qs));
    QCOMPARE(editor.Rooms().RoomCount, 1);
    // The map shown is the one saved to a: Snimi ponovo writes a, never b.
    editor.Click("Button1");
    Press(editor.Window(), QKeySequence(u"Ctrl+Shift+S"_qs));
    QCOMPARE(ReadFile(editor.Path("a")), MapFileBytes({{}, {}}));
    QCOMPARE(ReadFile(editor.Path("b")), MapFileBytes(FiveRooms));

    // The other direction: undo goes back to a's map and redo to b's five rooms, so the file must
    // follow the redo as well. The room deleted next makes b's count 4, while a keeps its two
    // rooms.
    editor.Load(editor.Path("b"));
    Press(editor.Window(), QKeySequence(u"Ctrl+Z"_qs));
    Press(editor.Window(), QKeySequence(u"Ctrl+Y"_qs));
    QCOMPARE(editor.Rooms().RoomCount, 5);
    editor.Click("Button2");
    Press(editor.Window(), QKeySequence(u"Ctrl+Shift+S"_qs));
    QCOMPARE(ReadFile(editor.Path("b")).substr(0, 8), std::string("\x04\0\0\0\0\0\0\0", 8));
    QCOMPARE(ReadFile(editor.Path("a")), MapFileBytes({{}, {}}));
    QVERIFY(editor.Dialogs().Files.empty());
    QVERIFY(editor.Dialogs().Messages.isEmpty());
}

void ComfortsTest::TheKeptMapNamesTheFileOfTheMapShown()
{
    EditorFixture editor;
    SaveAThenLoadB(editor);
    Press(editor.Window(), QKeySequence(u"Ctrl+Z"_qs));
    // Undoing the load counts as a change even though a already holds these same bytes, so closing
    // keeps the one-room map.
    editor.Window().close();
    QCOMPARE(ReadFile(KeptMapOf(editor)), MapFileBytes({{}}));
    KeptAtChristmas(editor);

    ScriptedDialogs dialogs;
    dialogs.Answers = {true};
    // The dialogs are declared before the form that uses them, so they outlive it, and the answer
    // is queued before the offer asks for it.
    editor::TForm1 next(dialogs);
    next.OfferUnsavedMap();
    QCOMPARE(dialogs.Questions, QStringList{Offered(FromFile(editor.Path("a")))});
    next.findChild<QAction*>(QStringLiteral("SnimiPonovo1"))->trigger();
    QCOMPARE(ReadFile(editor.Path("b")), MapFileBytes(FiveRooms));
    QCOMPARE(ReadFile(editor.Path("a")), MapFileBytes({{}}));
    QVERIFY(dialogs.Errors.isEmpty());
}

void ComfortsTest::RecentMapsKeepTheLastEightNewestFirst()
{
    EditorFixture editor;
    QVERIFY(!editor.Window().findChild<QMenu*>(QStringLiteral("SkorasnjeMape1"))->isEnabled());
    editor.Click("Button1");
    QStringList expected;
    for (int n = 1; n <= 10; ++n) {
        // The ampersand is there on purpose: Qt menus take a single one as the mark of a shortcut
        // letter, so the item's text has to double it while the file name keeps one.
        const std::string name = editor.Path("map & " + std::to_string(n));
        if (n % 2 == 0)
            WriteFile(name, MapFileBytes({{}}));
        // Odd numbers are saved and even ones loaded, so both ways of using a map are seen to
        // enter the list. A file to be loaded has to be written first.
        n % 2 ? editor.Save(name) : editor.Load(name);
        expected.prepend(QString::fromStdString(name).replace(u'&', u"&&"_qs));
    }
    // Used again, a map moves to the top, once.
    editor.Save(editor.Path("map & 5"));
    expected.removeAll(QString::fromStdString(editor.Path("map && 5")));
    expected.prepend(QString::fromStdString(editor.Path("map && 5")));
    // After the loop the order is 10 down to 1. Map 5 then moves to the front, and the cut leaves
    // 5, 10, 9, 8, 7, 6, 4, 3, dropping 2 and 1.
    expected = expected.mid(0, 8);
    QCOMPARE(RecentShown(editor.Window()), expected);
    std::string listed;
    for (QString name : expected)
        listed += name.replace(u"&&"_qs, u"&"_qs).toStdString() + "\n";
    QCOMPARE(ReadFile(editor.Path("state/quorrin/roomsmith-recent-maps")), listed);
    // The next run lists them too, and an entry loads its map.
    ScriptedDialogs dialogs;
    editor::TForm1 next(dialogs);
    QCOMPARE(RecentShown(next), expected);
    // Map 7 gets five rooms now, so the count below proves that the entry read the file anew. Its
    // place is looked up in the expected list, where it has index 4.
    WriteFile(editor.Path("map & 7"), MapFileBytes(FiveRooms));
    next.findChild<QMenu*>(QStringLiteral("SkorasnjeMape1"))->actions().at(expected.indexOf(QString::fromStdString(editor.Path("map && 7"))))->trigger();
    QCOMPARE(next.Rooms().RoomCount, 5);
    QVERIFY(dialogs.Errors.isEmpty());
}

void ComfortsTest::ClosingWithChangesKeepsTheMap_data()
{
    // The kept column tells whether the first editor leaves a file when it closes; the answer is
    // given later, at the next start. That is why the Ne row still expects a kept map.
    QTest::addColumn<bool>("byIzadji");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("savedAfter");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("then"); // Uredi's items after the change, each once
    QTest::addColumn<bool>("kept");
    QTest::newRow("Izadji with changes, Da") << true << true << false << true << QStringList{} << true;
    QTest::newRow("close box with changes, Da") << false << true << false << true << QStringList{} << true;
    QTest::newRow("Izadji with changes, Ne") << true << true << false << false << QStringList{} << true;
    QTest::newRow("no changes since Ucitaj") << true << false << false << true << QStringList{} << false;
    QTest::newRow("saved after the changes") << true << true << true << true << QStringList{} << false;
    QTest::newRow("changes undone") << true << true << false << true << QStringList{u"Ponisti1"_qs} << false;
    QTest::newRow("changes undone and redone")
        << true << true << false << true << QStringList{u"Ponisti1"_qs, u"Ponovi1"_qs} << true;
}

void ComfortsTest::ClosingWithChangesKeepsTheMap()
{
    QFETCH(bool, byIzadji);
    QFETCH(bool, changed);
    QFETCH(bool, savedAfter);
    QFETCH(bool, answer);
    QFETCH(QStringList, then);
    QFETCH(bool, kept);
    EditorFixture editor;
    editor.LoadMap(FiveRooms);
    if (changed) {
        editor.Pick(1, 2);
        editor.Click("Button2");
    }
    if (savedAfter)
        editor.Save(editor.Path("saved"));
    for (const QString& item : then)
        editor.Click(item.toLatin1().constData());
    // close returns a bool and Click returns nothing, so the cast to void gives both branches one
    // type.
    byIzadji ? editor.Click("Izadji1") : void(editor.Window().close());
    QVERIFY(!editor.Window().isVisible());
    QCOMPARE(std::filesystem::exists(KeptMapOf(editor)), kept);
    if (kept)
        KeptAtChristmas(editor);

    ScriptedDialogs dialogs;
    dialogs.Answers = {answer};
    editor::TForm1 next(dialogs);
    next.OfferUnsavedMap();
    if (!kept) {
        QVERIFY(dialogs.Questions.isEmpty());
        return;
    }
    QCOMPARE(dialogs.Questions, QStringList{Offered(FromFile(editor.Path("map")))});
    // Deleting one of the five rooms left 4, which Da brings back along with the map's file, so
    // Snimi ponovo is enabled. After Ne the form stays empty and has no file to save to.
    QCOMPARE(next.Rooms().RoomCount, answer ? 4 : 0);
    QCOMPARE(Action(next, "SnimiPonovo1").isEnabled(), answer);
    // Offered once: the next start asks nothing unless this one kept it again.
    next.close();
    ScriptedDialogs third;
    editor::TForm1 after(third);
    after.OfferUnsavedMap();
    // A map taken back is still unsaved, so closing that editor kept it again and it is offered
    // once more. A declined one is gone.
    QCOMPARE(third.Questions.size(), answer ? 1 : 0);
    QVERIFY(dialogs.Errors.isEmpty());
}

void ComfortsTest::AChangedMapIsKeptOnceTheAuthorPauses()
{
    EditorFixture editor;
    editor.Click("Button1");
    editor.TypeDescription(u"Prva soba"_qs);
    editor.Click("Button3");
    // The wait runs the event loop, which a plain sleep would not, so the editor can notice the
    // pause and write the file.
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(KeptMapOf(editor)), 10000);
    QCOMPARE(ReadFile(KeptMapOf(editor)), MapFileBytes({{"Prva soba"}}));
    // A map without a file has an origin of one empty line.
    QCOMPARE(ReadFile(editor.Path("state/quorrin/roomsmith-unsaved-origin")), std::string("\n"));
    // Saved, nothing is left to keep.
    editor.Save(editor.Path("saved"));
    QVERIFY(!std::filesystem::exists(KeptMapOf(editor)));
    // Kept again after the next change, and forgotten once undo is back at the map saved.
    editor.TypeDescription(u"Druga soba"_qs);
    editor.Click("Button3");
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(KeptMapOf(editor)), 10000);
    // One undo is enough to reach the saved map, and the kept file must be gone at once, without
    // another pause.
    editor.Click("Ponisti1");
    QVERIFY(!std::filesystem::exists(KeptMapOf(editor)));
}

void ComfortsTest::AKilledEditorLosesNoMoreThanItsLastPause()
{
    EditorFixture editor;
    EditorAtWork child(editor, "Soba pre pada");
    QVERIFY(child.Started());
    QCOMPARE(child.Kill(), -1);
    // SIGKILL cannot be caught, so the child had no chance to write on its way out: these bytes
    // were on disk before it died.
    QCOMPARE(ReadFile(KeptMapOf(editor)), MapFileBytes({{"Soba pre pada"}}));
    KeptAtChristmas(editor);

    ScriptedDialogs dialogs;
    dialogs.Answers = {true};
    editor::TForm1 next(dialogs);
    next.OfferUnsavedMap();
    QCOMPARE(dialogs.Questions, QStringList{Offered(FromNoFile)});
    QCOMPARE(next.Rooms().RoomCount, 1);
    QCOMPARE(next.Rooms().FirstRoom->Room.Description, std::string("Soba pre pada"));
    QVERIFY(!Action(next, "SnimiPonovo1").isEnabled());
}

// A map opened by a name relative to the folder the editor started in is kept
// with its full path: an editor started in another folder with a map of that
// name offers it by the folder it came from, and Snimi ponovo writes it there.
void ComfortsTest::AKeptMapNamesItsFileByItsFullPathFromAnyFolder()
{
    EditorFixture editor;
    std::filesystem::create_directories(editor.Path("p1"));
    std::filesystem::create_directories(editor.Path("p2"));
    WriteFile(editor.Path("p1/a.map"), MapFileBytes(FiveRooms));
    WriteFile(editor.Path("p2/a.map"), MapFileBytes({{"p2's own map"}}));
    const QString started = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(editor.Path("p1")));
    editor.Window().OpenMap("a.map");
    editor.Click("Button1");
    Press(editor.Window(), QKeySequence(u"Ctrl+Q"_qs));
    QVERIFY(!editor.Window().isVisible());
    KeptAtChristmas(editor);

    // The second folder has its own a.map, so a name kept as plain "a.map" would now lead to the
    // wrong file.
    QDir::setCurrent(QString::fromStdString(editor.Path("p2")));
    ScriptedDialogs dialogs;
    dialogs.Answers = {true};
    editor::TForm1 next(dialogs);
    // The shortcut is sent as a key press below, which needs a shown and active window; triggering
    // the action directly would not.
    next.show();
    next.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&next));
    next.OfferUnsavedMap();
    Press(next, QKeySequence(u"Ctrl+Shift+S"_qs));
    // The current folder belongs to the whole process. It is put back ahead of the comparisons
    // because a failed one returns from the test and would leave later tests in p2.
    QDir::setCurrent(started);
    QCOMPARE(dialogs.Questions, QStringList{Offered(FromFile(editor.Path("p1/a.map")))});
    std::vector<RoomSpec> six = FiveRooms;
    six.push_back({});
    QCOMPARE(ReadFile(editor.Path("p1/a.map")), MapFileBytes(six));
    QCOMPARE(ReadFile(editor.Path("p2/a.map")), MapFileBytes({{"p2's own map"}}));
    QVERIFY(dialogs.Errors.isEmpty());
}

// An editor started while another is at work offers nothing of the other's and
// keeps its own map beside it; once both are gone, the next start offers both,
// newest first, and declining one removes that one alone.
void ComfortsTest::TwoEditorsAtWorkKeepTheirOwnMaps()
{
    EditorFixture editor;
    EditorAtWork child(editor, "Soba drugog urednika");
    QVERIFY(child.Started());
    // Confirms that the child holds the first slot before this editor keeps anything; the order
    // decides who gets "-2".
    QCOMPARE(ReadFile(KeptMapOf(editor)), MapFileBytes({{"Soba drugog urednika"}}));
    editor.Window().OfferUnsavedMap();
    QVERIFY(editor.Dialogs().Questions.isEmpty());
    editor.Click("Button1");
    editor.TypeDescription(u"Moja soba"_qs);
    editor.Click("Button3");
    Press(editor.Window(), QKeySequence(u"Ctrl+Q"_qs));
    QCOMPARE(ReadFile(KeptMapOf(editor, "-2")), MapFileBytes({{"Moja soba"}}));
    QCOMPARE(ReadFile(KeptMapOf(editor)), MapFileBytes({{"Soba drugog urednika"}}));
    // The child has to be gone before the next form starts, since the map of an editor still at
    // work is not offered.
    QCOMPARE(child.Kill(), -1);
    KeptAtChristmas(editor);
    // One second later than the first slot, so newest first has one possible order: "-2" at
    // 14:04:00, then the other at 14:03:59.
    KeptAtChristmas(editor, "-2", 1);

    ScriptedDialogs dialogs;
    // Used in the order of the questions: Ne declines "-2", and Da takes the child's map.
    dialogs.Answers = {false, true};
    editor::TForm1 next(dialogs);
    next.OfferUnsavedMap();
    QCOMPARE(dialogs.Questions, (QStringList{Offered(FromNoFile, u"14:04:00"_qs), Offered(FromNoFile)}));
    QCOMPARE(next.Rooms().RoomCount, 1);
    QCOMPARE(next.Rooms().FirstRoom->Room.Description, std::string("Soba drugog urednika"));
    QVERIFY(!std::filesystem::exists(KeptMapOf(editor, "-2")));
    // The map taken back has not been saved yet, so its kept file stays.
    QVERIFY(std::filesystem::exists(KeptMapOf(editor)));
    QVERIFY(dialogs.Errors.isEmpty());
}

// The class is declared in this source file, so the moc output has to be included here to define
// what Q_OBJECT declares.
QTEST_MAIN(ComfortsTest)
#include "comforts_test.moc"
