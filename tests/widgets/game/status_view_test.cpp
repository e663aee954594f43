// The window's status box shows the status log as its text says, whatever bytes
// come and however they are split over the changes; a line of any length is
// shown on rows of the view, a piece at a time; and what is copied, or read by a
// screen reader, is every byte.

#include "game/core/status_log.h"
#include "game/window/status_view.h"
#include "tests/widgets/game/shown_log.h"
#include "widgets/display_pieces.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <string_view>

using game::window::StatusView;
using game::window::fixtures::ExpectedLines;
using game::window::fixtures::ShownLines;

namespace {

// One change of the log: 'L' AddLogLine, 'S' SetLastLogLine, 'A' AppendLogText,
// 'C' ClearLog; the bytes after the letter are its argument.
void Apply(game::StatusLog& log, std::string_view op)
{
    const std::string_view bytes = op.substr(1);
    switch (op.front()) {
    case 'L': log.AddLogLine(bytes); break;
    case 'S': log.SetLastLogLine(bytes); break;
    case 'A': log.AppendLogText(bytes); break;
    case 'C': log.ClearLog(); break;
    default: QFAIL("unknown operation");
    }
}

// The view's size in the window.
const QSize Designed(529, 337);

// Whether the band of rows around y holds ink right of x.
bool InkRightOf(const QImage& image, int x, int y)
{
    const QRgb background = image.pixel(image.width() / 2, image.height() - 2);
    for (int row = std::max(0, y - 3); row < std::min(image.height(), y + 4); ++row)
        for (int column = x; column < image.width() - 4; ++column)
            if (image.pixel(column, row) != background)
                return true;
    return false;
}

} // namespace

class StatusViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void FollowsEveryChange_data();
    void FollowsEveryChange();
    void StaysInStepOverRandomChanges();
    void PiecesAreCutBetweenWordsWhereTheyCan_data();
    void PiecesAreCutBetweenWordsWhereTheyCan();
    void AHugeWordIsShownOnRowsOfTheView();
    void TheKeysSelectAndCopyEveryByte();
    void AReaderReadsRowsAndWordsWithinAPiece();

private:
    // A view of the log as the window has it, shown and scrolled as the changes left it.
    std::unique_ptr<StatusView> Shown()
    {
        auto view = std::make_unique<StatusView>();
        view->resize(Designed);
        view->Follow(&log_);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            qFatal("the status box is not shown");
        QCoreApplication::processEvents();
        return view;
    }

    game::StatusLog log_;
    std::unique_ptr<StatusView> view_;
};

void StatusViewTest::init()
{
    log_.ClearLog();
    view_ = Shown();
}

void StatusViewTest::cleanup()
{
    view_->Follow(nullptr);
    view_.reset();
}

void StatusViewTest::FollowsEveryChange_data()
{
    QTest::addColumn<QByteArrayList>("ops");
    QTest::newRow("opening of a game") << QByteArrayList{
        "LQuorrin V1.0", "L", "AA dusty hall.", "L", "LAvailable exits: NORTH", "L", "LWaiting for command: "};
    QTest::newRow("echo on the prompt") << QByteArrayList{"LA", "LP", "SPlook", "L"};
    QTest::newRow("replace an open last line") << QByteArrayList{"AA\r\nP", "SS"};
    QTest::newRow("replace on an empty log") << QByteArrayList{"SS", "LT"};
    QTest::newRow("emptying an open line terminates the log") << QByteArrayList{"AA\r\nP", "S", "SZ", "LY"};
    QTest::newRow("a line that brings its own CR LF") << QByteArrayList{"LA", "Sx\r\ny", "Sz", "LB"};
    QTest::newRow("lone LF inside a description") << QByteArrayList{"Aone\ntwo", "L", "Lexits"};
    QTest::newRow("lone CR at the end, then a line") << QByteArrayList{"ARoom\r", "Lx"};
    QTest::newRow("CR LF split over two appends") << QByteArrayList{"ARoom\r", "A\nNext", "L"};
    QTest::newRow("LF after a split CR LF is lone") << QByteArrayList{"Aa\r", "A\n\nb"};
    QTest::newRow("CR CR LF") << QByteArrayList{"Aa\r\r\nb"};
    QTest::newRow("clear forgets a pending CR") << QByteArrayList{"Aa\r", "C", "A\nb"};
    QTest::newRow("replace forgets a pending CR") << QByteArrayList{"AA\r\nP\r", "SQ", "A\n"};
    QTest::newRow("replaced line ends with CR, LF follows") << QByteArrayList{"AA\r\nP", "SX\r", "A\nY"};
    QTest::newRow("replaced line ends with CR before a break") << QByteArrayList{"LA", "SX\r", "A\nY"};
    QTest::newRow("code page letters and control bytes")
        << QByteArrayList{"A\xe8\x9a\xbe\t\x01", "L\x8a\xe6", "S\xff"};
    QTest::newRow("empty append") << QByteArrayList{"LA", "A", "A\r\n"};
    QTest::newRow("clear and start again") << QByteArrayList{"LA", "LB", "C", "LC", "L"};
}

void StatusViewTest::FollowsEveryChange()
{
    QFETCH(QByteArrayList, ops);
    // What the view shows and what the text says, after each change.
    QStringList shown;
    QStringList expected;
    for (const QByteArray& op : ops) {
        Apply(log_, std::string_view(op.constData(), static_cast<std::size_t>(op.size())));
        shown << ShownLines(*view_).join(u" | ");
        expected << ExpectedLines(log_.GetLogText()).join(u" | ");
    }
    QCOMPARE(shown, expected);
}

// Now and then a long word, so that lines of several pieces change too; what is
// drawn after the changes is what a view made afresh on the same log draws.
void StatusViewTest::StaysInStepOverRandomChanges()
{
    std::mt19937 random(20240611);
    const std::string alphabet = "ab \r\n\r\n\xe8";
    std::uniform_int_distribution<int> kind(0, 19);
    std::uniform_int_distribution<std::size_t> length(0, 6);
    std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> longWord(0, 60);
    for (int step = 0; step < 3000; ++step) {
        const int k = kind(random);
        std::string op(1, k == 0 ? 'C' : k < 8 ? 'A' : k < 14 ? 'L' : 'S');
        for (std::size_t n = length(random); n > 0; --n)
            op += alphabet[letter(random)];
        if (op[0] == 'A' && longWord(random) == 0)
            op += std::string(widgets::PieceLength + 700, 'w') + " word";
        Apply(log_, op);
        if (ShownLines(*view_) != ExpectedLines(log_.GetLogText()))
            QFAIL(qPrintable(QStringLiteral("out of step after change %1").arg(step)));
        if (step % 250 != 249)
            continue;
        QCoreApplication::processEvents();
        const std::unique_ptr<StatusView> fresh = Shown();
        // The caret is drawn only with the focus, which the view made last takes.
        fresh->clearFocus();
        view_->clearFocus();
        QCoreApplication::processEvents();
        const QImage drawn = fresh->grab().toImage();

        if (view_->grab().toImage() != drawn) {
            fresh->Follow(nullptr);
            QFAIL(qPrintable(QStringLiteral("drawn otherwise than afresh after change %1").arg(step)));
        }
        fresh->Follow(nullptr);
    }
}

void StatusViewTest::PiecesAreCutBetweenWordsWhereTheyCan_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<qsizetype>>("starts"); // of each piece, then the line's end
    const qsizetype length = widgets::PieceLength;
    const qsizetype near = length - widgets::PieceSlack;
    QTest::newRow("empty") << QByteArray() << QList<qsizetype>{0, 0};
    QTest::newRow("short") << QByteArray("a dusty hall") << QList<qsizetype>{0, 12};
    QTest::newRow("one piece exactly") << QByteArray(length, 'x') << QList<qsizetype>{0, length};
    QTest::newRow("one word") << QByteArray(2 * length + 9, 'x') << QList<qsizetype>{0, length, 2 * length, 2 * length + 9};
    QTest::newRow("a blank before the cut") << QByteArray(length - 10, 'a') + ' ' + QByteArray(length, 'b')
                                            << QList<qsizetype>{0, length - 9, 2 * length - 9};
    QTest::newRow("a blank just near enough") << QByteArray(near, 'a') + ' ' + QByteArray(length, 'b')
                                              << QList<qsizetype>{0, near + 1, near + 1 + length};
    QTest::newRow("a blank too far before the cut") << QByteArray(near - 1, 'a') + ' ' + QByteArray(length, 'b')
                                                    << QList<qsizetype>{0, length, near + length};
    QTest::newRow("a blank at the cut") << QByteArray(length, 'a') + ' ' + QByteArray(10, 'b')
                                        << QList<qsizetype>{0, length, length + 11};
}

void StatusViewTest::PiecesAreCutBetweenWordsWhereTheyCan()
{
    QFETCH(QByteArray, line);
    QFETCH(QList<qsizetype>, starts);
    const std::string_view text(line.constData(), static_cast<std::size_t>(line.size()));
    QCOMPARE(static_cast<qsizetype>(widgets::PieceCount(text.size())), starts.size() - 1);
    for (qsizetype k = 0; k < starts.size(); ++k)
        QCOMPARE(static_cast<qsizetype>(widgets::PieceStart(text, static_cast<std::size_t>(k))), starts[k]);
    // Every offset belongs to the piece it lies in, the end to the last.
    for (std::size_t offset = 0; offset <= text.size(); ++offset) {
        const std::size_t k = widgets::PieceHolding(text, offset);
        QVERIFY(widgets::PieceStart(text, k) <= offset);
        QVERIFY(offset < widgets::PieceStart(text, k + 1) || (offset == text.size() && k + 1 == widgets::PieceCount(text.size())));
    }
}

void StatusViewTest::AHugeWordIsShownOnRowsOfTheView()
{
    const std::size_t length = 3'000'000;
    log_.AddLogLine("Quorrin V1.0");
    log_.AddLogLine("");
    log_.AppendLogText(std::string(length, 'w'));
    log_.AddLogLine("");
    log_.AddLogLine("Waiting for command: ");
    QCoreApplication::processEvents();
    QVERIFY(view_->NewestLineInView());
    // Every byte is in the text, and each row holds what the view's width does.
    QCOMPARE(ShownLines(*view_)[2].size(), static_cast<qsizetype>(length));
    const std::size_t word = ShownLines(*view_)[0].size() + 2;
    for (const std::size_t within : {std::size_t{0}, length / 2, length - 1}) {
        const auto [start, end] = view_->RowOfCharacter(word + within);
        QVERIFY2(end > start && end - start < 200, qPrintable(QStringLiteral("%1 to %2").arg(start).arg(end)));
    }
    // Its rows are drawn to the right edge: the word is broken at the view's width.
    view_->ScrollToCharacter(word + length / 2);
    const QRect row = view_->CharacterRect(word + length / 2);
    QVERIFY(!row.isNull());
    QVERIFY(InkRightOf(view_->grab().toImage(), Designed.width() * 8 / 10, row.center().y()));
}

void StatusViewTest::TheKeysSelectAndCopyEveryByte()
{
    const std::string word(widgets::PieceLength * 2 + 5, 'q');
    log_.AddLogLine("ab cd");
    log_.AppendLogText("lone\rbreak\n" + word);
    log_.AddLogLine("");
    log_.AddLogLine("Waiting for command: ");
    QCoreApplication::processEvents();
    view_->setFocus();
    QTest::keyClick(view_.get(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(view_.get(), Qt::Key_Right);
    QTest::keyClick(view_.get(), Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(view_->SelectedText(), u"b cd"_qs);
    QTest::keyClick(view_.get(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(view_->SelectedText(), u"b cd\n"_qs);
    QTest::keyClick(view_.get(), Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY(view_->SelectedText().startsWith(u"b cd\nl"_qs));
    // Typing changes nothing.
    const std::string before = log_.GetLogText();
    QTest::keyClicks(view_.get(), u"x\b"_qs);
    QTest::keyClick(view_.get(), Qt::Key_Delete);
    QCOMPARE(log_.GetLogText(), before);
    QCOMPARE(ShownLines(*view_), ExpectedLines(before));

    QApplication::clipboard()->clear();
    QTest::keyClick(view_.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view_.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QString::fromStdString("ab cd\nlone\rbreak\n" + word + "\nWaiting for command: \n"));
}

void StatusViewTest::AReaderReadsRowsAndWordsWithinAPiece()
{
    const std::size_t length = widgets::PieceLength * 30;
    log_.AddLogLine("Look around you");
    log_.AppendLogText(std::string(length, 'm'));
    log_.AddLogLine("");
    QCoreApplication::processEvents();
    QAccessibleTextInterface& text = *QAccessible::queryAccessibleInterface(view_.get())->textInterface();
    QCOMPARE(text.characterCount(), static_cast<int>(view_->CharacterCount()));
    QCOMPARE(text.text(0, 15), u"Look around you"_qs);
    int start = 0;
    int end = 0;
    QCOMPARE(text.textAtOffset(6, QAccessible::WordBoundary, &start, &end), u"around"_qs);
    QCOMPARE(start, 5);
    QCOMPARE(text.textAtOffset(3, QAccessible::LineBoundary, &start, &end), u"Look around you"_qs);
    // Within the long word, a row, a paragraph and a word are each no more than a piece of it.
    const int middle = 16 + static_cast<int>(length / 2);
    const QString row = text.textAtOffset(middle, QAccessible::LineBoundary, &start, &end);
    QVERIFY(start <= middle && middle < end && row.size() < 200);
    for (const auto boundary : {QAccessible::ParagraphBoundary, QAccessible::WordBoundary}) {
        const QString unit = text.textAtOffset(middle, boundary, &start, &end);
        QVERIFY(start <= middle && middle < end);
        QVERIFY(unit.size() <= static_cast<qsizetype>(widgets::PieceLength + widgets::PieceSlack));
        QCOMPARE(unit, QString(unit.size(), u'm'));
    }
    // The caret and the selection are the reader's too.
    text.setCursorPosition(3);
    QCOMPARE(text.cursorPosition(), 3);
    text.setSelection(0, 0, 4);
    QCOMPARE(view_->SelectedText(), u"Look"_qs);
    QCOMPARE(text.selectionCount(), 1);
}

QTEST_MAIN(StatusViewTest)
#include "status_view_test.moc"
