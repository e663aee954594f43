// The window's copy of the status log stays in step with the log's text,
// whatever bytes come and however they are split over the changes.

#include "game/core/status_log.h"
#include "game/window/status_box_viewer.h"
#include "tests/widgets/game/shown_log.h"

#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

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

} // namespace

class StatusBoxViewerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void FollowsEveryChange_data();
    void FollowsEveryChange();
    void StaysInStepOverRandomChanges();

private:
    game::StatusLog log_;
    std::unique_ptr<QPlainTextEdit> view_;
    std::unique_ptr<game::window::StatusBoxViewer> viewer_;
};

void StatusBoxViewerTest::init()
{
    log_.RemoveViewer(viewer_.get());
    viewer_.reset();
    view_ = std::make_unique<QPlainTextEdit>();
    viewer_ = std::make_unique<game::window::StatusBoxViewer>(*view_);
    log_.AddViewer(viewer_.get());
    log_.ClearLog();
}

void StatusBoxViewerTest::FollowsEveryChange_data()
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

void StatusBoxViewerTest::FollowsEveryChange()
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

void StatusBoxViewerTest::StaysInStepOverRandomChanges()
{
    std::mt19937 random(20240611);
    const std::string alphabet = "ab \r\n\r\n\xe8";
    std::uniform_int_distribution<int> kind(0, 19);
    std::uniform_int_distribution<std::size_t> length(0, 6);
    std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
    for (int step = 0; step < 3000; ++step) {
        const int k = kind(random);
        std::string op(1, k == 0 ? 'C' : k < 8 ? 'A' : k < 14 ? 'L' : 'S');
        for (std::size_t n = length(random); n > 0; --n)
            op += alphabet[letter(random)];
        Apply(log_, op);
        if (ShownLines(*view_) != ExpectedLines(log_.GetLogText()))
            QFAIL(qPrintable(QStringLiteral("out of step after change %1").arg(step)));
    }
}

QTEST_MAIN(StatusBoxViewerTest)
#include "status_box_viewer_test.moc"
