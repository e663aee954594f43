// The game window's comforts, driven by keys and menus: Undo Move, Continue Last
// Game, Keep Transcripts and the log's text size, each remembered where it says.

#include "game/core/walkthrough.h"
#include "game/window/status_view.h"
#include "tests/widgets/game/game_fixture.h"
#include "tests/widgets/game/shown_log.h"

#include <QAction>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <vector>

using namespace game::window::fixtures;

// Each test gets its own folder and a running session on it. What must outlive a run is tested
// with Restart(), which replaces the session and keeps the folder.
class ComfortsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void CtrlZUndoesAMoveOnlyWhileTheBoxIsEmpty();
    void UndoMoveFromTheMenuGoesBackMoveByMove();
    void ContinueLastGame_data();
    void ContinueLastGame();
    void KeepTranscriptsWritesEachSessionAndIsRemembered();
    void TranscriptsReplayAsWalkthroughs();
    void LogTextSize_data();
    void LogTextSize();
    void LogTextSizeIsRememberedAndResetByCtrl0();

private:
    // A new window on the same folder, as the next run of the program.
    void Restart()
    {
        // Without this reset, make_unique would build the new session while the old one still
        // lived on the same folder, since the assignment drops the old one last.
        session_.reset();
        session_ = std::make_unique<GameSession>(folder_->MapPath());
        Window().show();
        // The tests check focus and send keys, which need an active window. A failure here returns
        // from Restart() only.
        QVERIFY(QTest::qWaitForWindowActive(&Window()));
    }
    void Type(const QString& text)
    {
        TypeText(Command(), text);
        QTest::keyClick(&Command(), Qt::Key_Return);
    }
    // Sends the key with Ctrl to the window itself, not to the command box, so the shortcut must
    // work from there.
    void Press(int key) { QTest::keyClick(&Window(), static_cast<Qt::Key>(key), Qt::ControlModifier); }

    // This and the other accessors look the object up at each call, so they follow Restart(). A
    // reference kept from before it refers to a destroyed window.
    game::window::TMainForm& Window() { return session_->mainForm; }
    ScriptedDialogs& Dialogs() { return session_->dialogs; }
    std::int64_t Room() { return Window().GameState().Rooms().CurrentRoom->Id; }
    // The log's last lines, as shown, less the empty one after the last line break.
    QStringList LastLines(int count)
    {
        QStringList lines = ShownLines(Status());
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines.mid(lines.size() - count);
    }
    QLineEdit& Command() { return *Window().findChild<QLineEdit*>(QStringLiteral("txtCommand")); }
    QPushButton& CommandButton() { return *Window().findChild<QPushButton*>(QStringLiteral("btnCommand")); }
    game::window::StatusView& Status() { return *Window().findChild<game::window::StatusView*>(QStringLiteral("memStatus")); }
    // The log's last line is drawn within its view.
    bool NewestLineInView()
    {
        // The position after the last character stands for the newest line; its rectangle must lie
        // wholly inside the viewport, so a line cut in half does not count.
        return Status().viewport()->rect().contains(Status().CharacterRect(Status().CharacterCount()));
    }
    QAction& Action(const QString& name) { return *Window().findChild<QAction*>(name); }
    std::vector<std::filesystem::path> KeptTranscripts() const
    {
        // The folder need not exist until a transcript is kept, and iterating a missing one would
        // throw. The files come in no set order, so callers tell them apart by what they hold.
        const std::filesystem::path folder = folder_->Path("data/quorrin/transcripts");
        if (!std::filesystem::exists(folder))
            return {};
        return {std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator{}};
    }

    // Declared before the session, so that it is destroyed after it, in the same order as
    // cleanup() uses.
    std::unique_ptr<PlayFolder> folder_;
    std::unique_ptr<GameSession> session_;
};

void ComfortsTest::init()
{
    folder_ = std::make_unique<PlayFolder>();
    Restart();
}

void ComfortsTest::cleanup()
{
    session_.reset();
    folder_.reset();
}

void ComfortsTest::CtrlZUndoesAMoveOnlyWhileTheBoxIsEmpty()
{
    Type(QStringLiteral("go north"));
    QCOMPARE(Room(), 2);
    QTest::keyClicks(&Command(), QStringLiteral("look"));
    // With text in the box, Ctrl+Z belongs to the box: the room stays 2 and the typing changes.
    // Once the box is empty the same key takes the move back, to room 1.
    QTest::keyClick(&Command(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Room(), 2);
    QVERIFY2(Command().text() != u"look", "the box's own undo took back the typing");
    Command().clear();
    QTest::keyClick(&Command(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Room(), 1);
    // An undone move is told in the log, followed by the room's description, its exits and a new
    // prompt, as after any arrival.
    QCOMPARE(LastLines(6), (QStringList{u"Move undone: you are back where you were before it."_qs, u""_qs, u"A dusty hall."_qs,
                                        u"Available exits: NORTH"_qs, u""_qs, u"Waiting for command: "_qs}));
    // The view must show the same text as the game's log, with nothing left over from before the
    // undo.
    QCOMPARE(ShownLines(Status()), ExpectedLines(Window().GameState().Log().GetLogText()));
    QVERIFY(Command().hasFocus());
    // Reading the log, Ctrl+Z undoes a move too.
    Type(QStringLiteral("go north"));
    QTest::keyClick(&Command(), Qt::Key_F6);
    QVERIFY(Status().hasFocus());
    QTest::keyClick(&Status(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Room(), 1);
}

void ComfortsTest::UndoMoveFromTheMenuGoesBackMoveByMove()
{
    Type(QStringLiteral("go north"));
    Type(QStringLiteral("go south"));
    Type(QStringLiteral("go north"));
    // The moves led through rooms 1, 2, 1 and 2, so three undos lead back through 1, 2 and 1.
    for (std::int64_t expected : {1, 2, 1}) {
        Action(u"itmUndoMove"_qs).trigger();
        QCOMPARE(Room(), expected);
    }
    // A fourth undo finds no move left: the room stays 1 and the log says why.
    Action(u"itmUndoMove"_qs).trigger();
    QCOMPARE(Room(), 1);
    QCOMPARE(LastLines(3), (QStringList{u"There is no move to undo in this game."_qs, u""_qs, u"Waiting for command: "_qs}));
    Action(u"itmNewGame"_qs).trigger();
    // Undo directly after New Game must not raise an error box either.
    Action(u"itmUndoMove"_qs).trigger();
    QVERIFY(Dialogs().Errors.isEmpty());
}

void ComfortsTest::ContinueLastGame_data()
{
    QTest::addColumn<bool>("closed");      // the first run ended by a confirmed close; otherwise by the quit command
    QTest::addColumn<bool>("otherMap");    // the next run plays another map
    QTest::addColumn<bool>("atStart");     // the next run continues from its command line (--continue), not the menu
    QTest::newRow("after close") << true << false << false;
    QTest::newRow("after quit") << false << false << false;
    QTest::newRow("refused for another map") << true << true << false;
    QTest::newRow("--continue after close") << true << false << true;
    QTest::newRow("--continue refused for another map") << false << true << true;
}

void ComfortsTest::ContinueLastGame()
{
    QFETCH(bool, closed);
    QFETCH(bool, otherMap);
    QFETCH(bool, atStart);
    Type(QStringLiteral("go north"));
    if (closed) {
        // Answers the question that closing the window asks; without a yes the game would not end.
        Dialogs().Answers = {true};
        Window().close();
    } else {
        Type(QStringLiteral("quit"));
    }
    // The length is given because the text holds zero bytes: without it the string would end after
    // its first byte.
    QCOMPARE(ReadFile(folder_->Path("state/quorrin/last-game")), std::string("\x02\0\0\0\0\0\0\0", 8));
    const std::string map = otherMap ? folder_->Path("Other") : folder_->MapPath();
    if (otherMap)
        WriteMap(map, SmallMaze());
    session_.reset();
    // Restart() is not used, since this run also chooses which game it begins with.
    session_ = std::make_unique<GameSession>(map, atStart ? game::window::FirstGame::ContinuingTheLast
                                                          : game::window::FirstGame::New);
    const QString whyNot = QString::fromStdString("The last game was played on another map, "
                                                  + std::filesystem::absolute(folder_->MapPath()).string() + ".");
    // From the menu, the run first begins a new game in room 1 and goes on with the last one when
    // the item is chosen.
    if (!atStart) {
        QCOMPARE(Room(), 1);
        Action(u"itmContinueLastGame"_qs).trigger();
    }
    QCOMPARE(Room(), otherMap ? 1 : 2);
    // A refusal is shown where the player asked: as an error box when asked on the command line,
    // as a line in the log when asked from the menu. In both cases the new game in room 1 stays.
    if (otherMap && atStart)
        QCOMPARE(Dialogs().Errors, QStringList{whyNot});
    else
        QVERIFY(Dialogs().Errors.isEmpty());
    if (otherMap && !atStart)
        QCOMPARE(LastLines(3), (QStringList{whyNot, u""_qs, u"Waiting for command: "_qs}));
    else
        QCOMPARE(ShownLines(Status()).mid(0, 3),
                 (QStringList{u"Quorrin V1.0"_qs, u""_qs, otherMap ? u"A dusty hall."_qs : u"A cold cellar."_qs}));
}

void ComfortsTest::KeepTranscriptsWritesEachSessionAndIsRemembered()
{
    // This reference is good until the first Restart(); after that the action is looked up anew.
    QAction& keep = Action(u"itmKeepTranscripts"_qs);
    QVERIFY(keep.isCheckable());
    QVERIFY(!keep.isChecked());
    QVERIFY(KeptTranscripts().empty());
    keep.trigger();
    QVERIFY(keep.isChecked());
    Type(QStringLiteral("go north"));
    // The file is already there while the session runs, not just after it ends.
    QCOMPARE(KeptTranscripts().size(), std::size_t{1});
    Restart();
    QVERIFY(Action(u"itmKeepTranscripts"_qs).isChecked());
    Type(QStringLiteral("look"));
    std::vector<std::filesystem::path> kept = KeptTranscripts();
    QCOMPARE(kept.size(), std::size_t{2});
    // The first session's file is the one without the second's command.
    if (ReadFile(kept[0].string()).find("command: look") != std::string::npos)
        std::swap(kept[0], kept[1]);
    Action(u"itmKeepTranscripts"_qs).trigger();
    QVERIFY(!Action(u"itmKeepTranscripts"_qs).isChecked());
    // The first session from the prompt it was switched on at, the second whole; UTF-8 lines.
    const std::string first = ReadFile(kept[0].string());
    // Compared whole: the text starts at the prompt, without the title and first room, which were
    // shown before the option was switched on.
    QCOMPARE(first, std::string("Waiting for command: go north\n\nA cold cellar.\nAvailable exits: SOUTH, EAST\n\nWaiting for command: \n"));
    const std::string second = ReadFile(kept[1].string());
    // Here the option was on from the start of the run, so the title and the first room are in the
    // file too.
    QVERIFY2(second.find("Quorrin V1.0\n\nA dusty hall.\nAvailable exits: NORTH\n\nWaiting for command: look\n\nA dusty hall.\n")
                 != std::string::npos,
             second.c_str());
    Restart();
    QVERIFY(!Action(u"itmKeepTranscripts"_qs).isChecked());
    // The third run has the option off, so it adds no file to the two.
    QCOMPARE(KeptTranscripts().size(), std::size_t{2});
    QVERIFY(Dialogs().Errors.isEmpty());
}

// Save Transcript and the kept transcript both replay what was played, the moves
// undone (Ctrl+Z), the Exit answered No and the Yes to play again, the last input.
void ComfortsTest::TranscriptsReplayAsWalkthroughs()
{
    // The option takes hold in the middle of this session, whose file would lack the beginning.
    // The restart gives a session that is kept from its first line, which a replay can follow.
    Action(u"itmKeepTranscripts"_qs).trigger();
    Restart();
    Type(QStringLiteral("go north"));
    Press(Qt::Key_Z);
    Type(QStringLiteral("go north"));
    // The No answers the Exit below, so the window stays open. The Yes is left for the question
    // whether to play again, after "go east" ends the game; room 1 is then the new game's first
    // room.
    Dialogs().Answers = {false, true};
    Action(u"itmExit"_qs).trigger();
    QVERIFY(Window().isVisible());
    Dialogs().Files = {folder_->Path("saved.txt")};
    Action(u"itmSaveTranscript"_qs).trigger();
    Type(QStringLiteral("go east"));
    QCOMPARE(Room(), 1);
    // Ends the session before its kept transcript is read.
    session_.reset();

    // The session that switched it on kept a file too, of nothing played.
    std::vector<std::filesystem::path> kept = KeptTranscripts();
    QCOMPARE(kept.size(), std::size_t{2});
    // "go east" was typed in the second session alone, so it marks the file to replay, which is
    // put first. The other file is not replayed.
    if (ReadFile(kept[0].string()).find("go east") == std::string::npos)
        std::swap(kept[0], kept[1]);
    for (const std::string& file : {folder_->Path("saved.txt"), kept[0].string()}) {
        const game::ReplayResult result = game::ReplayWalkthrough(ReadFile(file), {.MapPath = folder_->MapPath()});
        QVERIFY2(result.Matches, game::ReplayLine(file, result).c_str());
        // The saved transcript was written before "go east", so it holds one command fewer: 4
        // against the 5 of the kept one.
        QCOMPARE(result.Commands, file == kept[0].string() ? std::size_t{5} : std::size_t{4});
    }
}

void ComfortsTest::LogTextSize_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("zoom"); // in percent of the designed size
    // The steps are uneven: one press gives 110 percent, two give 125, and the test of the
    // remembered size reaches 150 with three.
    QTest::newRow("Ctrl+Plus") << int(Qt::Key_Plus) << 2 << 125;
    QTest::newRow("Ctrl+= where plus needs Shift") << int(Qt::Key_Equal) << 1 << 110;
    QTest::newRow("Ctrl+Minus") << int(Qt::Key_Minus) << 1 << 90;
    // Sixty presses are far more than the steps there are, so these two rows check that the size
    // stops at its limit.
    QTest::newRow("no larger than five times") << int(Qt::Key_Plus) << 60 << 500;
    QTest::newRow("no smaller than three quarters") << int(Qt::Key_Minus) << 60 << 75;
}

void ComfortsTest::LogTextSize()
{
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(int, zoom);
    // Fills the log beyond its height, so that it must scroll and the newest line can in fact fall
    // out of view.
    for (int i = 0; i < 40; ++i)
        Type(QStringLiteral("help"));
    const qreal designed = Status().font().pointSizeF();
    // A copy, not a reference: the box's font is about to change, and the line height is compared
    // with the designed one below.
    const QFont designedBox = Command().font();
    const QRect log = Status().geometry();
    const QRect box = Command().geometry();
    const QRect button = CommandButton().geometry();
    const QSize window = Window().size();
    for (int i = 0; i < presses; ++i)
        Press(key);
    QCOMPARE(Status().font().pointSizeF(), designed * zoom / 100);
    QCOMPARE(Command().font().pointSizeF(), designedBox.pointSizeF() * zoom / 100);
    // A larger text makes the box higher by as much, as the design fits its text; it grows up out of
    // the log, the button beside its middle.
    const int lineGrowth = QFontMetrics(Command().font()).height() - QFontMetrics(designedBox).height();
    // The box grows with a larger text but does not shrink with a smaller one: at 90 or 75 percent
    // its height stays as designed.
    QCOMPARE(Command().height() - box.height(), zoom > 100 ? lineGrowth : 0);
    QCOMPARE(Command().geometry().bottom(), box.bottom());
    // The log gives up exactly what the box takes. If the box's top moves up by 10 pixels, the
    // difference is -10 and so the log's bottom moves up by 10, its other edges staying put.
    QCOMPARE(Status().geometry(), log.adjusted(0, 0, 0, Command().geometry().top() - box.top()));
    // The vertical distance between the two centres stays as designed, so the button follows the
    // box as it grows.
    QCOMPARE(CommandButton().geometry().center().y() - Command().geometry().center().y(),
             button.center().y() - box.center().y());
    QCOMPARE(Window().size(), window);
    // The newest line stays in view.
    QTRY_VERIFY(NewestLineInView());
    // Ctrl+0 must bring back the whole layout, not just the font, or the box would stay high under
    // small text.
    Press(Qt::Key_0);
    QCOMPARE(Status().geometry(), log);
    QCOMPARE(Command().geometry(), box);
    QCOMPARE(CommandButton().geometry(), button);
    QTRY_VERIFY(NewestLineInView());
}

void ComfortsTest::LogTextSizeIsRememberedAndResetByCtrl0()
{
    const qreal designed = Status().font().pointSizeF();
    Press(Qt::Key_Plus);
    Press(Qt::Key_Plus);
    Press(Qt::Key_Plus);
    Restart();
    // Three presses pass 110 and 125 and end at 150 percent, which the next run must start with.
    QCOMPARE(Status().font().pointSizeF(), designed * 1.5);
    // The whole file is compared, so the names, their order and the last line break all count. The
    // size is stored in percent, beside the transcript choice.
    QCOMPARE(ReadFile(folder_->Path("config/quorrin/settings")), std::string("keep-transcripts=no\nlog-zoom=150\n"));
    Press(Qt::Key_0);
    QCOMPARE(Status().font().pointSizeF(), designed);
    // The reset must be stored as well: if it changed the window alone, this run would start at
    // 150 percent again.
    Restart();
    QCOMPARE(Status().font().pointSizeF(), designed);
    QVERIFY(Dialogs().Errors.isEmpty());
}

QTEST_MAIN(ComfortsTest)
#include "comforts_test.moc"
