// Mapa > Izvezi kao pricu: the map being edited, unsaved changes and all, as a
// story in the format of the file type the dialog chose, with roommap's messages.

#include "tests/support/five_rooms.h"
#include "tests/support/story_player.h"
#include "tests/widgets/editor/editor_fixture.h"

#include <QFile>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <optional>

using editor::fixtures::EditorFixture;
using editor::fixtures::ReadFile;
using test_support::FiveRooms;

namespace {

// The test's dialog picks a type by its index here, counted from 0: 1 is the .z8 story and 2 the
// Inform source. The offered list is compared whole, so wording and order both count.
const QStringList StoryTypes{QStringLiteral("Z-machine prica (*.z5)"), QStringLiteral("Velika Z-machine prica (*.z8)"),
                             QStringLiteral("Inform 6 izvorni kod (*.inf)")};

bool Holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// PATH set for the test's length.
class SearchPath {
public:
    // Keeps a copy of the old value before changing it, as setenv may invalidate the pointer
    // getenv returned.
    explicit SearchPath(const std::string& path)
    {
        if (const char* now = std::getenv("PATH"))
            before_ = now;
        ::setenv("PATH", path.c_str(), 1);
    }
    ~SearchPath()
    {
        if (before_)
            ::setenv("PATH", before_->c_str(), 1);
        else
            ::unsetenv("PATH");
    }
    // A copy would restore PATH a second time, at the end of its own life.
    SearchPath(const SearchPath&) = delete;
    SearchPath& operator=(const SearchPath&) = delete;

private:
    // Empty when PATH was not set at all, which is not the same as set to an empty string; the
    // destructor then unsets it.
    std::optional<std::string> before_;
};

} // namespace

class StoryExportTest : public QObject {
    Q_OBJECT

private slots:
    void TheFileTypeChosenIsTheFormatAndUnsavedEditsAreIn();
    void AStoryIsCompiledWhereInform6IsInstalled();
    void WithoutInform6TheBoxNamesThePackagesAndNothingIsWritten();
    void AMapTooLargeForAnyStoryNamesTheWebPage();
    void AMapWithoutRoomsIsNotExported();
};

void StoryExportTest::TheFileTypeChosenIsTheFormatAndUnsavedEditsAreIn()
{
    EditorFixture editor;
    editor.LoadMap(FiveRooms);
    editor.TypeDescription(QStringLiteral("Izlaz. Napokon"));
    editor.Click("Button3");

    // The name has no extension. Type 2 is the Inform source, so the story is looked for in
    // lavirint.inf.
    editor.Dialogs().Files = {editor.Path("lavirint")};
    editor.Dialogs().Filters = {2};
    editor.Click("IzveziKaoPricu1");
    QCOMPARE(editor.Dialogs().Errors, QStringList{});
    QCOMPARE(editor.Dialogs().SaveTitles.back(), QStringLiteral("Izvezi kao pricu"));
    QCOMPARE(editor.Dialogs().FiltersOffered, StoryTypes);
    const std::string source = ReadFile(editor.Path("lavirint.inf"));
    QVERIFY(Holds(source, "Constant Story \"lavirint\";"));
    // The typed description is expected as two print statements, divided before the full stop, so
    // each half is looked for on its own.
    QVERIFY(Holds(source, "print \"Izlaz\";"));
    QVERIFY(Holds(source, "print \". Napokon\";"));
    QVERIFY(Holds(source, "Constant ROOM_COUNT = 5;"));
}

void StoryExportTest::AStoryIsCompiledWhereInform6IsInstalled()
{
    const test_support::StoryTools tools = test_support::FindStoryTools();
    if (!tools.WhyMissing.empty())
        QSKIP(tools.WhyMissing.c_str());
    EditorFixture editor;
    editor.LoadMap(FiveRooms);
    editor.Dialogs().Files = {editor.Path("lavirint.z8")};
    editor.Dialogs().Filters = {1};
    editor.Click("IzveziKaoPricu1");
    QCOMPARE(editor.Dialogs().Errors, QStringList{});
    const std::string story = ReadFile(editor.Path("lavirint.z8"));
    QVERIFY(!story.empty());
    // A Z-machine story starts with its version number, so a .z8 file must have 8 as its first
    // byte, whatever its name says.
    QCOMPARE(static_cast<int>(story.front()), 8);
    const test_support::StoryPlay played = test_support::PlayStory(tools, editor.Path("lavirint.z8"), {"north"});
    // The line breaks around the text make "Soba 2" a whole line followed directly by its exits.
    // On failure the whole screen is printed.
    QVERIFY2(Holds(played.Screen, "\nSoba 2\nAvailable exits: WEST, SOUTH, EAST\n"), played.Screen.c_str());
}

void StoryExportTest::WithoutInform6TheBoxNamesThePackagesAndNothingIsWritten()
{
    EditorFixture editor;
    editor.LoadMap(FiveRooms);
    std::filesystem::create_directories(editor.Path("empty"));
    // With PATH at an empty folder no compiler is found, even on a machine that has one. Declared
    // after the editor, it is destroyed first, so PATH is back before the editor goes.
    const SearchPath noTools(editor.Path("empty"));
    editor.Dialogs().Files = {editor.Path("lavirint.z5")};
    editor.Click("IzveziKaoPricu1");
    QCOMPARE(editor.Dialogs().Errors,
             QStringList{QStringLiteral(
                 "a .z5 or .z8 story needs Inform 6, which is not installed: apt-get install inform6-compiler.")});
    QVERIFY(!QFile::exists(QString::fromStdString(editor.Path("lavirint.z5"))));
}

void StoryExportTest::AMapTooLargeForAnyStoryNamesTheWebPage()
{
    const test_support::StoryTools tools = test_support::FindStoryTools();
    if (!tools.WhyMissing.empty())
        QSKIP(tools.WhyMissing.c_str());
    EditorFixture editor;
    // The first room's description is 1,048,576 letters. The Z-machine packs three letters into
    // two bytes, which gives about 699,000 bytes, more than the 512 KB a .z8 story can hold.
    editor.LoadMap({{.Description = std::string(1 << 20, 'a'), .East = 2}, {"Out."}});
    const std::string old = editor.Path("lavirint.z8");
    // A story already stands at the chosen name, so that the last check can tell whether a failed
    // export leaves it as it was.
    test_support::WriteFile(old, "the old story");
    editor.Dialogs().Files = {old};
    editor.Dialogs().Filters = {1};
    editor.Click("IzveziKaoPricu1");
    QCOMPARE(editor.Dialogs().Errors.size(), 1);
    // Just the end of the message is fixed here; what precedes the semicolon may change without
    // breaking the test.
    QVERIFY2(editor.Dialogs().Errors.front().endsWith(
                 QStringLiteral("; \"Objavi kao veb stranu…\" makes a web page that plays a map of any size.")),
             qPrintable(editor.Dialogs().Errors.front()));
    QCOMPARE(ReadFile(old), std::string("the old story"));
}

void StoryExportTest::AMapWithoutRoomsIsNotExported()
{
    // No map is loaded, so there are no rooms. The refusal is a message, not an error, and comes
    // before any save dialog: no title was recorded.
    EditorFixture editor;
    editor.Click("IzveziKaoPricu1");
    QCOMPARE(editor.Dialogs().Messages,
             QStringList{QStringLiteral("Mapa nema nijednu sobu: dodajte sobe pa izvezite pricu.")});
    QVERIFY(editor.Dialogs().SaveTitles.isEmpty());
}

QTEST_MAIN(StoryExportTest)
#include "story_export_test.moc"
