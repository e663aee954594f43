// Mapa > Objavi kao veb stranu: the map being edited, unsaved changes and all, as
// one web page with the keywords the game would read in the current folder.

#include "tests/support/five_rooms.h"
#include "tests/widgets/editor/editor_fixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTest>

using editor::fixtures::EditorFixture;
using test_support::FiveRooms;
using editor::fixtures::MapFileBytes;
using editor::fixtures::ReadFile;
using editor::fixtures::RoomSpec;
using editor::fixtures::WriteFile;

namespace {

// The current folder is the editor fixture's for the test's length.
class InFolder {
public:
    // The current folder belongs to the whole process, so the old one is kept before the change.
    // The destructor puts it back even when a failed QVERIFY leaves the test early.
    explicit InFolder(const std::string& folder) : before_(QDir::currentPath())
    {
        QDir::setCurrent(QString::fromStdString(folder));
    }
    ~InFolder() { QDir::setCurrent(before_); }
    // A copy would set the folder back a second time, at the end of its own life.
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    QString before_;
};

bool Holds(const std::string& page, const std::string& part)
{
    return page.find(part) != std::string::npos;
}

// The conversion goes by length and not up to a terminator, so zero bytes in a map file are
// encoded too.
std::string Base64(const std::string& bytes)
{
    return QByteArray::fromStdString(bytes).toBase64().toStdString();
}

} // namespace

class PublishTest : public QObject {
    Q_OBJECT

private slots:
    void PublishesTheMapAsEditedWithTheKeywordsOfTheFolder();
    void WithoutAKeywordFileSaysSoAndWritesNothing();
    void ACancelledChoiceWritesNothing();
};

void PublishTest::PublishesTheMapAsEditedWithTheKeywordsOfTheFolder()
{
    EditorFixture editor;
    // Declared after the editor and so destroyed first: the process leaves the fixture's folder
    // before the fixture itself goes.
    InFolder here(editor.Path(""));
    const std::string keywords = "HELP\r\nQUIT\r\nLOOK\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n";
    WriteFile(editor.Path("Controls.txt"), keywords);
    editor.LoadMap(FiveRooms);
    // Loading leaves the last room shown, so this edit lands on the room that edited.back()
    // changes below.
    editor.TypeDescription(QStringLiteral("Izlaz"));
    editor.Click("Button3");

    editor.Dialogs().Files = {editor.Path("lavirint.html")};
    editor.Click("ObjaviKaoVebStranu1");
    QCOMPARE(editor.Dialogs().Errors, QStringList{});
    QCOMPARE(editor.Dialogs().SaveTitles.back(), QStringLiteral("Objavi kao veb stranu"));

    std::vector<RoomSpec> edited = FiveRooms;
    edited.back().Description = "Izlaz";
    const std::string page = ReadFile(editor.Path("lavirint.html"));
    // The title is the chosen file's name without its extension.
    QVERIFY(Holds(page, "<title>lavirint</title>"));
    // The expected bytes are built from the room list with only the last description changed, so a
    // page made from the loaded map without the edit would not match.
    QVERIFY(Holds(page, "\"map\":\"" + Base64(MapFileBytes(edited)) + "\""));
    QVERIFY(Holds(page, "\"controls\":\"" + Base64(keywords) + "\""));
    // No placeholder of the page template may remain once the map and keywords are filled in.
    QVERIFY(!Holds(page, "<!--quorrin:"));
}

void PublishTest::WithoutAKeywordFileSaysSoAndWritesNothing()
{
    EditorFixture editor;
    InFolder here(editor.Path(""));
    editor.LoadMap(FiveRooms);
    // A name is supplied, so the missing page can only be due to the missing keywords and not to a
    // cancelled dialog.
    editor.Dialogs().Files = {editor.Path("lavirint.html")};
    editor.Click("ObjaviKaoVebStranu1");
    QCOMPARE(editor.Dialogs().Errors.size(), 1);
    QVERIFY2(editor.Dialogs().Errors.front().contains(QStringLiteral("Controls.txt")),
             qPrintable(editor.Dialogs().Errors.front()));
    QVERIFY(!QFile::exists(QString::fromStdString(editor.Path("lavirint.html"))));
}

void PublishTest::ACancelledChoiceWritesNothing()
{
    EditorFixture editor;
    InFolder here(editor.Path(""));
    // With a keyword file present, the cancelled dialog is what stops the page. Dialogs().Files is
    // left unset to stand for the cancel.
    WriteFile(editor.Path("Controls.txt"), "HELP\r\n");
    editor.LoadMap(FiveRooms);
    // Listed after the map and keyword file are in place, so a file written under any name would
    // show up as a difference.
    const QStringList before = QDir(QString::fromStdString(editor.Path(""))).entryList(QDir::Files);
    editor.Click("ObjaviKaoVebStranu1");
    QCOMPARE(editor.Dialogs().Errors, QStringList{});
    QCOMPARE(QDir(QString::fromStdString(editor.Path(""))).entryList(QDir::Files), before);
}

QTEST_MAIN(PublishTest)
#include "publish_test.moc"
