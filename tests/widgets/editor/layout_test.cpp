// The editor's window as designed: places and sizes, captions, fonts, colour,
// the menu and the keyboard order.

#include "tests/support/caption_fit.h"
#include "tests/widgets/editor/editor_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

using editor::fixtures::EditorFixture;

// Checks the editor's window against its design by finding controls by object name and comparing
// what Qt reports of them. The two table-driven tests take their rows from the slot of the same
// name ending in _data, and Qt Test runs the test once for each row. Every test, and so every row,
// builds its own EditorFixture, so nothing one test changes reaches the next. Only the number
// label test loads a map; the others look at the window as it opens.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void ControlsSitWhereDesigned_data();
    void ControlsSitWhereDesigned();
    void CaptionsAndFonts_data();
    void CaptionsAndFonts();
    void CaptionsFitTheirBoxes();
    void WindowAsDesigned();
    void MenuFajl();
    void KeyboardOrder();
    void NumberLabelsSizeToTheirTextFromTheLeftEdge();
};

void LayoutTest::ControlsSitWhereDesigned_data()
{
    // Column names and types must match the QFETCH lines of ControlsSitWhereDesigned exactly, or
    // the fetch fails at run time.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("Button1") << "Button1" << QRect(8, 8, 105, 49);
    QTest::newRow("Button2") << "Button2" << QRect(144, 8, 105, 49);
    QTest::newRow("ComboBox1") << "ComboBox1" << QRect(112, 72, 105, 21);
    QTest::newRow("Shape1") << "Shape1" << QRect(40, 104, 185, 161);
    QTest::newRow("Label2") << "Label2" << QRect(96, 152, 70, 20);
    QTest::newRow("ComboBox2") << "ComboBox2" << QRect(72, 272, 105, 21);
    QTest::newRow("ComboBox3") << "ComboBox3" << QRect(72, 304, 105, 21);
    QTest::newRow("ComboBox4") << "ComboBox4" << QRect(72, 336, 105, 21);
    QTest::newRow("ComboBox5") << "ComboBox5" << QRect(72, 368, 105, 21);
    QTest::newRow("Memo1") << "Memo1" << QRect(16, 416, 225, 113);
    QTest::newRow("Button3") << "Button3" << QRect(64, 536, 105, 49);
    // The number labels keep their left and top edges.
    QTest::newRow("Label3") << "Label3" << QRect(128, 184, -1, -1);
    QTest::newRow("Label4") << "Label4" << QRect(128, 112, -1, -1);
    QTest::newRow("Label5") << "Label5" << QRect(128, 240, -1, -1);
    QTest::newRow("Label6") << "Label6" << QRect(48, 168, -1, -1);
    QTest::newRow("Label7") << "Label7" << QRect(208, 168, -1, -1);
}

// A width below zero in the row means that the size is left unchecked. Label3's QRect(128, 184,
// -1, -1) still has its top left at (128, 184), so its position is compared, but its width() is -1
// and the size comparison is skipped.
void LayoutTest::ControlsSitWhereDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    EditorFixture editor;
    auto* control = editor.Window().findChild<QWidget*>(name);
    // Stops the row here when no control has the name, before the pointer is used.
    QVERIFY(control);
    // Client-area coordinates: the area below the menu bar.
    QCOMPARE(control->parentWidget(), editor.Window().centralWidget());
    QCOMPARE(control->pos(), geometry.topLeft());
    if (geometry.width() >= 0)
        QCOMPARE(control->size(), geometry.size());
}

void LayoutTest::CaptionsAndFonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("points");

    QTest::newRow("Button1") << "Button1" << "Dodaj" << 12;
    QTest::newRow("Button2") << "Button2" << "Brisi" << 12;
    QTest::newRow("Button3") << "Button3" << "Potvrdi" << 12;
    QTest::newRow("Label1") << "Label1" << "Izaberi sobu:" << 12;
    QTest::newRow("Label2") << "Label2" << "Soba broj" << 12;
    QTest::newRow("Label3") << "Label3" << "" << 12;
    QTest::newRow("Label8") << "Label8" << "Sever:" << 12;
    QTest::newRow("Label9") << "Label9" << "Zapad:" << 12;
    QTest::newRow("Label10") << "Label10" << "Jug:" << 12;
    QTest::newRow("Label11") << "Label11" << "Istok:" << 12;
    QTest::newRow("Label12") << "Label12" << "Opis:" << 12;
    QTest::newRow("ComboBox1") << "ComboBox1" << "" << 8;
    // No map is loaded in this test, so "0" is what the list shows in a newly opened window.
    QTest::newRow("ComboBox2") << "ComboBox2" << "0" << 8;
    QTest::newRow("Memo1") << "Memo1" << "" << 8;
}

void LayoutTest::CaptionsAndFonts()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, points);
    EditorFixture editor;
    auto* control = editor.Window().findChild<QWidget*>(name);
    QVERIFY(control);
    // Stays empty for a control of none of the kinds below, which would then match an empty
    // caption. A row for a new kind of control needs its own branch.
    QString text;
    if (auto* label = qobject_cast<QLabel*>(control))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        text = button->text();
    else if (auto* list = qobject_cast<QComboBox*>(control))
        text = list->currentText();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        text = memo->toPlainText();
    QCOMPARE(text, caption);
    // pointSize() is -1 for a font set in pixels, so the fonts have to be set in points.
    QCOMPARE(control->font().pointSize(), points);
    // The captions fit their design widths, as they do in the design's font.
    if (qobject_cast<QLabel*>(control) && !caption.isEmpty())
        QVERIFY2(control->fontMetrics().horizontalAdvance(caption) <= control->width() + 4, qPrintable(caption));
}

void LayoutTest::CaptionsFitTheirBoxes()
{
    EditorFixture editor;
    const std::vector<test_support::CaptionFit> fits = test_support::CaptionFits(editor.Window());
    // The exact list of names comes first, so that a caption dropped from the measuring fails here
    // instead of passing unmeasured. Label3 to Label7 are not in it.
    QCOMPARE(test_support::Names(fits), (QStringList{"Button1", "Button2", "Label1", "Label2", "Label8", "Label9",
                                                     "Label10", "Label11", "Label12", "Button3"}));
    const QStringList misfits = test_support::Misfits(fits);
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u"; ")));
}

void LayoutTest::WindowAsDesigned()
{
    EditorFixture editor;
    editor::TForm1& window = editor.Window();
    QCOMPARE(window.objectName(), QStringLiteral("Form1"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(window.pos(), QPoint(428, 119));
    QCOMPARE(window.font().pointSize(), 8);
    // The palette colour alone paints nothing on a child widget. Qt fills it only with
    // autoFillBackground on, hence the check that follows.
    QCOMPARE(window.centralWidget()->palette().color(QPalette::Window), QColor(166, 202, 240));
    QVERIFY(window.centralWidget()->autoFillBackground());
    // The labels of the compass let the hatching show through.
    for (int label = 2; label <= 7; ++label)
        QVERIFY(!editor.Label(label).autoFillBackground());
}

void LayoutTest::MenuFajl()
{
    EditorFixture editor;
    auto* menu = editor.Window().findChild<QMenu*>(QStringLiteral("Fajl1"));
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Fajl"));
    // Fajl first; the menus after it are the editor's additions.
    QCOMPARE(editor.Window().menuBar()->actions().front(), menu->menuAction());
    // The designed items first, in their order; the editor's additions after them.
    QStringList items;
    // A submenu is known by its menu's object name, a plain item by its action's. A separator
    // would add a bare "=" and fail the comparison.
    for (QAction* action : menu->actions())
        items << (action->menu() ? action->menu()->objectName() : action->objectName()) + QLatin1Char('=') + action->text();
    QCOMPARE(items, (QStringList{"Snimi1=Snimi", "Ucitaj1=Ucitaj", "Izadji1=Izadji", "SnimiPonovo1=Snimi ponovo",
                                 "SkorasnjeMape1=Skorasnje mape", "UporediSa1=Uporedi sa…"}));
}

void LayoutTest::KeyboardOrder()
{
    EditorFixture editor;
    auto* first = editor.Window().findChild<QWidget*>(QStringLiteral("Button1"));
    first->setFocus();
    QStringList order{first->objectName()};
    // Nine controls take the focus, so the ninth Tab must come back to Button1, making ten names
    // with the starting one.
    for (int step = 0; step < 9; ++step) {
        // The key goes to whatever has the focus now, asked anew at each step. focusWidget() is
        // null unless a window of the application is active.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // A list's focus is in its edit box.
        while (focused && focused->objectName().isEmpty())
            focused = focused->parentWidget();
        // Focus with no named widget above it is recorded as an empty name, which matches no
        // expected entry.
        order << (focused ? focused->objectName() : QString());
    }
    // Getting from Memo1 to ComboBox2 depends on the memo passing Tab on; a plain text edit types
    // it by default.
    QCOMPARE(order, (QStringList{"Button1", "Button2", "ComboBox1", "ComboBox3", "ComboBox4", "ComboBox5",
                                 "Button3", "Memo1", "ComboBox2", "Button1"}));
}

void LayoutTest::NumberLabelsSizeToTheirTextFromTheLeftEdge()
{
    EditorFixture editor;
    // 8589934592 is 2 to the 33rd, so a number cut to 32 bits would show as 0. It also leads to no
    // room of this one-room map, and is shown all the same.
    editor.LoadMap({{.Description = "", .North = 8589934592, .West = 7}});
    QLabel& north = editor.Label(4);
    QCOMPARE(north.text(), QStringLiteral("8589934592"));
    QCOMPARE(north.pos(), QPoint(128, 112));
    QCOMPARE(north.width(), north.sizeHint().width());
    // Kept as a number because north refers to the live label, whose width changes with the next
    // pick.
    const int wide = north.width();
    // Button3 is not clicked: the label follows the list at once. Going from ten digits to one
    // must narrow it while its left edge stays at 128.
    editor.Pick(2, 1);
    QCOMPARE(north.text(), QStringLiteral("1"));
    QCOMPARE(north.pos(), QPoint(128, 112));
    QVERIFY(north.width() < wide);
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
