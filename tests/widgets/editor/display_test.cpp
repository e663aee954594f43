// The editor's display of one room and its choosers: the start state, the room
// chooser (picked, typed, completed), the exit choosers, and the memo's lines.

#include "tests/support/five_rooms.h"
#include "tests/widgets/editor/editor_fixture.h"
#include "tests/widgets/editor/window_views.h"
#include "widgets/display_pieces.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using editor::fixtures::ClickArrow;
using editor::fixtures::Compass;
using editor::fixtures::EditorFixture;
using test_support::FiveRooms;
using editor::fixtures::RoomSpec;

// Drives the real editor window by mouse and keyboard and compares its labels, memo and choosers
// with the room list behind them. Each test builds its own EditorFixture, so no state passes
// between tests and their order does not matter. Row r of chooser 1 is room r + 1, while row n of
// choosers 2 to 5 is exit n, because "0" comes first there. Compass reads labels 3, 4, 6, 5 and 7:
// room, north, west, south, east. What is picked or typed stays in the window until Button3 stores
// it in the current room.
class DisplayTest : public QObject {
    Q_OBJECT

private slots:
    void StartsEmpty();
    void PickingARoomShowsItAndMakesItCurrent();
    // Qt Test pairs a _data slot with its test by name and runs the test once for each row, so the
    // two names must stay in step.
    void TypingIntoTheRoomChooser_data();
    void TypingIntoTheRoomChooser();
    void TypingIntoAnEmptyRoomChooserDoesNothing();
    void ExitChoosersWriteTheirIndexIntoTheirLabel_data();
    void ExitChoosersWriteTheirIndexIntoTheirLabel();
    void ShowingAnotherRoomLeavesTheExitChoosers();
    void ExitsBeyond32BitsShownInFull();
    void DescriptionLineBreaks_data();
    void DescriptionLineBreaks();
    void MemoHoldingTheTextIsLeftUntouched();
    void AHugeDescriptionShowsInPiecesAndIsStoredWhole();
    void FocusPassingThroughAStaleExitChooserChangesNoLabel();
    void RoomListClosedWithEscapeKeepsTheTypedDescription();
};

void DisplayTest::StartsEmpty()
{
    EditorFixture editor;
    QCOMPARE(Compass(editor), QStringList(5, QString()));
    QVERIFY(editor.Memo().toPlainText().isEmpty());
    QCOMPARE(editor.Entries(1), QStringList{});
    // The exit choosers offer "0" even with no room, so an exit can be set to lead nowhere. The
    // room chooser has no such entry.
    for (int list = 2; list <= 5; ++list)
        QCOMPARE(editor.Entries(list), QStringList{"0"});
    QCOMPARE(editor.Rooms().RoomCount, 0);
    QVERIFY(!editor.Rooms().FirstRoom);
    QVERIFY(!editor.Rooms().LastRoom);
    QVERIFY(!editor.Rooms().CurrentRoom);
}

void DisplayTest::PickingARoomShowsItAndMakesItCurrent()
{
    EditorFixture editor;
    editor.LoadMap(FiveRooms);
    // Row 2 is room 3. Loading leaves the last room, 5, on display, so every value checked below
    // has to come from this pick.
    editor.Pick(1, 2);
    QCOMPARE(Compass(editor), (QStringList{"3", "1", "2", "5", "4"}));
    QCOMPARE(editor.Memo().toPlainText(), QStringLiteral("Soba 3"));
    QCOMPARE(editor.Rooms().CurrentRoom->Id, 3);
}

// Text is matched against the entries as text, not as a number: "5" finds row 4, but "05" finds
// nothing. Text without a match gives index -1 and shows room 1, whichever room was shown before.
// "12" is typed key by key, so it passes through "1" before it settles on row 11.
void DisplayTest::TypingIntoTheRoomChooser_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("selected");
    QTest::addColumn<qint64>("shown");

    QTest::newRow("a room's number") << "5" << 4 << qint64{5};
    QTest::newRow("two digits") << "12" << 11 << qint64{12};
    QTest::newRow("beyond the last room") << "13" << -1 << qint64{1};
    QTest::newRow("leading zero") << "05" << -1 << qint64{1};
    QTest::newRow("not a number") << "x" << -1 << qint64{1};
    QTest::newRow("cleared") << "" << -1 << qint64{1};
}

void DisplayTest::TypingIntoTheRoomChooser()
{
    QFETCH(QString, typed);
    QFETCH(int, selected);
    QFETCH(qint64, shown);
    EditorFixture editor;
    std::vector<RoomSpec> twelve;
    // Each room's east exit is its own number, so labels 3 and 7 and the memo can all be checked
    // against the one value in shown.
    for (int room = 1; room <= 12; ++room)
        twelve.push_back({"Soba " + std::to_string(room), 0, 0, 0, room});
    editor.LoadMap(twelve);
    // Row 6 is room 7, which no data row expects. Loading alone would leave room 12 on display,
    // and the "12" row would then pass without the chooser doing anything.
    editor.Pick(1, 6); // something to change from

    editor.Type(1, typed);
    QCOMPARE(editor.List(1).currentIndex(), selected);
    // The typed text stays in the box.
    QCOMPARE(editor.List(1).currentText(), typed);
    QCOMPARE(editor.Rooms().CurrentRoom->Id, shown);
    QCOMPARE(editor.LabelText(3), QString::number(shown));
    QCOMPARE(editor.LabelText(7), QString::number(shown));
    QCOMPARE(editor.Memo().toPlainText(), QStringLiteral("Soba %1").arg(shown));
}

// With no rooms, "1" matches no entry and there is no first room to fall back on as in the test
// above. The labels must stay blank, no error may appear, and the typed text is kept.
void DisplayTest::TypingIntoAnEmptyRoomChooserDoesNothing()
{
    EditorFixture editor;
    editor.Type(1, QStringLiteral("1"));
    QVERIFY(!editor.Rooms().CurrentRoom);
    QCOMPARE(Compass(editor), QStringList(5, QString()));
    QVERIFY(editor.Dialogs().Errors.isEmpty());
    QCOMPARE(editor.List(1).currentText(), QStringLiteral("1"));
}

// Choosers and labels are not numbered in the same order: 2 writes label 4, 3 writes 6, 4 writes 5
// and 5 writes 7. The label gets the chooser's index, which equals the room number for a known
// entry. An unknown text such as "9" with five rooms has index -1, and the label shows that.
void DisplayTest::ExitChoosersWriteTheirIndexIntoTheirLabel_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("picked"); // -1: typed instead
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("label");
    QTest::addColumn<QString>("shown");

    QTest::newRow("north picked 3") << 2 << 3 << "" << 4 << "3";
    QTest::newRow("east picked 0") << 5 << 0 << "" << 7 << "0";
    QTest::newRow("west picked 4") << 3 << 4 << "" << 6 << "4";
    QTest::newRow("south picked 5") << 4 << 5 << "" << 5 << "5";
    QTest::newRow("west typed 2") << 3 << -1 << "2" << 6 << "2";
    QTest::newRow("south typed nothing known") << 4 << -1 << "9" << 5 << "-1";
    QTest::newRow("north cleared") << 2 << -1 << "" << 4 << "-1";
}

void DisplayTest::ExitChoosersWriteTheirIndexIntoTheirLabel()
{
    QFETCH(int, list);
    QFETCH(int, picked);
    QFETCH(QString, typed);
    QFETCH(int, label);
    QFETCH(QString, shown);
    EditorFixture editor;
    editor.LoadMap(FiveRooms);
    // Room 5 is on display after loading, so this holds 5, 4, 3, 1, 0. The loop below turns a
    // label number into its place in this list: label 6 is at index 2, the west exit.
    const QStringList before = Compass(editor);

    if (picked >= 0)
        editor.Pick(list, picked);
    else
        editor.Type(list, typed);
    QCOMPARE(editor.LabelText(label), shown);
    // Only its own label; the room is not changed until Potvrdi.
    for (int other : {3, 4, 5, 6, 7})
        if (other != label)
            QCOMPARE(editor.LabelText(other), before[(QList<int>{3, 4, 6, 5, 7}.indexOf(other))]);
    // These are room 5's exits as loaded. They must hold for every row, since nothing here clicks
    // Button3.
    QCOMPARE(editor.Rooms().LastRoom->Room.North, 4);
    QCOMPARE(editor.Rooms().LastRoom->Room.West, 3);
    QCOMPARE(editor.Rooms().LastRoom->Room.South, 1);
    QCOMPARE(editor.Rooms().LastRoom->Room.East, 0);
}

// Labels follow the room shown, but the exit choosers keep what the author last put there. After
// the switch to room 2 the north chooser still reads "3" while the north label shows the stored 0.
// A selected entry and a text with no match must both survive.
void DisplayTest::ShowingAnotherRoomLeavesTheExitChoosers()
{
    EditorFixture editor;
    editor.LoadMap(FiveRooms);
    editor.Pick(2, 3);
    editor.Type(3, QStringLiteral("x"));
    editor.Pick(1, 1);
    QCOMPARE(editor.List(2).currentIndex(), 3);
    QCOMPARE(editor.List(2).currentText(), QStringLiteral("3"));
    QCOMPARE(editor.List(3).currentIndex(), -1);
    QCOMPARE(editor.List(3).currentText(), QStringLiteral("x"));
    QCOMPARE(Compass(editor), (QStringList{"2", "0", "1", "4", "3"}));
}

void DisplayTest::ExitsBeyond32BitsShownInFull()
{
    EditorFixture editor;
    // The first exit is 2 to the power 33, whose low 32 bits are all zero, so a cut to 32 bits
    // would show 0. The lowest 64-bit value is written as a subtraction because
    // 9223372036854775808 does not fit a signed 64-bit literal.
    editor.LoadMap({{"", 8589934592, -9223372036854775807 - 1, 9223372036854775807, -1}});
    QCOMPARE(Compass(editor),
             (QStringList{"1", "8589934592", "-9223372036854775808", "9223372036854775807", "-1"}));
}

// CR LF, a lone LF and a lone CR each count as one break, so LF followed by CR makes two with an
// empty line between. Storing writes every break as CR LF, even when the memo was not edited:
// "one\ntwo\nthree" grows by two bytes. The last row checks that single-byte letters and the
// no-break space come back as the same bytes.
void DisplayTest::DescriptionLineBreaks_data()
{
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("stored"); // by Potvrdi, unchanged memo

    QTest::newRow("CR LF") << QByteArray("one\r\ntwo") << QStringList{"one", "two"} << QByteArray("one\r\ntwo");
    QTest::newRow("lone LF") << QByteArray("one\ntwo\nthree") << QStringList{"one", "two", "three"}
                             << QByteArray("one\r\ntwo\r\nthree");
    QTest::newRow("lone CR") << QByteArray("one\rtwo") << QStringList{"one", "two"} << QByteArray("one\r\ntwo");
    QTest::newRow("LF CR is two breaks") << QByteArray("one\n\rtwo") << QStringList{"one", "", "two"}
                                         << QByteArray("one\r\n\r\ntwo");
    QTest::newRow("break at the end") << QByteArray("one\r\n") << QStringList{"one", ""}
                                      << QByteArray("one\r\n");
    QTest::newRow("code page bytes and a no-break space")
        << QByteArray("\x8a\xe8\xa0\x9e") << QStringList{QString::fromUtf8("Šč\u00a0ž")} << QByteArray("\x8a\xe8\xa0\x9e");
}

void DisplayTest::DescriptionLineBreaks()
{
    QFETCH(QByteArray, description);
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, stored);
    EditorFixture editor;
    editor.LoadMap({{description.toStdString()}});

    QPlainTextEdit& memo = editor.Memo();
    QCOMPARE(memo.blockCount(), lines.size());
    // Lines are read from the document's blocks because toPlainText() turns a no-break space into
    // an ordinary one, which would hide the difference the last row tests.
    for (int line = 0; line < lines.size(); ++line)
        QCOMPARE(memo.document()->findBlockByNumber(line).text(), lines[line]);
    editor.Click("Button3");
    QCOMPARE(QByteArray::fromStdString(editor.Rooms().FirstRoom->Room.Description), stored);
}

void DisplayTest::MemoHoldingTheTextIsLeftUntouched()
{
    EditorFixture editor;
    // The first two rooms differ only in their stored line breaks, so they read the same in the
    // memo.
    editor.LoadMap({{"same\r\ntext"}, {"same\ntext"}, {"other"}});
    editor.Pick(1, 0);
    QPlainTextEdit& memo = editor.Memo();
    memo.setFocus();
    memo.moveCursor(QTextCursor::End);
    // The shown text has 9 characters, so the cursor goes from 9 back to 8. Setting the text anew
    // would move it to the start, and position 8 would be lost.
    QTest::keyClick(&memo, Qt::Key_Left);
    const int cursor = memo.textCursor().position();
    editor.Pick(1, 1);
    QCOMPARE(memo.textCursor().position(), cursor);
    editor.Pick(1, 2);
    QCOMPARE(memo.toPlainText(), QStringLiteral("other"));
}


void DisplayTest::AHugeDescriptionShowsInPiecesAndIsStoredWhole()
{
    // One line has no space at which to break, the other has many. Both must be split, and neither
    // split may reach the stored text.
    const std::string word(3'000'000, 'w');
    std::string paragraph;
    while (paragraph.size() < 3 * widgets::PieceLength)
        paragraph += "a word ";
    EditorFixture editor;
    editor.LoadMap({{word}, {paragraph + "\r\nend"}, {"short"}});
    QPlainTextEdit& memo = editor.Memo();
    for (const auto& [room, description] : {std::pair{0, word}, std::pair{1, paragraph + "\r\nend"}}) {
        editor.Pick(1, room);
        // Laid out a piece at a time, each a block of the memo.
        const QStringList lines = QString::fromStdString(description).split(u"\r\n"_qs);
        // Only the first line is long enough to be split. The word gives just its pieces; the
        // paragraph gives its pieces plus one block for "end", hence the size of lines less one.
        QCOMPARE(memo.blockCount(), static_cast<int>(widgets::PieceCount(lines[0].size()) + lines.size() - 1));
        for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next())
            QVERIFY(block.length() <= static_cast<int>(widgets::PieceLength + widgets::PieceSlack));
        // Potvrdi keeps every byte, the pieces of a line joined again.
        editor.Click("Button3");
        QCOMPARE(editor.Descriptions()[static_cast<std::size_t>(room)], description);
    }
    // A piece of a word is broken at the memo's width, and what is typed into it is stored.
    editor.Pick(1, 0);
    memo.setFocus();
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, u"!"_qs);
    // Layout can follow the typing late, so the check is retried. A block of one unbroken word has
    // several lines only if the memo may wrap inside a word.
    QTRY_VERIFY(memo.document()->lastBlock().layout()->lineCount() > 1);
    QVERIFY(memo.document()->lastBlock().layout()->lineAt(0).naturalTextWidth() <= memo.viewport()->width());
    editor.Click("Button3");
    QCOMPARE(editor.Descriptions()[0], word + "!");
}

// A text left in a chooser without a selection must not count as a choice when focus comes and
// goes. "2" does match an entry of the reloaded list, so taking it up on leaving would change the
// east label from 0 to 2.
void DisplayTest::FocusPassingThroughAStaleExitChooserChangesNoLabel()
{
    EditorFixture editor;
    // Focus and the Tab key work only in the active window, so the focus checks below need this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&editor.Window()));
    editor.LoadMap(FiveRooms);
    editor.Pick(5, 2);
    // Loaded again, the list keeps the text "2" with no entry selected, and the
    // east label shows the loaded room's own exit.
    editor.LoadMap(FiveRooms);
    QCOMPARE(editor.List(5).currentText(), QStringLiteral("2"));
    QCOMPARE(editor.List(5).currentIndex(), -1);
    QCOMPARE(editor.LabelText(7), QStringLiteral("0"));

    QTest::mouseClick(editor.List(5).lineEdit(), Qt::LeftButton);
    // The line edit of an editable combo box hands its focus to the box, so the box is the focus
    // widget even though the line edit was clicked.
    QCOMPARE(QApplication::focusWidget(), &editor.List(5));
    QTest::mouseClick(editor.Memo().viewport(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), &editor.Memo());
    QCOMPARE(editor.LabelText(7), QStringLiteral("0"));

    // Through the keyboard order: ComboBox4, ComboBox5, Button3.
    editor.List(4).setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &editor.List(5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button3"));
    QCOMPARE(editor.LabelText(7), QStringLiteral("0"));
    QCOMPARE(editor.List(5).currentIndex(), -1);

    // Confirming must store the 0 on the label, neither the stale "2" nor the chooser's index of
    // -1.
    editor.Click("Button3");
    QCOMPARE(editor.Rooms().CurrentRoom->Room.East, 0);
}

// Deleting room 5 and adding a room gives the new one the same number, so the chooser's leftover
// "5" matches it by chance. If closing the list or leaving the chooser selected that entry, the
// room would be shown again and its stored description would replace the unconfirmed typing.
void DisplayTest::RoomListClosedWithEscapeKeepsTheTypedDescription()
{
    EditorFixture editor;
    QVERIFY(QTest::qWaitForWindowActive(&editor.Window()));
    editor.LoadMap(FiveRooms);
    editor.Pick(1, 4);
    editor.Click("Button2");
    editor.Click("Button1");
    // The chooser still reads "5", now the new room's entry, with none selected.
    QCOMPARE(editor.List(1).currentText(), QStringLiteral("5"));
    QCOMPARE(editor.List(1).currentIndex(), -1);
    editor.TypeDescription(QStringLiteral("Nova soba"));

    // The second round opens the list from the state the first Escape left behind.
    for (int time = 0; time < 2; ++time) {
        ClickArrow(editor.List(1));
        QTRY_VERIFY(editor.List(1).view()->isVisible());
        QTest::keyClick(editor.List(1).view(), Qt::Key_Escape);
        QTRY_VERIFY(!editor.List(1).view()->isVisible());
    }
    QTest::mouseClick(editor.Memo().viewport(), Qt::LeftButton);
    QCOMPARE(editor.Memo().toPlainText(), QStringLiteral("Nova soba"));
    QCOMPARE(Compass(editor), (QStringList{"5", "0", "0", "0", "0"}));
    QCOMPARE(editor.List(1).currentIndex(), -1);

    editor.Click("Button3");
    QCOMPARE(editor.Rooms().LastRoom->Room.Description, "Nova soba");
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(DisplayTest)
#include "display_test.moc"
