// A map built in the editor's window, saved with Snimi, read by the game core and
// played from room 1 to the way out; also after a room deleted and given back by Ponisti.

#include "game/core/game.h"
#include "tests/support/recording_host.h"
#include "tests/support/standard_keywords.h"
#include "tests/widgets/editor/editor_fixture.h"

#include <QTest>

using editor::fixtures::EditorFixture;

class EndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void MapBuiltInTheEditorIsPlayedToItsExit();
    void ARoomDeletedAndUndoneIsPlayedAsBuilt();
};

namespace {

// Plays the map from room 1 with the go commands given: every text seen, and the way out reached.
void PlayToTheExit(EditorFixture& editor, const std::string& map, const std::vector<std::string>& moves,
                   const std::vector<std::string>& seen)
{
    const std::string controls = editor.Path("Controls.txt");
    editor::fixtures::WriteFile(controls, test_support::StandardKeywords);
    test_support::RecordingHost host;
    game::Game game(host, map, controls);
    game.Start();
    for (const std::string& move : moves)
        QVERIFY(game.EnterCommand(move));
    const std::string& log = game.Log().GetLogText();
    for (const std::string& text : seen)
        QVERIFY2(log.find(text) != std::string::npos, log.c_str());
    QVERIFY2(log.find("YOU DID IT!!!") != std::string::npos, log.c_str());
    QCOMPARE(game.Rooms().CurrentRoom->Id, game.Rooms().RoomCount);
    QVERIFY(host.Errors.empty());
    QCOMPARE(host.Questions, std::vector<std::string>{"Do you want to play again?"});
}

} // namespace

void EndToEndTest::MapBuiltInTheEditorIsPlayedToItsExit()
{
    EditorFixture editor;
    // Three rooms: 1 leads north to 2, 2 leads east to 3, the way out.
    for (int room = 0; room < 3; ++room)
        editor.Click("Button1");
    const struct {
        int row;         // in the room chooser
        int list, exit;  // the chooser of one exit and the room it leads to
        const char* description;
    } rooms[] = {
        {0, 2, 2, "Predvorje."},
        {1, 5, 3, "Podrum."},
        {2, 3, 2, "Kapija."},
    };
    for (const auto& room : rooms) {
        editor.Pick(1, room.row);
        editor.Pick(room.list, room.exit);
        editor.TypeDescription(QString::fromLatin1(room.description));
        editor.Click("Button3");
    }
    const std::string map = editor.Path("Sobe");
    editor.Save(map);
    QVERIFY(editor.Dialogs().Messages.isEmpty());
    QVERIFY(editor.Dialogs().Errors.isEmpty());

    const std::string controls = editor.Path("Controls.txt");
    editor::fixtures::WriteFile(controls, test_support::StandardKeywords);
    test_support::RecordingHost host;
    game::Game game(host, map, controls);
    game.Start();
    QCOMPARE(game.Rooms().RoomCount, 3);
    QVERIFY(game.EnterCommand("GO NORTH"));
    QVERIFY(game.EnterCommand("GO EAST"));

    const std::string& log = game.Log().GetLogText();
    QVERIFY2(log.find("Predvorje.") != std::string::npos, log.c_str());
    QVERIFY2(log.find("Podrum.") != std::string::npos, log.c_str());
    QVERIFY2(log.find("Kapija.") != std::string::npos, log.c_str());
    QVERIFY2(log.find("YOU DID IT!!!") != std::string::npos, log.c_str());
    QCOMPARE(game.Rooms().CurrentRoom->Id, 3);
    QVERIFY(host.Errors.empty());
    QCOMPARE(host.Questions, std::vector<std::string>{"Do you want to play again?"});
}

void EndToEndTest::ARoomDeletedAndUndoneIsPlayedAsBuilt()
{
    EditorFixture editor;
    // Four rooms: 1 east to 2, 2 south to 3, 3 east to 4, the way out; each way back too.
    for (int room = 0; room < 4; ++room)
        editor.Click("Button1");
    const struct {
        int row;
        std::vector<std::pair<int, int>> exits; // chooser and the room it leads to
        const char* description;
    } rooms[] = {
        {0, {{5, 2}}, "Predvorje."},
        {1, {{3, 1}, {4, 3}}, "Hodnik."},
        {2, {{2, 2}, {5, 4}}, "Podrum."},
        {3, {{3, 3}}, "Kapija."},
    };
    for (const auto& room : rooms) {
        editor.Pick(1, room.row);
        for (const auto& [list, exit] : room.exits)
            editor.Pick(list, exit);
        editor.TypeDescription(QString::fromLatin1(room.description));
        editor.Click("Button3");
        for (int list = 2; list <= 5; ++list)
            editor.Pick(list, 0);
    }
    const std::string built = editor.Path("built");
    editor.Save(built);

    // Brisi of room 2 cuts the way; Ponisti gives it back whole.
    editor.Pick(1, 1);
    editor.Click("Button2");
    QCOMPARE(editor.Rooms().RoomCount, 3);
    editor.Click("Ponisti1");
    const std::string map = editor.Path("Sobe");
    editor.Save(map);
    QVERIFY(editor.Dialogs().Messages.isEmpty());
    QVERIFY(editor.Dialogs().Errors.isEmpty());
    QCOMPARE(editor::fixtures::ReadFile(map), editor::fixtures::ReadFile(built));

    PlayToTheExit(editor, map, {"GO EAST", "GO SOUTH", "GO EAST"}, {"Predvorje.", "Hodnik.", "Podrum.", "Kapija."});
}

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
