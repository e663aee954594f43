// The two windows as they were designed: names, captions, geometry, fonts, tab
// order, default buttons and menus.

#include "game/window/status_view.h"
#include "tests/support/caption_fit.h"
#include "tests/support/shown_title.h"
#include "tests/widgets/game/game_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace game::window::fixtures;

namespace {

// The tables of one value a control: its form, its object name, and the value.
template <typename Value>
void AddControlColumns(const char* value)
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    // QFETCH looks a column up by its variable's name, so the text passed here must equal the
    // variable in the test slot, such as rect or caption.
    QTest::addColumn<Value>(value);
}

// The values go in the order AddControlColumns declares them, and Value must be the type given
// there, because QTest checks each one against its column. The control's name doubles as the row's
// tag in the test report.
template <typename Value>
void AddControlRow(const char* form, const char* name, const Value& value)
{
    QTest::addRow("%s", name) << QString::fromLatin1(form) << QString::fromLatin1(name) << value;
}

} // namespace

// Each slot with a _data partner runs once for each row of that table, while all slots share one
// folder and one pair of windows built in initTestCase. A slot that shows a window therefore hides
// it again, so that the next slot finds it as before. QTest runs the slots in the order declared
// here.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void Geometry_data();
    void Geometry();
    void Captions_data();
    void Captions();
    void ShownTitles_data();
    void ShownTitles();
    void FixedClientArea_data();
    void FixedClientArea();
    void WindowKinds();
    void Fonts_data();
    void Fonts();
    void CaptionsFitTheirBoxes_data();
    void CaptionsFitTheirBoxes();
    void TabOrder_data();
    void TabOrder();
    void Buttons_data();
    void Buttons();
    void TheStatusLog();
    void AccessibleNames_data();
    void AccessibleNames();
    void Menus_data();
    void Menus();
    void TheActionList();

private:
    // Every name but MainForm gives the Controls window, so a mistyped form name shows up as a
    // missing child in Child rather than here. session_ must already be set.
    QWidget& Form(const QString& name)
    {
        if (name == u"MainForm")
            return session_->mainForm;
        return session_->controlsForm;
    }

    // Finds a control by object name and type at any depth below the form. A wrong name or a wrong
    // type ends the whole run through qFatal, so callers can use the reference unchecked.
    template <typename T>
    T& Child(const QString& form, const QString& name)
    {
        QWidget& window = Form(form);
        // findChild searches descendants only, so rows that name the form itself, such as MainForm
        // in MainForm, are answered here. Those rows ask for a QWidget or QObject, which a form
        // is.
        if (window.objectName() == name)
            return *qobject_cast<T*>(&window);
        T* child = window.findChild<T*>(name);
        if (!child)
            qFatal("%s has no %s", qPrintable(form), qPrintable(name));
        return *child;
    }

    // Qt keeps the caption in a different property for each kind of object, so the type picks the
    // getter. QMenu, QLabel and the buttons are widgets too and have to be tried before the
    // windowTitle fallback, which is meant for the forms. Anything that reaches the fallback must
    // be a widget.
    static QString Caption(const QObject& object)
    {
        if (const auto* action = qobject_cast<const QAction*>(&object))
            return action->text();
        if (const auto* menu = qobject_cast<const QMenu*>(&object))
            return menu->title();
        if (const auto* label = qobject_cast<const QLabel*>(&object))
            return label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(&object))
            return button->text();
        return qobject_cast<const QWidget*>(&object)->windowTitle();
    }

    // Declared before session_ so that, even without cleanupTestCase, the windows would be
    // destroyed before the folder.
    std::unique_ptr<PlayFolder> folder_;
    std::unique_ptr<GameSession> session_;
};

void LayoutTest::initTestCase()
{
    // The folder comes first: it makes itself current, and the session's Controls form is given
    // the bare name Controls.txt.
    folder_ = std::make_unique<PlayFolder>();
    session_ = std::make_unique<GameSession>(folder_->MapPath());
}

void LayoutTest::cleanupTestCase()
{
    // Reverse order of creation, so the windows are gone before the folder stops being current.
    session_.reset();
    folder_.reset();
}

void LayoutTest::Geometry_data()
{
    AddControlColumns<QRect>("rect");
    // QRect takes a width and height here, not a right and bottom edge: memStatus at left 8 and
    // width 529 covers the pixels 8 to 536.
    const auto row = [](const char* form, const char* name, int left, int top, int width, int height) {
        AddControlRow(form, name, QRect(left, top, width, height));
    };
    row("MainForm", "memStatus", 8, 8, 529, 337);
    // The command line and its button share a centre line: 360 plus half of 21 and 358 plus half
    // of 25 both give 370.5. Moving one alone breaks that alignment.
    row("MainForm", "txtCommand", 8, 360, 417, 21);
    row("MainForm", "btnCommand", 448, 358, 75, 25);
    row("ControlsForm", "edtHelp", 8, 24, 121, 21);
    row("ControlsForm", "edtQuit", 8, 64, 121, 21);
    row("ControlsForm", "edtLook", 8, 96, 121, 21);
    row("ControlsForm", "lblHelp", 136, 16, 150, 40);
    row("ControlsForm", "lblQuit", 136, 64, 90, 20);
    row("ControlsForm", "lblLook", 136, 96, 131, 20);
    row("ControlsForm", "lblGo", 136, 128, 152, 20);
    row("ControlsForm", "btnOk", 56, 288, 75, 25);
    row("ControlsForm", "btnCancel", 176, 288, 75, 25);
    row("ControlsForm", "edtGo", 8, 128, 121, 21);
    row("ControlsForm", "edtWest", 8, 208, 121, 21);
    row("ControlsForm", "edtEast", 152, 208, 121, 21);
    row("ControlsForm", "edtNorth", 8, 256, 121, 21);
    row("ControlsForm", "edtSouth", 152, 256, 121, 21);
    row("ControlsForm", "lblDirections", 8, 160, 82, 20);
    row("ControlsForm", "Label1", 8, 184, 39, 20);
    row("ControlsForm", "Label2", 152, 184, 34, 20);
    row("ControlsForm", "Label3", 8, 232, 41, 20);
    row("ControlsForm", "Label4", 152, 232, 43, 20);
}

void LayoutTest::Geometry()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    // geometry() is relative to the parent widget, so a control that gets a new parent can fail
    // here without having moved on screen.
    QCOMPARE(Child<QWidget>(form, name).geometry(), rect);
}

void LayoutTest::Captions_data()
{
    AddControlColumns<QString>("caption");
    // The template argument is spelled out because auto cannot hold a template, only one instance
    // of it.
    const auto row = AddControlRow<QString>;
    row("MainForm", "MainForm", u"Quorrin"_qs);
    row("MainForm", "btnCommand", u"Command"_qs);
    row("MainForm", "mnuGame", u"Game"_qs);
    row("MainForm", "itmNewGame", u"New Game"_qs);
    row("MainForm", "itmSaveGame", u"Save Game"_qs);
    row("MainForm", "itmOpenGame", u"Open Game"_qs);
    row("MainForm", "itmSaveTranscript", u"Save Transcript"_qs);
    row("MainForm", "itmExit", u"Exit"_qs);
    row("MainForm", "Options1", u"Options"_qs);
    row("MainForm", "Controls1", u"Controls"_qs);
    row("MainForm", "itmUndoMove", u"Undo Move"_qs);
    row("MainForm", "itmContinueLastGame", u"Continue Last Game"_qs);
    row("MainForm", "itmHint", u"Hint"_qs);
    row("MainForm", "itmKeepTranscripts", u"Keep Transcripts"_qs);
    row("ControlsForm", "ControlsForm", u"Controls"_qs);
    // The five spaces in a row belong to the expected caption, as the comparison is exact.
    row("ControlsForm", "lblHelp", u"- Display help about     commands"_qs);
    row("ControlsForm", "lblQuit", u"- Quit Game"_qs);
    row("ControlsForm", "lblLook", u"- Look around you"_qs);
    row("ControlsForm", "lblGo", u"- Move to other room"_qs);
    row("ControlsForm", "btnOk", u"Ok"_qs);
    row("ControlsForm", "btnCancel", u"Cancel"_qs);
    row("ControlsForm", "lblDirections", u"Directions:"_qs);
    row("ControlsForm", "Label1", u"West"_qs);
    row("ControlsForm", "Label2", u"East"_qs);
    row("ControlsForm", "Label3", u"North"_qs);
    row("ControlsForm", "Label4", u"South"_qs);
}

void LayoutTest::Captions()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    // Asks for a QObject because menu items are actions, which are not widgets.
    QCOMPARE(Caption(Child<QObject>(form, name)), caption);
}

// The desktop shows the captions alone: the program sets no display name to append.
void LayoutTest::ShownTitles_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::newRow("MainForm") << u"MainForm"_qs << u"Quorrin"_qs;
    QTest::newRow("ControlsForm") << u"ControlsForm"_qs << u"Controls"_qs;
}

void LayoutTest::ShownTitles()
{
    QFETCH(QString, form);
    QFETCH(QString, title);
    QWidget& window = Form(form);
    window.show();
    // The title is read only after the window system has really put the window up.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(test_support::ShownTitle(window), title);
    window.hide();
}

void LayoutTest::FixedClientArea_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("MainForm") << u"MainForm"_qs << QSize(552, 392) << QPoint(192, 109);
    QTest::newRow("ControlsForm") << u"ControlsForm"_qs << QSize(304, 322) << QPoint(365, 109);
}

void LayoutTest::FixedClientArea()
{
    QFETCH(QString, form);
    QFETCH(QSize, client);
    QFETCH(QPoint, position);
    QWidget& window = Form(form);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto* main = qobject_cast<QMainWindow*>(&window);
    // A main window's own size also takes in its menu bar, so its central widget is measured
    // instead, 552 by 392. The Controls window is no QMainWindow, the cast gives null, and its own
    // size, which leaves out the frame, is used.
    QCOMPARE(main ? main->centralWidget()->size() : window.size(), client);
    // Equal limits are how Qt expresses a fixed size: the user has nothing to drag to.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    // For a top-level window pos() is the corner of the frame, unlike the size above, which
    // excludes it.
    QCOMPARE(window.pos(), position);
    window.hide();
}

void LayoutTest::WindowKinds()
{
    const Qt::WindowFlags main = Form(u"MainForm"_qs).windowFlags();
    QVERIFY(!(main & Qt::WindowMaximizeButtonHint));
    QVERIFY(main & Qt::WindowMinimizeButtonHint);
    QVERIFY(main & Qt::WindowSystemMenuHint);
    // The window type is a multi-bit value and Qt::Tool shares bits with Qt::Dialog, so it is
    // masked out and compared whole. A plain bit test would accept a dialog as well.
    QCOMPARE(Form(u"ControlsForm"_qs).windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(Form(u"ControlsForm"_qs).windowFlags() & Qt::WindowCloseButtonHint);
}

void LayoutTest::Fonts_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("points");
    // Naming the form as its own control checks the font its children inherit unless they set
    // another.
    QTest::newRow("main window") << u"MainForm"_qs << u"MainForm"_qs << 8;
    QTest::newRow("status log") << u"MainForm"_qs << u"memStatus"_qs << 8;
    QTest::newRow("dialog") << u"ControlsForm"_qs << u"ControlsForm"_qs << 8;
    QTest::newRow("an edit") << u"ControlsForm"_qs << u"edtGo"_qs << 8;
    for (const char* label : {"lblHelp", "lblQuit", "lblLook", "lblGo", "lblDirections", "Label1", "Label2",
                              "Label3", "Label4"})
        QTest::addRow("%s", label) << u"ControlsForm"_qs << QString::fromLatin1(label) << 12;
}

void LayoutTest::Fonts()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(int, points);
    // font() holds what was asked for, whether or not such a font is installed.
    const QFont font = Child<QWidget>(form, name).font();
    QCOMPARE(font.family(), u"MS Sans Serif"_qs);
    QCOMPARE(font.pointSize(), points);
    // QFontInfo tells which font was matched for drawing. Its family must be one of the
    // substitutes registered for the requested name, so a silent fallback to some other font
    // fails, and the message shows which one it was.
    const QFontInfo drawn(font);
    QVERIFY2(QFont::substitutes(u"MS Sans Serif"_qs).contains(drawn.family(), Qt::CaseInsensitive), qPrintable(drawn.family()));
    QCOMPARE(drawn.pointSize(), points);
}

void LayoutTest::CaptionsFitTheirBoxes_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("captioned");
    QTest::newRow("MainForm") << u"MainForm"_qs << QStringList{"btnCommand"};
    QTest::newRow("ControlsForm") << u"ControlsForm"_qs
                                  << QStringList{"lblHelp", "lblQuit", "lblLook", "lblGo", "btnOk", "btnCancel",
                                                 "lblDirections", "Label1", "Label2", "Label3", "Label4"};
}

void LayoutTest::CaptionsFitTheirBoxes()
{
    QFETCH(QString, form);
    QFETCH(QStringList, captioned);
    const std::vector<test_support::CaptionFit> fits = test_support::CaptionFits(Form(form));
    // Checking the names first, in order, proves that every expected control was measured. Without
    // it, an empty list of fits would have no misfits and pass.
    QCOMPARE(test_support::Names(fits), captioned);
    const QStringList misfits = test_support::Misfits(fits);
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u"; ")));
}

void LayoutTest::TabOrder_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("cycle");
    // The status log is left out because it takes focus by click only, and btnOk and btnCancel
    // below because they are no tab stops, as Buttons checks.
    QTest::newRow("MainForm") << u"MainForm"_qs << QStringList{"txtCommand", "btnCommand"};
    QTest::newRow("ControlsForm") << u"ControlsForm"_qs
                                  << QStringList{"edtHelp", "edtQuit", "edtLook", "edtGo",
                                                 "edtWest", "edtEast", "edtNorth", "edtSouth"};
}

void LayoutTest::TabOrder()
{
    QFETCH(QString, form);
    QFETCH(QStringList, cycle);
    QWidget& window = Form(form);
    window.show();
    window.activateWindow();
    // Qt gives keyboard focus only within the active window, so setting the focus has to wait for
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Child<QWidget>(form, cycle.first()).setFocus();
    // focusWidget() is null until the focus has arrived, and the loop below dereferences it.
    QTRY_VERIFY(QApplication::focusWidget());
    QStringList visited;
    // One step more than the cycle is long, to prove that Tab wraps round. For MainForm's two
    // controls, i runs from 0 to 2 and records txtCommand, btnCommand, txtCommand, which is the
    // cycle plus its first name.
    for (qsizetype i = 0; i <= cycle.size(); ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Hidden before the comparison, since a failing QCOMPARE returns at once and would leave the
    // window open for later slots.
    window.hide();
    QCOMPARE(visited, cycle + QStringList{cycle.first()});
}

void LayoutTest::Buttons_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("tabStop");
    QTest::newRow("btnCommand") << u"MainForm"_qs << u"btnCommand"_qs << true << true;
    QTest::newRow("btnOk") << u"ControlsForm"_qs << u"btnOk"_qs << true << false;
    QTest::newRow("btnCancel") << u"ControlsForm"_qs << u"btnCancel"_qs << false << false;
}

void LayoutTest::Buttons()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(bool, isDefault);
    QFETCH(bool, tabStop);
    const auto& button = Child<QPushButton>(form, name);
    QCOMPARE(button.isDefault(), isDefault);
    // Tests one bit, because a policy such as StrongFocus combines Tab with click focus. The bool
    // cast gives QCOMPARE two values of the same type.
    QCOMPARE(bool(button.focusPolicy() & Qt::TabFocus), tabStop);
    // In a dialog, an auto-default button becomes the default while it has the focus, so a click
    // on btnCancel could otherwise take that role from btnOk.
    if (!tabStop)
        QVERIFY(!button.autoDefault());
}

void LayoutTest::TheStatusLog()
{
    auto& log = Child<game::window::StatusView>(u"MainForm"_qs, u"memStatus"_qs);
    // Asks through the accessibility interface, so this checks what a screen reader is told about
    // the log.
    const QAccessible::State state = QAccessible::queryAccessibleInterface(&log)->state();
    QVERIFY(state.readOnly);
    QVERIFY(state.multiLine);
    // No tab stop, but a click gives it the focus, to select and copy the transcript.
    QCOMPARE(log.focusPolicy(), Qt::ClickFocus);
    // With both bars always off, none appears however long the transcript grows.
    QCOMPARE(log.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(log.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// What a screen reader says for each control: its own name, which for the
// Controls dialog's fields says what they hold rather than the caption beside them.
void LayoutTest::AccessibleNames_data()
{
    AddControlColumns<QString>("spoken");
    const auto row = AddControlRow<QString>;
    row("MainForm", "memStatus", u"Status log"_qs);
    row("MainForm", "txtCommand", u"Command line"_qs);
    row("MainForm", "btnCommand", u"Command"_qs);
    row("ControlsForm", "edtHelp", u"Help keyword"_qs);
    row("ControlsForm", "edtQuit", u"Quit keyword"_qs);
    row("ControlsForm", "edtLook", u"Look keyword"_qs);
    row("ControlsForm", "edtGo", u"Go keyword"_qs);
    row("ControlsForm", "edtWest", u"West direction word"_qs);
    row("ControlsForm", "edtEast", u"East direction word"_qs);
    row("ControlsForm", "edtNorth", u"North direction word"_qs);
    row("ControlsForm", "edtSouth", u"South direction word"_qs);
    row("ControlsForm", "btnOk", u"Ok"_qs);
    row("ControlsForm", "btnCancel", u"Cancel"_qs);
}

void LayoutTest::AccessibleNames()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    // The interface stays owned by Qt's accessibility cache and is not deleted here. It is null
    // for an object that has none, hence the check before use.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&Child<QWidget>(form, name));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), spoken);
}

void LayoutTest::Menus_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("added"); // after the designed items, with keys of their own
    QTest::newRow("MainMenu1") << u"MainMenu1"_qs << QStringList{"mnuGame", "Options1"} << QStringList{};
    // The split between the two lists matters as well as the order: a shortcut is allowed only on
    // names in the second list.
    QTest::newRow("mnuGame") << u"mnuGame"_qs
                             << QStringList{"itmNewGame", "itmSaveGame", "itmOpenGame", "itmSaveTranscript", "itmExit"}
                             << QStringList{"itmUndoMove", "itmContinueLastGame", "itmHint"};
    QTest::newRow("Options1") << u"Options1"_qs << QStringList{"Controls1"} << QStringList{"itmKeepTranscripts"};
}

void LayoutTest::Menus()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    QFETCH(QStringList, added);
    QStringList found;
    for (QAction* item : Child<QWidget>(u"MainForm"_qs, menu).actions()) {
        // An entry that opens a submenu is an action too, but the name looked for is on its menu,
        // as with mnuGame in MainMenu1. The cast is needed because QMenu and QAction pointers have
        // no common type for the conditional.
        const QObject* named = item->menu() ? static_cast<QObject*>(item->menu()) : item;
        // Before the append, found.size() is the index of the current item. In mnuGame the indexes
        // 0 to 4 must have no shortcut, while 5 to 7, the added items, may have one.
        if (found.size() < items.size())
            QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->text()));
        found << named->objectName();
        // Qt reads an ampersand in the text as the mark of an Alt key mnemonic, so none may
        // appear, in added items either.
        QVERIFY2(!item->text().contains(u'&'), qPrintable(item->text()));
    }
    QCOMPARE(found, items + added);
}

void LayoutTest::TheActionList()
{
    QStringList actions;
    // The group returns its actions in the order they were added, which differs from the menu:
    // save, open, new here, but new, save, open there.
    for (const QAction* action : Child<QActionGroup>(u"MainForm"_qs, u"lstActions"_qs).actions()) {
        actions << action->objectName();
        QVERIFY(action->isEnabled());
    }
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE(actions, (QStringList{"actSaveGame", "actOpenGame", "actNewGame"}));
}

// Creates the QApplication that the windows need before any slot runs. The moc output is included
// after it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
