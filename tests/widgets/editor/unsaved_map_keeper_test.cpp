// When the unsaved map is kept: after a pause, and within the longest wait while
// the author never pauses; never for a map that is saved.

#include "editor/unsaved_map_keeper.h"
#include "tests/support/temp_folder.h"

#include <QElapsedTimer>
#include <QTest>

#include <chrono>
#include <filesystem>

using namespace std::chrono_literals;

class UnsavedMapKeeperTest : public QObject {
    Q_OBJECT

private slots:
    void APauseKeepsTheMap();
    void WorkWithoutAPauseIsKeptWithinTheLongestWait();
    void ASavedMapIsNotKept();
};

namespace {

struct Keeping {
    explicit Keeping(editor::KeepingTiming timing) : keeper(rooms, kept, [](const std::string&) {}, nullptr, timing) {}
    bool Kept() const { return std::filesystem::exists(folder.File("state/roomsmith-unsaved-map")); }

    test_support::TempFolder folder;
    rooms::RoomList rooms;
    editor::KeptMaps kept{folder.File("state")};
    editor::UnsavedMapKeeper keeper;
};

} // namespace

void UnsavedMapKeeperTest::APauseKeepsTheMap()
{
    Keeping keeping({.Pause = 50ms, .Longest = 10min});
    keeping.keeper.Changed();
    QVERIFY(!keeping.Kept());
    QTRY_VERIFY_WITH_TIMEOUT(keeping.Kept(), 10000);
    QVERIFY(keeping.keeper.HasUnsavedChanges());
}

void UnsavedMapKeeperTest::WorkWithoutAPauseIsKeptWithinTheLongestWait()
{
    // Changes come far faster than the pause, which never ends within the test,
    // for many times the 300 ms the longest wait leaves once a pause is allowed for.
    Keeping keeping({.Pause = 1min, .Longest = 1min + 300ms});
    keeping.keeper.Changed();
    QVERIFY(!keeping.Kept());
    QElapsedTimer working;
    working.start();
    while (!keeping.Kept() && working.elapsed() < 20000) {
        keeping.keeper.Changed();
        QTest::qWait(10);
    }
    QVERIFY(keeping.Kept());
}

void UnsavedMapKeeperTest::ASavedMapIsNotKept()
{
    Keeping keeping({.Pause = 20ms, .Longest = 10min});
    keeping.keeper.Changed();
    keeping.keeper.Saved("/maps/Sobe");
    QTest::qWait(200);
    QVERIFY(!keeping.Kept());
    keeping.keeper.Closing();
    QVERIFY(!keeping.Kept());
    QVERIFY(!keeping.keeper.HasUnsavedChanges());
}

QTEST_MAIN(UnsavedMapKeeperTest)
#include "unsaved_map_keeper_test.moc"
