// `Roomsmith MAP` opening the map at start as Ucitaj does, and Potvrdi telling
// the author which typed characters the map's code page cannot hold.

#include "tests/support/five_rooms.h"
#include "tests/widgets/editor/editor_fixture.h"
#include "tests/widgets/editor/window_views.h"

#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

using editor::fixtures::Compass;
using editor::fixtures::EditorFixture;
using test_support::FiveRooms;
using editor::fixtures::MapFileBytes;
using editor::fixtures::VerifyListsFollow;

// Each test builds its own editor, or its own process, so no map or recorded dialog carries over.
// Dialogs() collects the messages and errors the window would show, and the tests read them from
// there.
class StartAndTextTest : public QObject {
    Q_OBJECT

private slots:
    void OpenMapLoadsAsUcitajDoes();
    void OpenMapOfAFileThatFailsTellsWhy();
    void MoreThanOneArgumentIsAUsageError();
    void PotvrdiReportsCharactersTheCodePageCannotHold_data();
    void PotvrdiReportsCharactersTheCodePageCannotHold();
};

void StartAndTextTest::OpenMapLoadsAsUcitajDoes()
{
    EditorFixture editor;
    editor::fixtures::WriteFile(editor.Path("map"), MapFileBytes(FiveRooms));
    // No file name is queued in Dialogs().Files, because the path comes with the call and there is
    // nothing to ask for.
    editor.Window().OpenMap(editor.Path("map"));
    VerifyListsFollow(editor, 5);
    // The centre reads 5, so loading leaves the last of the five rooms chosen, and the memo shows
    // that room's description.
    QCOMPARE(Compass(editor), (QStringList{"5", "4", "3", "1", "0"}));
    QCOMPARE(editor.Memo().toPlainText(), QStringLiteral("Soba 5"));
    QVERIFY(editor.Dialogs().Messages.isEmpty());
    // It is a step like Ucitaj.
    editor.Click("Ponisti1");
    // One undo takes away all five rooms at once, back to the empty map the window began with.
    VerifyListsFollow(editor, 0);
}

void StartAndTextTest::OpenMapOfAFileThatFailsTellsWhy()
{
    EditorFixture editor;
    editor.Window().OpenMap(editor.Path("missing"));
    // A file that cannot be opened is an error, while one that opens but holds too little is
    // reported as a message below.
    QCOMPARE(editor.Dialogs().Errors.size(), 1);
    QVERIFY(editor.Dialogs().Errors.front().startsWith(QStringLiteral("Cannot open file")));
    // The length is given because the literal holds a zero byte, at which a plain C string would
    // end after one byte.
    editor::fixtures::WriteFile(editor.Path("short"), std::string("\x01\0", 2));
    editor.Window().OpenMap(editor.Path("short"));
    QCOMPARE(editor.Dialogs().Messages, QStringList{"Greska u ucitavanju!!!"});
    // Neither failed load leaves a room behind.
    VerifyListsFollow(editor, 0);
}

void StartAndTextTest::MoreThanOneArgumentIsAUsageError()
{
    QProcess roomsmith;
    // The child gets the whole system environment plus the offscreen platform, so it can start
    // where there is no display.
    roomsmith.setProcessEnvironment([] {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }());
    roomsmith.start(QStringLiteral(ROOMSMITH_EXECUTABLE), {QStringLiteral("a"), QStringLiteral("b")});
    // A program that opened its window instead of refusing the arguments would not end, and the
    // wait would give false after ten seconds.
    QVERIFY(roomsmith.waitForFinished(10'000));
    QCOMPARE(roomsmith.exitCode(), 2);
    QCOMPARE(roomsmith.readAllStandardError(),
             QByteArray("roomsmith: only one map can be opened at a time\nUsage: roomsmith [MAP]\n       roomsmith --help | --version\n"));
}

void StartAndTextTest::PotvrdiReportsCharactersTheCodePageCannotHold_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("messages");

    const QString report = QStringLiteral(
        "Opis je sacuvan, ali ovih znakova nema u kodnoj strani mape, pa su sacuvani kao \"?\": ");
    // The literal is split after \xd0 because a hex escape takes in every hex digit that follows,
    // and the "a" of "ak" is one. D0, E8 and 80 are these characters in Windows-1250.
    QTest::newRow("all held") << QString::fromUtf8("Đak čita €") << QByteArray("\xd0" "ak \xe8ita \x80")
                              << QStringList{};
    // Each character that has no place becomes its own "?", so the four letters of the first word
    // give four. The report names each once, in order of first appearance: the repeated letters of
    // the word and of the last "ж" are left out.
    QTest::newRow("Cyrillic and a snowman, each once")
        << QString::fromUtf8("жаба ☃ ж") << QByteArray("???? ? ?") << QStringList{report + QString::fromUtf8("жаб☃")};
}

void StartAndTextTest::PotvrdiReportsCharactersTheCodePageCannotHold()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, messages);
    EditorFixture editor;
    // An empty map has no room to describe, so one is added first; it is then FirstRoom below.
    editor.Click("Button1");
    editor.TypeDescription(typed);
    editor.Click("Button3");
    QCOMPARE(QByteArray::fromStdString(editor.Rooms().FirstRoom->Room.Description), stored);
    QCOMPARE(editor.Dialogs().Messages, messages);
    // Lost characters are told as a message, since the description is stored all the same.
    QVERIFY(editor.Dialogs().Errors.isEmpty());
}

QTEST_MAIN(StartAndTextTest)
#include "start_and_text_test.moc"
