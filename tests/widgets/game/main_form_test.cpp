// The game window driven as a player drives it: typing, Enter, the menus, the
// close box and the answers to its questions.

#include "game/window/status_view.h"
#include "tests/widgets/game/game_fixture.h"
#include "tests/widgets/game/shown_log.h"
#include "widgets/spoken_notice.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace game::window::fixtures;

namespace {

// What the window gave a screen reader to speak: the notifications it showed,
// each inside a status bar, where a reader finds it.
std::vector<QString> spoken;

// Qt accessibility hands over its events here while a test runs. A shown notification adds its
// name to the shared list, in the order heard; other events are passed over.
void RecordSpoken(QAccessibleEvent* event)
{
    QAccessibleInterface* shown = event->accessibleInterface();
    if (event->type() != QAccessible::ObjectShow || !shown || shown->role() != QAccessible::Notification)
        return;
    // QVERIFY returns from this function, not from the test. A notification outside a status bar
    // marks the running test as failed and is left out of the list.
    QVERIFY(shown->parent() && shown->parent()->role() == QAccessible::StatusBar);
    spoken.push_back(shown->text(QAccessible::Name));
}



} // namespace

// Qt Test runs init before and cleanup after each test function, and for each row of its data, so
// a test starts with its own play folder, window and scripted dialogs. The tests act through Type,
// keys and menu actions, then compare the shown log, the game's own log, the current room and what
// the dialogs recorded.
class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void OpensWithTheFirstGameAndTheFocusInTheBox();
    void EnterInTheBoxPressesCommand();
    void ClickingCommandRunsTheBoxText();
    void TheShownLogIsTheGamesLog();
    void TheNewestLineStaysInView();
    void Closing_data();
    void Closing();
    void PlayAgain_data();
    void PlayAgain();
    void QuitEndsWithoutAQuestion();
    void QuitAsTheLookKeywordEndsOnceTheEventLoopRuns();
    void ALongCommandLineIsTakenWhole();
    void PastedLinesKeepOnlyTheFirst_data();
    void PastedLinesKeepOnlyTheFirst();
    void NewGameStartsAgain();
    void SaveAndOpenGame();
    void CancelledFileChoiceChangesNothing_data();
    void CancelledFileChoiceChangesNothing();
    void UpAndDownWalkTheCommandsTyped();
    void SaveTranscriptWritesTheLogAsUtf8Lines();
    void TheLogIsReachedAndScrolledFromTheKeyboard();
    void EachReplyIsSpokenOnceWithoutTheEcho();
    void CtrlHSpeaksAHintThatTellsMoreEachTime();
    void AltUpAndAltDownSpeakEarlierReplies();
    void WhatLedToAQuestionIsSpokenBeforeIt();
    void SaveTranscriptTitlesItsDialog();
    void AMissingMapIsReportedAndTheWindowOpens();
    void ADescriptionOfOneHugeWordIsShownAndCopiedWhole();

private:
    void Type(const QString& text)
    {
        TypeText(Command(), text);
        QTest::keyClick(&Command(), Qt::Key_Return);
    }

    // The references below are looked up at each call. Tests that replace session_ therefore reach
    // the new window's widgets, but a reference kept from before the replacement would dangle.
    game::window::TMainForm& Window() { return session_->mainForm; }
    ScriptedDialogs& Dialogs() { return session_->dialogs; }
    const game::Game& Game() { return Window().GameState(); }
    const rooms::RoomList& Rooms() { return Game().Rooms(); }
    // The lookup goes by object name and the result is dereferenced at once, so these strings must
    // match the names the window gives its children.
    QLineEdit& Command() { return *Window().findChild<QLineEdit*>(QStringLiteral("txtCommand")); }
    game::window::StatusView& Status() { return *Window().findChild<game::window::StatusView*>(QStringLiteral("memStatus")); }
    QAction& Action(const QString& name) { return *Window().findChild<QAction*>(name); }
    QPushButton& CommandButton() { return *Window().findChild<QPushButton*>(QStringLiteral("btnCommand")); }

    // The folder is declared first and so destroyed last: the session was made with a path inside
    // it.
    std::unique_ptr<PlayFolder> folder_;
    std::unique_ptr<GameSession> session_;
};

void MainFormTest::init()
{
    // Offscreen no assistive technology listens: what Qt would pass on is caught.
    widgets::SpokenNotice::SendTo(RecordSpoken);
    folder_ = std::make_unique<PlayFolder>();
    session_ = std::make_unique<GameSession>(folder_->MapPath());
    Window().show();
    // The focus checks need an active window, and the first room is spoken once the window has the
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
}

void MainFormTest::cleanup()
{
    // The recorder is taken off before the window goes, and the list, which outlives each test
    // object's session, is emptied so that the next test counts from nothing.
    widgets::SpokenNotice::SendTo(nullptr);
    spoken.clear();
    session_.reset();
    folder_.reset();
}

void MainFormTest::OpensWithTheFirstGameAndTheFocusInTheBox()
{
    QCOMPARE(Rooms().CurrentRoom->Id, 1);
    QCOMPARE(ShownLines(Status()).first(), QStringLiteral("Quorrin V1.0"));
    // The view's text and the log's text reach the comparison by separate routes, so a change the
    // view missed shows as a difference.
    QCOMPARE(ShownLines(Status()), ExpectedLines(Game().Log().GetLogText()));
    QVERIFY(Command().hasFocus());
}

void MainFormTest::EnterInTheBoxPressesCommand()
{
    QSignalSpy pressed(&CommandButton(), &QPushButton::clicked);
    QTest::keyClicks(&Command(), QStringLiteral("look"));
    QTest::keyClick(&Command(), Qt::Key_Return);
    // One click means that Enter goes through the button, and once; a count of 0 would mean that
    // the box ran the command by some other way.
    QCOMPARE(pressed.count(), 1);
    QVERIFY(Command().text().isEmpty());
    QVERIFY(Command().hasFocus());
    QVERIFY(ShownLines(Status()).contains(QStringLiteral("Waiting for command: look")));
}

void MainFormTest::ClickingCommandRunsTheBoxText()
{
    QTest::keyClicks(&Command(), QStringLiteral("go north"));
    QTest::mouseClick(&CommandButton(), Qt::LeftButton);
    QCOMPARE(Rooms().CurrentRoom->Id, 2);
    QVERIFY(Command().text().isEmpty());
    // The mouse click went to the button, yet the next command can be typed without another click.
    QVERIFY(Command().hasFocus());
}

void MainFormTest::TheShownLogIsTheGamesLog()
{
    // Spacing, quotes, mixed case and letters outside ASCII are mixed with real moves. The first
    // "go north" leads to room 2, which has no exit west, "go south" leads back to 1, and the
    // second "go north" ends in room 2.
    const QStringList script{u"help"_qs,     u"look"_qs,     u"go north"_qs, u"foo   bar"_qs,
                             u"\"go\" west"_qs, u"go south"_qs, u"LoOk"_qs,     u"go north"_qs,
                             u"\u010ctvrt\u00fd \"a b\""_qs};
    for (const QString& typed : script) {
        Type(typed);
        // Compared after each command, so that a difference is caught at the command that made it
        // and not hidden by later lines.
        QCOMPARE(ShownLines(Status()), ExpectedLines(Game().Log().GetLogText()));
    }
    QCOMPARE(Rooms().CurrentRoom->Id, 2);
}

void MainFormTest::TheNewestLineStaysInView()
{
    for (int i = 0; i < 40; ++i)
        Type(QStringLiteral("help"));
    const QScrollBar& bar = *Status().verticalScrollBar();
    // The view scrolls once the typed command's handler has returned.
    QTRY_VERIFY(bar.maximum() > 0);
    // The range is checked first, because with nothing to scroll the value and the maximum would
    // both be 0 and this would hold without proving anything.
    QTRY_COMPARE(bar.value(), bar.maximum());
}

void MainFormTest::Closing_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<bool>("answer");
    QTest::newRow("Exit, No") << true << false;
    QTest::newRow("Exit, Yes") << true << true;
    QTest::newRow("close box, No") << false << false;
    QTest::newRow("close box, Yes") << false << true;
}

void MainFormTest::Closing()
{
    QFETCH(bool, fromMenu);
    QFETCH(bool, answer);
    Type(QStringLiteral("go north"));
    // The question is asked inside trigger() or close(), so its answer has to be scripted
    // beforehand.
    Dialogs().Answers = {answer};
    if (fromMenu)
        Action("itmExit").trigger();
    else
        Window().close();
    // The whole list is compared, so both ways of closing must ask this question exactly once.
    QCOMPARE(Dialogs().Questions, QStringList{QStringLiteral("Do you want to quit game?")});
    QCOMPARE(Window().isVisible(), !answer);
    const QStringList lines = ShownLines(Status());
    QCOMPARE(lines.contains(QStringLiteral("QUIT - canceled!")), !answer);
    // Either answer leaves the log ending in a prompt: after No the cancel line is followed by a
    // new one, and after Yes the old one still stands.
    QCOMPARE(Game().Log().GetLastLogLine(), std::string("Waiting for command: "));
    QCOMPARE(lines, ExpectedLines(Game().Log().GetLogText()));
}

void MainFormTest::PlayAgain_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void MainFormTest::PlayAgain()
{
    QFETCH(bool, answer);
    // The spy is connected before the moves, since the end is requested while the last command is
    // still being handled.
    QSignalSpy ended(&Window(), &game::window::TMainForm::EndRequested);
    Type(QStringLiteral("go north"));
    // "go east" from room 2 reaches the exit, room 3, and the question comes up within that Type
    // call, so the answer must be waiting.
    Dialogs().Answers = {answer};
    Type(QStringLiteral("go east"));
    QCOMPARE(Dialogs().Questions, QStringList{QStringLiteral("Do you want to play again?")});
    QCOMPARE(ended.count(), answer ? 0 : 1);
    // Yes starts a new game, which puts the player in room 1 and drops "go east" from the log. No
    // requests the end once and leaves room 3 and the log as they were.
    QCOMPARE(Rooms().CurrentRoom->Id, answer ? 1 : 3);
    QCOMPARE(ShownLines(Status()).contains(QStringLiteral("Waiting for command: go east")), !answer);
    QCOMPARE(ShownLines(Status()), ExpectedLines(Game().Log().GetLogText()));
}

void MainFormTest::QuitEndsWithoutAQuestion()
{
    QSignalSpy ended(&Window(), &game::window::TMainForm::EndRequested);
    Type(QStringLiteral("quit"));
    QCOMPARE(ended.count(), 1);
    QVERIFY(Dialogs().Questions.isEmpty());
}

void MainFormTest::QuitAsTheLookKeywordEndsOnceTheEventLoopRuns()
{
    // Start-up's New Game runs the quit command before the program can connect.
    session_.reset();
    // The keywords go by their place in the file, and QUIT stands in two places, the second being
    // that of look. The file must be in the folder before the session is made, because start-up
    // reads it.
    WriteFile(folder_->Path("Controls.txt"), "HELP\r\nQUIT\r\nQUIT\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n");
    session_ = std::make_unique<GameSession>(folder_->MapPath());
    // The spy can be connected only once the window exists, so an end requested during
    // construction would be missed. Waiting for a count of 1 proves that the request comes later,
    // from the event loop.
    QSignalSpy ended(&Window(), &game::window::TMainForm::EndRequested);
    QTRY_COMPARE(ended.count(), 1);
    QVERIFY(Dialogs().Questions.isEmpty());
    QCOMPARE(Game().Log().GetLastLogLine(), std::string("Waiting for command: "));
}

void MainFormTest::ALongCommandLineIsTakenWhole()
{
    const QString typed = QStringLiteral("go ") + QString(40000, u'x');
    // Inserted in one step, where typing would take 40,000 key events.
    Command().insert(typed);
    QTest::keyClick(&Command(), Qt::Key_Return);
    const std::string& log = Game().Log().GetLogText();
    // The echo keeps the letters as typed, while the reply below has them in capitals; both must
    // hold all 40,000, with nothing cut from the end.
    QVERIFY(log.find("Waiting for command: " + typed.toStdString() + "\r\n") != std::string::npos);
    QVERIFY(log.find("Unknown command GO " + std::string(40000, 'X') + ". Type HELP") != std::string::npos);
}

void MainFormTest::PastedLinesKeepOnlyTheFirst_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::newRow("CR LF") << "" << 0 << "go north\r\nlook\r\n" << "go north";
    QTest::newRow("LF") << "" << 0 << "go north\nlook" << "go north";
    QTest::newRow("a lone CR") << "" << 0 << "go north\rlook" << "go north";
    // The cursor at 3 stands between the two blanks: "go " + "north" + " please" gives "go north
    // please", and the lines after the first are dropped.
    QTest::newRow("into the text") << "go  please" << 3 << "north\r\nsouth\r\neast" << "go north please";
    // Here the first pasted line is empty, so nothing is added and "look" stays as it was.
    QTest::newRow("a line break first") << "look" << 4 << "\r\nhelp" << "look";
    QTest::newRow("one line") << "go " << 3 << "north" << "go north";
}

void MainFormTest::PastedLinesKeepOnlyTheFirst()
{
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QApplication::clipboard()->setText(pasted);
    Command().setText(before);
    Command().setCursorPosition(cursor);
    QTest::keySequence(&Command(), QKeySequence::Paste);
    QCOMPARE(Command().text(), after);
    // As an input method or a drop would put it in.
    Command().clear();
    Command().insert(pasted);
    // The expected text is what stands before the first CR or LF: "go north\r\nlook\r\n" gives "go
    // north", and "\r\nhelp" gives an empty box.
    QCOMPARE(Command().text(), QString(pasted).section(QRegularExpression(u"[\r\n]"_qs), 0, 0));

    Command().setText(after);
    QTest::keyClick(&Command(), Qt::Key_Return);
    // The echo must be followed at once by its line end and a blank line, which shows that no part
    // of a later pasted line went along with the command.
    QVERIFY2(Game().Log().GetLogText().find("Waiting for command: " + after.toStdString() + "\r\n\r\n")
                 != std::string::npos,
             Game().Log().GetLogText().c_str());
}

void MainFormTest::NewGameStartsAgain()
{
    // Kept before the move, so that the new game can be compared with a real opening, line for
    // line; a leftover of the old log would show.
    const QStringList opening = ShownLines(Status());
    Type(QStringLiteral("go north"));
    Action("itmNewGame").trigger();
    QCOMPARE(Rooms().CurrentRoom->Id, 1);
    QCOMPARE(ShownLines(Status()), opening);
    QVERIFY(Dialogs().Questions.isEmpty());
}

void MainFormTest::SaveAndOpenGame()
{
    const std::string saved = folder_->Path("saved game");
    Type(QStringLiteral("go north"));
    // The scripted file is the answer to the next file dialog, and it is used up by it.
    Dialogs().Files = {saved};
    Action("itmSaveGame").trigger();
    // The length 8 is given because a plain literal would end at the first zero byte. The first
    // byte, 2, is the Id of the room the player is in.
    QCOMPARE(ReadFile(saved), std::string("\x02\0\0\0\0\0\0\0", 8));

    // Moves away from the saved room; otherwise room 2 after opening would prove nothing.
    Type(QStringLiteral("go south"));
    Dialogs().Files = {saved};
    Action("itmOpenGame").trigger();
    QCOMPARE(Rooms().CurrentRoom->Id, 2);
    const QStringList lines = ShownLines(Status());
    QCOMPARE(lines.first(), QStringLiteral("Quorrin V1.0"));
    QVERIFY(lines.contains(QStringLiteral("A cold cellar.")));
    // Opening starts the log afresh, so what was typed after the save is gone from it.
    QVERIFY(!lines.contains(QStringLiteral("Waiting for command: go south")));
    QCOMPARE(lines, ExpectedLines(Game().Log().GetLogText()));
    QVERIFY(Dialogs().Errors.isEmpty());
}

void MainFormTest::CancelledFileChoiceChangesNothing_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("Save Game") << QStringLiteral("itmSaveGame");
    QTest::newRow("Open Game") << QStringLiteral("itmOpenGame");
}

void MainFormTest::CancelledFileChoiceChangesNothing()
{
    QFETCH(QString, item);
    Type(QStringLiteral("go north"));
    const QStringList before = ShownLines(Status());
    // No file is scripted, which the dialogs answer as a cancelled choice. The move before it puts
    // the player in room 2, so an unwanted restart would show in the room as well as in the log.
    Action(item).trigger();
    QCOMPARE(ShownLines(Status()), before);
    QCOMPARE(Rooms().CurrentRoom->Id, 2);
    QVERIFY(Dialogs().Errors.isEmpty());
}

void MainFormTest::UpAndDownWalkTheCommandsTyped()
{
    Type(QStringLiteral("look"));
    Type(QStringLiteral("go north"));
    Type(QStringLiteral("go north"));
    // Half typed and not entered: the walk has to give this text back when it comes down past the
    // newest command.
    TypeText(Command(), QStringLiteral("go e"));
    const auto key = [this](Qt::Key key) {
        QTest::keyClick(&Command(), key);
        return Command().text();
    };
    QCOMPARE(key(Qt::Key_Up), QStringLiteral("go north"));
    // "go north" was typed twice in a row but takes one step, so the second Up already reaches
    // "look". Up at the oldest command and Down at the half-typed text both stay where they are.
    QCOMPARE(key(Qt::Key_Up), QStringLiteral("look"));
    QCOMPARE(key(Qt::Key_Up), QStringLiteral("look"));
    QCOMPARE(key(Qt::Key_Down), QStringLiteral("go north"));
    QCOMPARE(key(Qt::Key_Down), QStringLiteral("go e"));
    QCOMPARE(key(Qt::Key_Down), QStringLiteral("go e"));
    QCOMPARE(key(Qt::Key_Up), QStringLiteral("go north"));
    QTest::keyClick(&Command(), Qt::Key_Return);
    // The recalled "go north" was run, but room 2 has no exit north, so the player stays.
    QCOMPARE(Rooms().CurrentRoom->Id, 2);
    QVERIFY(Command().text().isEmpty());
    // Enter ends the walk: the next Up starts from the newest command again.
    QCOMPARE(key(Qt::Key_Up), QStringLiteral("go north"));
}

void MainFormTest::SaveTranscriptWritesTheLogAsUtf8Lines()
{
    const std::string file = folder_->Path("transcript.txt");
    // The extra word does not stop the move, and it puts a letter outside ASCII into the log.
    Type(QStringLiteral("go north č"));
    const std::string before = Game().Log().GetLogText();
    Dialogs().Files = {file};
    Action("itmSaveTranscript").trigger();
    QVERIFY(Dialogs().Errors.isEmpty());
    // The file has LF where the log has CR LF, and the letter č as its two UTF-8 bytes, C4 8D.
    QCOMPARE(ReadFile(file), std::string("Quorrin V1.0\n\nA dusty hall.\nAvailable exits: NORTH\n\n"
                                         "Waiting for command: go north \xC4\x8D\n\n"
                                         "A cold cellar.\nAvailable exits: SOUTH, EAST\n\nWaiting for command: \n"));
    QCOMPARE(Game().Log().GetLogText(), before);

    // Cancelled: nothing written; a file that cannot be made: the error box.
    Action("itmSaveTranscript").trigger();
    // The folder in this path does not exist, so the file cannot be created.
    Dialogs().Files = {folder_->Path("no folder/transcript.txt")};
    Action("itmSaveTranscript").trigger();
    // One error in all: the cancelled save before it reported none.
    QCOMPARE(Dialogs().Errors.size(), 1);
    QVERIFY2(Dialogs().Errors.first().startsWith(u"Cannot create file"), qPrintable(Dialogs().Errors.first()));
    QVERIFY(Dialogs().Errors.first().endsWith(u'.'));
    QCOMPARE(Game().Log().GetLogText(), before);
}

void MainFormTest::TheLogIsReachedAndScrolledFromTheKeyboard()
{
    for (int i = 0; i < 40; ++i)
        Type(QStringLiteral("help"));
    const QScrollBar& bar = *Status().verticalScrollBar();
    QTRY_COMPARE(bar.value(), bar.maximum());
    // Held as a copy, to compare with the log after the keys below.
    const std::string log = Game().Log().GetLogText();

    // The key goes to the command box, yet the log scrolls, so a player can read back without
    // leaving the box.
    QTest::keyClick(&Command(), Qt::Key_PageUp);
    QVERIFY(bar.value() < bar.maximum());
    QTest::keyClick(&Command(), Qt::Key_PageDown);
    QCOMPARE(bar.value(), bar.maximum());

    QTest::keyClick(&Command(), Qt::Key_F6);
    QVERIFY(Status().hasFocus());
    QTest::keyClick(&Status(), Qt::Key_PageUp);
    QTest::keyClick(&Status(), Qt::Key_Up);
    QVERIFY(bar.value() < bar.maximum());
    // A letter, Backspace and Delete are sent to the log while it has the focus; neither the
    // game's text nor the shown text may change.
    QTest::keyClicks(&Status(), QStringLiteral("x\b"));
    QTest::keyClick(&Status(), Qt::Key_Delete);
    QCOMPARE(Game().Log().GetLogText(), log);
    QCOMPARE(ShownLines(Status()), ExpectedLines(log));
    QTest::keyClick(&Status(), Qt::Key_Escape);
    QVERIFY(Command().hasFocus());
    QTest::keyClick(&Command(), Qt::Key_F6);
    // F6 works both ways: from the box to the log and from the log back to the box, as Escape
    // does.
    QTest::keyClick(&Status(), Qt::Key_F6);
    QVERIFY(Command().hasFocus());
}

void MainFormTest::EachReplyIsSpokenOnceWithoutTheEcho()
{
    // The first room once the window has the focus, not while it is made.
    QTRY_COMPARE(spoken, std::vector<QString>{QStringLiteral("Quorrin V1.0\nA dusty hall.\nAvailable exits: NORTH")});
    spoken.clear();
    Type(QStringLiteral("go north"));
    Type(QStringLiteral("dance"));
    Type(QStringLiteral("   "));
    // Three lines were typed but two replies are spoken, because the blank command has nothing to
    // say. The typed words and the prompt are left out, and so are the log's blank lines.
    QCOMPARE(spoken, (std::vector<QString>{QStringLiteral("A cold cellar.\nAvailable exits: SOUTH, EAST"),
                                           QStringLiteral("Unknown command DANCE. Type HELP for command list.")}));

    Action("itmNewGame").trigger();
    QCOMPARE(spoken.size(), std::size_t{3});
    QCOMPARE(spoken.back(), QStringLiteral("Quorrin V1.0\nA dusty hall.\nAvailable exits: NORTH"));
}

// A hint is a reply as a command's is, asked while a command is half typed: the
// box, its focus and the game stay as they were.
void MainFormTest::CtrlHSpeaksAHintThatTellsMoreEachTime()
{
    // The opening is spoken late, once the window has the focus. Without this wait it could arrive
    // after the clear and be counted as a hint.
    QTRY_COMPARE(spoken.size(), std::size_t{1});
    spoken.clear();
    TypeText(Command(), QStringLiteral("go"));
    for (int asked = 0; asked < 3; ++asked)
        QTest::keyClick(&Command(), Qt::Key_H, Qt::ControlModifier);
    // Each press tells more: the distance, the next step, then the whole way. The two commands of
    // the last hint match the 2 rooms of the first.
    QCOMPARE(spoken, (std::vector<QString>{QStringLiteral("The way out is 2 rooms away."), QStringLiteral("Try going NORTH."),
                                           QStringLiteral("The whole way out: GO NORTH, GO EAST.")}));
    QCOMPARE(Command().text(), QStringLiteral("go"));
    QVERIFY(Command().hasFocus());
    QCOMPARE(Window().GameState().Rooms().CurrentRoom->Id, 1);
    // The last four lines are the hint, a blank line, a fresh prompt and the empty piece after the
    // log's closing CR LF.
    QCOMPARE(ShownLines(Status()).mid(ShownLines(Status()).size() - 4),
             (QStringList{u"The whole way out: GO NORTH, GO EAST."_qs, u""_qs, u"Waiting for command: "_qs, u""_qs}));
}

void MainFormTest::AltUpAndAltDownSpeakEarlierReplies()
{
    QTRY_COMPARE(spoken.size(), std::size_t{1});
    Type(QStringLiteral("go north"));
    Type(QStringLiteral("go north"));
    TypeText(Command(), QStringLiteral("go"));
    const QString log = ShownLines(Status()).join(u'|');
    // The opening and the replies to both moves have been spoken by now; clearing the list leaves
    // just what the Alt keys repeat.
    spoken.clear();
    for (const auto key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(&Command(), key, Qt::AltModifier);
    // The first Alt+Up repeats the newest reply, and the next two go back to the cellar and the
    // opening. Alt+Down comes forward one step, to the cellar again.
    QCOMPARE(spoken, (std::vector<QString>{QStringLiteral("You can't go to the north."),
                                           QStringLiteral("A cold cellar.\nAvailable exits: SOUTH, EAST"),
                                           QStringLiteral("Quorrin V1.0\nA dusty hall.\nAvailable exits: NORTH"),
                                           QStringLiteral("A cold cellar.\nAvailable exits: SOUTH, EAST")}));
    // The box, its focus and the log stay as they were.
    QCOMPARE(Command().text(), QStringLiteral("go"));
    QVERIFY(Command().hasFocus());
    QCOMPARE(ShownLines(Status()).join(u'|'), log);
}

void MainFormTest::WhatLedToAQuestionIsSpokenBeforeIt()
{
    Type(QStringLiteral("go north"));
    // The answer No ends the game; the reply was spoken by the time it is asked.
    Dialogs().Answers = {false};
    // Counted after the first move, so that the move to the exit must add exactly one spoken text.
    const std::size_t before = spoken.size();
    Type(QStringLiteral("go east"));
    QCOMPARE(Dialogs().Questions, QStringList{QStringLiteral("Do you want to play again?")});
    QCOMPARE(spoken.size(), before + 1);
    QCOMPARE(spoken.back(), QStringLiteral("The garden gate.\nYOU DID IT!!!\nYou have found the exit!"));
}

void MainFormTest::SaveTranscriptTitlesItsDialog()
{
    Dialogs().Files = {std::nullopt, std::nullopt};
    Action("itmSaveTranscript").trigger();
    Action("itmSaveGame").trigger();
    // The dialogs record a title for each save asked for, in order, even when the choice is
    // cancelled.
    QCOMPARE(Dialogs().SaveTitles, (QStringList{QStringLiteral("Save Transcript"), QString()}));
}

void MainFormTest::AMissingMapIsReportedAndTheWindowOpens()
{
    session_.reset();
    session_ = std::make_unique<GameSession>(folder_->Path("no such map"));
    // The errors are recorded while the session is made, before the window is shown. Their number
    // is left open, but each must be a full sentence.
    QVERIFY(!Dialogs().Errors.isEmpty());
    for (const QString& error : Dialogs().Errors)
        QVERIFY2(error.endsWith(u'.'), qPrintable(error));
    Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    QCOMPARE(ShownLines(Status()), ExpectedLines(Game().Log().GetLogText()));
}

void MainFormTest::ADescriptionOfOneHugeWordIsShownAndCopiedWhole()
{
    const std::string word(3'000'000, 'w');
    session_.reset();
    folder_.reset();
    // Two rooms: the first is described by one word of three million letters and leads north to
    // the second, which is the way out.
    folder_ = std::make_unique<PlayFolder>(std::vector<RoomSpec>{{.Description = word, .North = 2}, {"out"}});
    session_ = std::make_unique<GameSession>(folder_->MapPath());
    Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    QTRY_VERIFY(Status().NewestLineInView());
    QCOMPARE(ShownLines(Status()), ExpectedLines(Game().Log().GetLogText()));
    // The prompt shows under the word's last row, and the word's rows fill the view's width.
    QCOMPARE(ShownLines(Status()).mid(2, 3), (QStringList{QString::fromStdString(word), u"Available exits: NORTH"_qs, u""_qs}));
    // The position after the last character is where the prompt's end is drawn, and it must lie
    // within the visible part of the view.
    const QRect prompt = Status().CharacterRect(Status().CharacterCount());
    QVERIFY(Status().viewport()->geometry().contains(prompt));
    // The title's 12 letters and two line breaks, one character each, make 14, so this is the
    // index of the word's last letter.
    const auto [start, end] = Status().RowOfCharacter(14 + word.size() - 1); // after "Quorrin V1.0" and a blank line
    // The row must be neither a few letters nor the whole word.
    QVERIFY(end - start > 20 && end - start < 200);
    // Copied from the log, every byte comes.
    Status().setFocus();
    QTest::keyClick(&Status(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&Status(), Qt::Key_C, Qt::ControlModifier);
    // Each CR LF of the log is copied as a single LF. The opening has six of them, after the
    // title, the blank line, the word, the exits, the second blank line and the prompt, so the
    // copy is 6 shorter.
    QCOMPARE(QApplication::clipboard()->text().size(), static_cast<qsizetype>(Game().Log().GetLogText().size()) - 6);
    QVERIFY(QApplication::clipboard()->text().contains(QString::fromStdString(word)));
    QTest::keyClick(&Status(), Qt::Key_Escape);
    // The game goes on as ever: north is the way out.
    Type(QStringLiteral("go north"));
    QCOMPARE(Dialogs().Questions, QStringList{u"Do you want to play again?"_qs});
}

// Makes the application object and runs the private slots as tests. The moc file is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
