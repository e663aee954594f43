// Memory that runs out in the game's handlers, while a room's text is written,
// is told in the window's error box in the words every program of the system uses.

#include "game/core/controls.h"
#include "tests/support/room_list.h"
#include "tests/widgets/game/game_fixture.h"

#include <QLineEdit>
#include <QTest>

#include <new>
#include <string_view>

using namespace game::window::fixtures;

namespace {

// A recording of the log that has no memory for the cellar's text.
class ExhaustedRecorder final : public game::LogViewer {
public:
    void LogCleared() override {}
    void LogAppended(std::string_view bytes) override
    {
        if (bytes.find("cellar") != std::string_view::npos)
            throw std::bad_alloc();
    }
    void LastLineReplaced(std::string_view) override {}
};

} // namespace

class OutOfMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void IsSaidAsOutOfMemory();
};

void OutOfMemoryTest::IsSaidAsOutOfMemory()
{
    PlayFolder folder;
    ScriptedDialogs dialogs;
    ExhaustedRecorder recorder;
    game::window::TMainForm window(dialogs, {.Sources = {.MapPath = folder.MapPath(),
                                                         .Map = test_support::RoomListOf(SmallMaze()),
                                                         .Keywords = game::StandardKeywords()},
                                             .Recorder = &recorder});
    window.show();
    auto* box = window.findChild<QLineEdit*>("txtCommand");
    QVERIFY(box);
    TypeText(*box, QStringLiteral("go north"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(dialogs.Errors, QStringList{QStringLiteral("Out of memory.")});
}

QTEST_MAIN(OutOfMemoryTest)
#include "out_of_memory_test.moc"
