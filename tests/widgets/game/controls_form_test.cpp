// The Controls dialog as the player uses it from the main window's menu: what it
// shows, what "Ok" writes, what "Cancel" and Escape leave alone, and that the
// main window reloads the file however the dialog closed.

#include "tests/widgets/game/game_fixture.h"
#include "runtime/errors.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

using namespace game::window::fixtures;

namespace {

// In the order of the lines in Controls.txt, on which the comparisons with the file depend. West
// and east come before north and south.
const char* const EditNames[] = {"edtHelp", "edtQuit", "edtLook", "edtGo",
                                  "edtWest", "edtEast", "edtNorth", "edtSouth"};

// Runs whileOpen once the dialog is up (shown by open), closes it with Cancel if
// whileOpen did not, and tells whether whileOpen closed it.
bool WhileShown(QDialog& dialog, const std::function<void()>& open, const std::function<void()>& whileOpen)
{
    bool closedByTest = false;
    bool ran = false;
    // Started before open() because open() does not return while the dialog is up: the dialog's
    // own event loop runs this. The dialog as context cancels the call if it is destroyed first.
    QTimer::singleShot(0, &dialog, [&] {
        ran = true;
        whileOpen();
        closedByTest = !dialog.isVisible();
        // Without this click the dialog would stay up and open() would not return, hanging the
        // test.
        if (!closedByTest)
            dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    open();
    // False has two meanings: the dialog never ran its loop, or whileOpen left it open.
    return ran && closedByTest;
}

} // namespace

// Each test opens the dialog through WhileShown, acts in it, and then compares Controls.txt, the
// keywords the game holds and the boxes the dialogs recorded.
class ControlsFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ShowsWhatTheFileHolds();
    void OkStoresUpperCase_data();
    void OkStoresUpperCase();
    void OkRewritesAHandEditedFileAndTheGameTakesItUp();
    void ALongKeywordIsKeptWhole();
    void APastedKeywordKeepsOnlyItsFirstLine();
    void CancelWritesNothingAndTheGameStillReloads_data();
    void CancelWritesNothingAndTheGameStillReloads();
    void EscapeClosesNothing();
    void ReopeningShowsTheFileNotWhatWasCancelled();
    void AMissingFileIsReportedAndOkCreatesIt();
    void AFailedSaveKeepsTheDialogOpen();
    void WithoutAFileTheSampleKeywordsMakeAWorkingGame();
    void OkRefusesAnEmptyKeyword_data();
    void OkRefusesAnEmptyKeyword();
    void CharactersOutsideTheCodePageAreNamed();

private:
    GameSession& Session() { return *session_; }
    game::window::TControlsForm& Dialog() { return session_->controlsForm; }
    QLineEdit& Edit(const char* name) { return *Dialog().findChild<QLineEdit*>(QLatin1String(name)); }
    std::function<void()> OpenFromMenu()
    {
        // The session is looked up when the function is called, through this, not when it is made.
        return [this] { session_->mainForm.findChild<QAction*>(QStringLiteral("Controls1"))->trigger(); };
    }
    QStringList EditTexts()
    {
        QStringList texts;
        for (const char* name : EditNames)
            texts << Edit(name).text();
        return texts;
    }

    std::unique_ptr<PlayFolder> folder_;
    std::unique_ptr<GameSession> session_;
};

void ControlsFormTest::init()
{
    folder_ = std::make_unique<PlayFolder>();
    session_ = std::make_unique<GameSession>(folder_->MapPath());
    session_->mainForm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&session_->mainForm));
}

void ControlsFormTest::cleanup()
{
    // The session goes before the folder whose map and keywords it uses.
    session_.reset();
    folder_.reset();
}

void ControlsFormTest::ShowsWhatTheFileHolds()
{
    // Mixes both kinds of line break, blanks around a word and a ninth line. The breaks must go,
    // the blanks must stay, and the extra line must not show.
    WriteFile("Controls.txt", "h\r\nq\r\n look \r\ng\nw\r\ne\r\nn\r\ns\r\nextra\r\n");
    QStringList shown;
    WhileShown(Dialog(), OpenFromMenu(), [&] { shown = EditTexts(); });
    QCOMPARE(shown, (QStringList{"h", "q", " look ", "g", "w", "e", "n", "s"}));
}

void ControlsFormTest::OkStoresUpperCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("letters") << u"peek"_qs << QByteArray("PEEK");
    QTest::newRow("blanks are kept") << u" peek around "_qs << QByteArray(" PEEK AROUND ");
    // The two accented letters are stored as one byte each, those of their capitals, C8 and CC.
    // The sharp s has no one-letter capital in the code page and keeps its byte, DF.
    QTest::newRow("letters of the code page") << u"\u010dt\u011bte \u00df"_qs << QByteArray("\xc8T\xccTE \xdf");
}

void ControlsFormTest::OkStoresUpperCase()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    const bool closed = WhileShown(Dialog(), OpenFromMenu(), [&] {
        QLineEdit& look = Edit("edtLook");
        look.clear();
        TypeText(look, typed);
        QTest::mouseClick(Dialog().findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    QVERIFY(closed);
    const std::string look = stored.toStdString();
    // The whole file is compared: only the third line differs, and each line, the last one too,
    // ends in a carriage return and line feed.
    QCOMPARE(ReadFile("Controls.txt"), "HELP\r\nQUIT\r\n" + look + "\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n");
    // The game must hold the same bytes as the file, without being started again.
    QCOMPARE(Session().mainForm.GameState().Controls().Look, look);
}

void ControlsFormTest::OkRewritesAHandEditedFileAndTheGameTakesItUp()
{
    WriteFile("Controls.txt", "help\nquit\nlook\ngo\nleft\nright\nup\ndown\nnine\nten\n");
    // Return in any of the boxes works as Ok. Nothing is typed, so the changes in the file come
    // from storing alone: capitals, both line break characters and no ninth or tenth line.
    QVERIFY(WhileShown(Dialog(), OpenFromMenu(), [&] { QTest::keyClick(&Edit("edtSouth"), Qt::Key_Return); }));
    QCOMPARE(ReadFile("Controls.txt"), std::string("HELP\r\nQUIT\r\nLOOK\r\nGO\r\nLEFT\r\nRIGHT\r\nUP\r\nDOWN\r\n"));
    const game::DirectionWords expected{"UP", "LEFT", "DOWN", "RIGHT"};
    QVERIFY(Session().mainForm.GameState().DirectionNames() == expected);
}

void ControlsFormTest::ALongKeywordIsKeptWhole()
{
    // Longer than the 32,767 characters a QLineEdit takes unless told otherwise, so a box left at
    // that limit would cut the word on a mere Ok.
    const std::string look(40000, 'L');
    const std::string file = "HELP\r\nQUIT\r\n" + look + "\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n";
    WriteFile("Controls.txt", file);
    QVERIFY(WhileShown(Dialog(), OpenFromMenu(), [&] { QTest::keyClick(&Edit("edtGo"), Qt::Key_Return); }));
    QCOMPARE(ReadFile("Controls.txt"), file);
    QCOMPARE(Session().mainForm.GameState().Controls().Look, look);
}

void ControlsFormTest::APastedKeywordKeepsOnlyItsFirstLine()
{
    // Two lines on the clipboard: "around" must neither join "peek" nor become a line of its own,
    // which would shift every keyword after it.
    QApplication::clipboard()->setText(u"peek\r\naround\r\n"_qs);
    QVERIFY(WhileShown(Dialog(), OpenFromMenu(), [&] {
        QLineEdit& look = Edit("edtLook");
        look.clear();
        QTest::keySequence(&look, QKeySequence::Paste);
        QTest::mouseClick(Dialog().findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    }));
    QCOMPARE(ReadFile("Controls.txt"), std::string("HELP\r\nQUIT\r\nPEEK\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n"));
}

void ControlsFormTest::CancelWritesNothingAndTheGameStillReloads_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
}

void ControlsFormTest::CancelWritesNothingAndTheGameStillReloads()
{
    QFETCH(bool, closeBox);
    // Written while the dialog is open, with PEER for LOOK. The game can know that word only by
    // reading the file again after the dialog closes.
    const std::string changedMeanwhile = "HELP\r\nQUIT\r\nPEER\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n";
    const bool closed = WhileShown(Dialog(), OpenFromMenu(), [&] {
        QTest::keyClicks(&Edit("edtHelp"), QStringLiteral("typed"));
        WriteFile("Controls.txt", changedMeanwhile);
        if (closeBox)
            Dialog().close();
        else
            QTest::mouseClick(Dialog().findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    QVERIFY(closed);
    // The file still holds what was written meanwhile, so Cancel did not put the dialog's texts
    // over it.
    QCOMPARE(ReadFile("Controls.txt"), changedMeanwhile);
    QCOMPARE(Session().mainForm.GameState().Controls().Look, std::string("PEER"));
    // What was typed into the Help box must not reach the game.
    QCOMPARE(Session().mainForm.GameState().Controls().Help, std::string("HELP"));
}

void ControlsFormTest::EscapeClosesNothing()
{
    const bool closed = WhileShown(Dialog(), OpenFromMenu(), [&] {
        // A QDialog normally closes on Escape. The key is sent both to a box and to the dialog
        // itself, and afterwards the dialog must still be open for WhileShown to cancel.
        QTest::keyClick(&Edit("edtHelp"), Qt::Key_Escape);
        QTest::keyClick(&Dialog(), Qt::Key_Escape);
    });
    QVERIFY(!closed);
    QCOMPARE(ReadFile("Controls.txt"), StandardKeywords);
}

void ControlsFormTest::ReopeningShowsTheFileNotWhatWasCancelled()
{
    // The typing is left without Ok, so WhileShown cancels it. The same dialog object is opened
    // again, and old text would show if it did not read the file anew.
    WhileShown(Dialog(), OpenFromMenu(), [&] { QTest::keyClicks(&Edit("edtHelp"), QStringLiteral("typed")); });
    QString help;
    WhileShown(Dialog(), OpenFromMenu(), [&] { help = Edit("edtHelp").text(); });
    QCOMPARE(help, QStringLiteral("HELP"));
}

void ControlsFormTest::AMissingFileIsReportedAndOkCreatesIt()
{
    QCOMPARE(std::remove("Controls.txt"), 0);
    QStringList shown;
    const bool closed = WhileShown(Dialog(), OpenFromMenu(), [&] {
        shown = EditTexts();
        for (const char* name : EditNames)
            QTest::keyClicks(&Edit(name), QString::fromLatin1(name).mid(3));
        QTest::keyClick(&Edit("edtHelp"), Qt::Key_Enter);
    });
    QVERIFY(closed);
    QCOMPARE(shown, QStringList(8, QString()));
    // One error, from opening the dialog. Ok has made the file by the time the game reads it
    // again, so that adds none.
    QCOMPARE(Session().dialogs.Errors.size(), 1);
    QVERIFY(Session().dialogs.Errors.first().endsWith(u'.'));
    QCOMPARE(ReadFile("Controls.txt"), std::string("HELP\r\nQUIT\r\nLOOK\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n"));
    QCOMPARE(Session().mainForm.GameState().Controls().South, std::string("SOUTH"));
}

void ControlsFormTest::AFailedSaveKeepsTheDialogOpen()
{
    // A form of its own whose file lies in a folder that does not exist: it can be neither read
    // nor written.
    game::window::TControlsForm form(Session().dialogs, folder_->Path("no such folder/Controls.txt"));
    bool openAfterOk = false;
    const bool closed = WhileShown(form, [&] { form.exec(); }, [&] {
        for (const char* name : EditNames)
            QTest::keyClicks(form.findChild<QLineEdit*>(QLatin1String(name)), QStringLiteral("word"));
        form.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        openAfterOk = form.isVisible();
    });
    QVERIFY(!closed);
    QVERIFY(openAfterOk);
    // One error for the file that could not be read on opening, one for the save that failed.
    QCOMPARE(Session().dialogs.Errors.size(), 2);
}

void ControlsFormTest::WithoutAFileTheSampleKeywordsMakeAWorkingGame()
{
    // These keywords differ from the standard ones, so text from any other source would be
    // noticed.
    const std::string sample = "AID\r\nBYE\r\nPEEK\r\nWALK\r\nW\r\nE\r\nN\r\nS\r\n";
    WriteFile("sample.txt", sample);
    QCOMPARE(std::remove("Controls.txt"), 0);
    GameSession fresh(folder_->MapPath());
    game::window::TControlsForm form(fresh.dialogs, "Controls.txt", &fresh.mainForm, folder_->Path("sample.txt"));
    // Makes the menu item of the new window open this form, which knows the sample file, instead
    // of the session's own.
    fresh.mainForm.SetControlsForm(form);
    const QString missing = "Cannot open file \"" + QString::fromStdString(runtime::FullPath("Controls.txt")) + "\". File not found.";
    // The game reports the missing file once as it starts; opening the dialog reports it a second
    // time below, although the sample then fills the boxes.
    QCOMPARE(fresh.dialogs.Errors, QStringList{missing});

    QStringList shown;
    const bool closed = WhileShown(form, [&] { fresh.mainForm.findChild<QAction*>(QStringLiteral("Controls1"))->trigger(); }, [&] {
        shown = QStringList();
        for (const char* name : EditNames)
            shown << form.findChild<QLineEdit*>(QLatin1String(name))->text();
        // Ok without any typing stores the sample's keywords as Controls.txt.
        QTest::keyClick(form.findChild<QLineEdit*>(QStringLiteral("edtHelp")), Qt::Key_Return);
    });
    QVERIFY(closed);
    QCOMPARE(shown, (QStringList{"AID", "BYE", "PEEK", "WALK", "W", "E", "N", "S"}));
    QCOMPARE(fresh.dialogs.Errors, (QStringList{missing, missing}));
    QCOMPARE(ReadFile("Controls.txt"), sample);

    // The window was built while there was no keywords file, so a new game is started to play with
    // the stored ones.
    fresh.mainForm.findChild<QAction*>(QStringLiteral("itmNewGame"))->trigger();
    auto& command = *fresh.mainForm.findChild<QLineEdit*>(QStringLiteral("txtCommand"));
    QTest::keyClicks(&command, QStringLiteral("aid"));
    QTest::keyClick(&command, Qt::Key_Return);
    const std::string& log = fresh.mainForm.GameState().Log().GetLogText();
    // The help, asked for with the sample's word in small letters, must name the sample's words
    // too. The directions stand in the order north, west, south, east.
    QVERIFY2(log.find("  WALK {N | W | S | E} - move to other room") != std::string::npos, log.c_str());

    // Once something was typed, a missing file leaves it as it is.
    QCOMPARE(std::remove("Controls.txt"), 0);
    // Opened directly, not through the menu, so the game does not read the missing file
    // afterwards.
    WhileShown(form, [&] { form.exec(); }, [&] { shown = QStringList{form.findChild<QLineEdit*>(QStringLiteral("edtLook"))->text()}; });
    QCOMPARE(shown, QStringList{"PEEK"});
}

void ControlsFormTest::OkRefusesAnEmptyKeyword_data()
{
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("focused");
    QTest::newRow("one") << QStringList{"edtNorth"} << u"North"_qs << u"edtNorth"_qs;
    // Emptied in the order South, Quit, but named in the dialog's order, with the focus on the
    // first of that order, Quit.
    QTest::newRow("two, focus on the first") << QStringList{"edtSouth", "edtQuit"} << u"Quit, South"_qs << u"edtQuit"_qs;
    QTest::newRow("all") << QStringList(std::begin(EditNames), std::end(EditNames))
                         << u"Help, Quit, Look, Go, West, East, North, South"_qs << u"edtHelp"_qs;
}

void ControlsFormTest::OkRefusesAnEmptyKeyword()
{
    QFETCH(QStringList, emptied);
    QFETCH(QString, named);
    QFETCH(QString, focused);
    QString focus;
    const bool closed = WhileShown(Dialog(), OpenFromMenu(), [&] {
        for (const QString& name : emptied) {
            QLineEdit& edit = Edit(name.toLatin1().constData());
            edit.setFocus();
            edit.selectAll();
            // Emptied by key as a player would, not by setting the text.
            QTest::keyClick(&edit, Qt::Key_Delete);
        }
        QTest::mouseClick(Dialog().findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        // Ok is tried twice, by the button and by Return in a box, and must refuse both times.
        // That is why the same message is expected twice.
        QTest::keyClick(&Edit("edtLook"), Qt::Key_Return);
        // The dialog's own focus widget is asked for, which is known even when its window is not
        // the active one.
        if (QWidget* widget = Dialog().focusWidget())
            focus = widget->objectName();
    });
    QVERIFY(!closed);
    QCOMPARE(Session().dialogs.Messages,
             QStringList(2, "Every command needs a keyword; these are empty: " + named + "."));
    QCOMPARE(focus, focused);
    // A refusal writes nothing, not even the keywords that were filled in.
    QCOMPARE(ReadFile("Controls.txt"), StandardKeywords);
    QVERIFY(Session().dialogs.Errors.isEmpty());
}

void ControlsFormTest::CharactersOutsideTheCodePageAreNamed()
{
    const bool closed = WhileShown(Dialog(), OpenFromMenu(), [&] {
        QLineEdit& north = Edit("edtNorth");
        north.clear();
        // One letter outside the code page, typed twice, around a euro sign, which the page does
        // hold.
        TypeText(north, u"sjever\u0436\u20ac\u0436"_qs);
        QTest::keyClick(&north, Qt::Key_Return);
    });
    QVERIFY(closed);
    // Each letter outside the page becomes a question mark and the euro sign the byte 80. The
    // keyword is saved nevertheless and the dialog closes.
    QCOMPARE(ReadFile("Controls.txt"), std::string("HELP\r\nQUIT\r\nLOOK\r\nGO\r\nWEST\r\nEAST\r\nSJEVER?\x80?\r\nSOUTH\r\n"));
    // The letter was typed twice but is named once; the euro sign is not named.
    QCOMPARE(Session().dialogs.Messages,
             QStringList{u"The keywords were saved, but these characters are not in the game's code page, so they were saved as \"?\": \u0436"_qs});

    // Keywords the code page holds say nothing.
    Session().dialogs.Messages.clear();
    // The box now shows the keyword as it was saved, with question marks, which are in the code
    // page themselves, so storing it again gives no message.
    QVERIFY(WhileShown(Dialog(), OpenFromMenu(), [&] { QTest::keyClick(&Edit("edtNorth"), Qt::Key_Return); }));
    QVERIFY(Session().dialogs.Messages.isEmpty());
}

QTEST_MAIN(ControlsFormTest)
#include "controls_form_test.moc"
