// The editor's lists on their own: the number entries and their searches, and the
// editable drop-down list's selection under typing and under the program's changes.

#include "editor/editable_list.h"
#include "editor/number_list_model.h"
#include "tests/widgets/editor/editor_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

using editor::EditableList;
using editor::NumberListModel;

// Tests the number model and the editable list apart from the editor window. The model's tests
// compare it with Qt's generic search and with the signals a view would receive. The list's tests
// hand a model to SetEntries, show the widget, send key and mouse events, and then read the
// selected index, the text or the number of Change signals. The model is declared before the list
// or its parent window, so it is destroyed after them. An index of -1 beside a text in the box is
// a valid state: typed text with no entry selected.
class ListsTest : public QObject {
    Q_OBJECT

private slots:
    void SearchesAgreeWithWalkingTheEntries_data();
    void SearchesAgreeWithWalkingTheEntries();
    void SetLastTellsTheViewsRowByRow_data();
    void SetLastTellsTheViewsRowByRow();
    void TypingSelectsTheFirstEntryBeginningWithTheText_data();
    void TypingSelectsTheFirstEntryBeginningWithTheText();
    void ChangeFiresForTheAuthorOnly();
    void NoChangeWhenFocusLeavesOrThePopupClosesWithoutAPick();
    void ProgramChangesKeepSelectionAndText_data();
    void ProgramChangesKeepSelectionAndText();
};

void ListsTest::SearchesAgreeWithWalkingTheEntries_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<QString>("text");

    // Some texts would parse as a number though no entry is written that way: "007" and "+3" are 7
    // and 3 to a parser, yet the entries read "7" and "3". The last one is too large for qint64.
    const QStringList texts{QString(), "0", "1", "7", "10", "12", "13", "120", "007", "01", "+3", "-1",
                            " 3", "3 ", "x", "1e1", "99999999999999999999"};
    // A last number one below the first, as in 1..0, is the empty list; 0..0 has one entry.
    for (const auto& [first, last] : {std::pair<qint64, qint64>{0, 12}, {1, 12}, {1, 0}, {0, 0}})
        for (const QString& text : texts)
            QTest::addRow("%lld..%lld '%s'", first, last, qPrintable(text)) << first << last << text;
}

void ListsTest::SearchesAgreeWithWalkingTheEntries()
{
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(QString, text);
    const NumberListModel entries(first, last);
    const QModelIndex start = entries.index(0);

    for (Qt::MatchFlags flags : {Qt::MatchFlags(Qt::MatchStartsWith), Qt::MatchFlags(Qt::MatchFixedString),
                                 Qt::MatchFlags(Qt::MatchExactly | Qt::MatchCaseSensitive)}) {
        const QModelIndexList quick = entries.match(start, Qt::DisplayRole, text, 1, flags);
        // The qualified name bypasses any override and runs Qt's walk over the rows. With one hit
        // asked for, both must name the first: for entries beginning with "1" in 0..12 that is row
        // 1, not rows 10 to 12.
        const QModelIndexList walked = entries.QAbstractListModel::match(start, Qt::DisplayRole, text, 1, flags);
        QCOMPARE(quick, walked);
    }
}

void ListsTest::SetLastTellsTheViewsRowByRow_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<int>>("inserted"); // first and last row, or nothing
    QTest::addColumn<QList<int>>("removed");

    QTest::newRow("exit list grows") << qint64{0} << qint64{3} << QStringList{"0", "1", "2", "3"}
                                     << QList<int>{2, 3} << QList<int>{};
    QTest::newRow("exit list back to 0") << qint64{0} << qint64{0} << QStringList{"0"} << QList<int>{}
                                         << QList<int>{1, 1};
    // Rows are positions, not numbers: the model starts with 1 and 2 in rows 0 and 1, so the new
    // entries 3 to 5 stand in rows 2 to 4.
    QTest::newRow("room list grows") << qint64{1} << qint64{5} << QStringList{"1", "2", "3", "4", "5"}
                                     << QList<int>{2, 4} << QList<int>{};
    QTest::newRow("room list emptied") << qint64{1} << qint64{0} << QStringList{} << QList<int>{}
                                       << QList<int>{0, 1};
    QTest::newRow("unchanged") << qint64{1} << qint64{2} << QStringList{"1", "2"} << QList<int>{}
                               << QList<int>{};
}

void ListsTest::SetLastTellsTheViewsRowByRow()
{
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, inserted);
    QFETCH(QList<int>, removed);

    NumberListModel model(first, first + 1); // two entries to begin with
    QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.SetLast(last);

    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.data(model.index(row)).toString();
    QCOMPARE(shown, entries);
    QCOMPARE(model.Last(), last);
    // Arguments 1 and 2 of rowsInserted and rowsRemoved are the first and last row; argument 0 is
    // the parent. The lambda reads just the first signal, so the counts below make sure there is
    // no second.
    const auto rows = [](const QSignalSpy& spy) {
        return spy.isEmpty() ? QList<int>{} : QList<int>{spy.front().at(1).toInt(), spy.front().at(2).toInt()};
    };
    QCOMPARE(insertions.count(), inserted.isEmpty() ? 0 : 1);
    QCOMPARE(rows(insertions), inserted);
    QCOMPARE(removals.count(), removed.isEmpty() ? 0 : 1);
    QCOMPARE(rows(removals), removed);
    // A reset would make attached views drop their current entry, which the list must keep while
    // the program changes the numbers.
    QCOMPARE(resets.count(), 0);
}

void ListsTest::TypingSelectsTheFirstEntryBeginningWithTheText_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("shown");

    const QStringList words{"10", "200", "201", "Abc"};
    QTest::newRow("completed") << words << "2" << 1 << "200";
    QTest::newRow("whole entry") << words << "201" << 2 << "201";
    // The typed letter keeps its case and just the rest comes from the entry: a plus bc.
    QTest::newRow("case ignored") << words << "a" << 3 << "abc";
    QTest::newRow("no entry begins so") << words << "3" << -1 << "3";
    QTest::newRow("longer than every entry") << words << "2011" << -1 << "2011";
    QTest::newRow("cleared") << words << "" << -1 << "";
    // '\b' is the Backspace key: erasing what completion added does not complete again.
    QTest::newRow("completion erased") << words << "2\b" << 1 << "2";
    // After 2 the box holds 200 with 00 selected; the 0 replaces that part, giving 20, which
    // completes to 200 again.
    QTest::newRow("typed over the completion") << words << "20" << 1 << "200";
    // The first Backspace removes the selected 00, the second the 2 itself, and with no text
    // nothing is selected.
    QTest::newRow("erased to nothing") << words << "2\b\b" << -1 << "";
    QTest::newRow("numbers complete to themselves") << QStringList{"0", "1", "2", "10", "11"} << "1" << 1 << "1";
}

void ListsTest::TypingSelectsTheFirstEntryBeginningWithTheText()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, typed);
    QFETCH(int, selected);
    QFETCH(QString, shown);

    QStringListModel model(entries);
    EditableList list;
    list.SetEntries(model);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QLineEdit* box = list.lineEdit();
    box->setFocus();
    box->selectAll();
    // keyClicks with an empty string sends nothing, so the cleared case needs a Backspace of its
    // own.
    if (typed.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, typed);

    QCOMPARE(list.currentIndex(), selected);
    QCOMPARE(box->text(), shown);
    // What completion added is selected, so that typing on replaces it.
    QCOMPARE(box->selectedText(), typed.contains(QLatin1Char('\b')) ? QString() : shown.mid(typed.size()));
}

void ListsTest::ChangeFiresForTheAuthorOnly()
{
    NumberListModel model(0, 5);
    EditableList list;
    list.SetEntries(model);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy changes(&list, &EditableList::Change);

    model.SetLast(9);
    model.SetLast(3);
    list.setCurrentIndex(2);
    QCOMPARE(changes.count(), 0);

    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(list.currentIndex(), 3);

    list.lineEdit()->selectAll();
    QTest::keyClick(list.lineEdit(), Qt::Key_1);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(list.currentIndex(), 1);
    // 13 matches no entry of 0..3, so the selection is dropped, and that counts as a change too.
    QTest::keyClick(list.lineEdit(), Qt::Key_3);
    QCOMPARE(changes.count(), 3);
    QCOMPARE(list.currentIndex(), -1);
    QCOMPARE(list.lineEdit()->text(), QStringLiteral("13"));

    list.showPopup();
    // Setting the view's current row just highlights it; Return makes it a pick.
    list.view()->setCurrentIndex(model.index(2));
    QTest::keyClick(list.view(), Qt::Key_Return);
    QCOMPARE(changes.count(), 4);
    QCOMPARE(list.currentIndex(), 2);
}

void ListsTest::NoChangeWhenFocusLeavesOrThePopupClosesWithoutAPick()
{
    NumberListModel model(0, 2);
    QWidget window;
    auto* list = new EditableList(&window);
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    layout->addWidget(other);
    list->SetEntries(model);
    window.show();
    // Moving the focus between widgets needs an active window; being exposed is not enough.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Typed while no entry had the text, which the program then adds: the text
    // names an entry that is not selected.
    list->setFocus();
    list->lineEdit()->selectAll();
    QTest::keyClick(list->lineEdit(), Qt::Key_4);
    // The list now runs to 5, so 4 exists in row 4, but the selection must stay at -1. A stock
    // QComboBox can select the matching entry when editing ends, which is why the steps below end
    // it by click, Return and Tab.
    model.SetLast(5);
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->currentText(), QStringLiteral("4"));
    // Connected after the typing, which fires Change itself.
    QSignalSpy changes(list, &EditableList::Change);

    QTest::mouseClick(other, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), other);
    QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), list);
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    QTest::keyClick(list->lineEdit(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), other);
    QTest::keyClick(other, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), list);

    editor::fixtures::ClickArrow(*list);
    QTRY_VERIFY(list->view()->isVisible());
    // Down moves the highlight in the popup, and Escape closes it without choosing the row.
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Escape);
    QTRY_VERIFY(!list->view()->isVisible());
    QTest::mouseClick(other, Qt::LeftButton);

    QCOMPARE(changes.count(), 0);
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->currentText(), QStringLiteral("4"));
}

void ListsTest::ProgramChangesKeepSelectionAndText_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("shown");

    QTest::newRow("entry kept as the list grows") << qint64{0} << "2" << qint64{9} << 2 << "2";
    QTest::newRow("entry kept as the list shrinks") << qint64{0} << "2" << qint64{2} << 2 << "2";
    // The index goes with the entry but the text stays, unlike the last row, where emptying the
    // list clears the box too.
    QTest::newRow("entry removed") << qint64{0} << "3" << qint64{2} << -1 << "3";
    QTest::newRow("typed text kept") << qint64{0} << "x" << qint64{9} << -1 << "x";
    QTest::newRow("empty list filled, nothing selected") << qint64{1} << "" << qint64{4} << -1 << "";
    QTest::newRow("emptied list shows no text") << qint64{1} << "3" << qint64{0} << -1 << "";
}

void ListsTest::ProgramChangesKeepSelectionAndText()
{
    QFETCH(qint64, first);
    QFETCH(QString, typed);
    QFETCH(qint64, last);
    QFETCH(int, selected);
    QFETCH(QString, shown);

    // A list from 1 starts empty as 1..0; one from 0 starts as 0..3.
    NumberListModel model(first, first == 1 ? 0 : 3);
    EditableList list;
    list.SetEntries(model);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Filled after the list is attached, since a stock QComboBox selects its first entry when an
    // empty one gets rows; the case with nothing typed expects -1.
    if (first == 1)
        model.SetLast(3);
    list.lineEdit()->setFocus();
    list.lineEdit()->selectAll();
    if (!typed.isEmpty())
        QTest::keyClicks(list.lineEdit(), typed);

    model.SetLast(last);
    QCOMPARE(list.currentIndex(), selected);
    QCOMPARE(list.lineEdit()->text(), shown);
}

QTEST_MAIN(ListsTest)
#include "lists_test.moc"
