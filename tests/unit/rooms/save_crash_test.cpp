// Saves of a large map killed with SIGKILL at random moments: after every kill
// the file is whole, either the old map or the new one, and at most one
// temporary, named as such, is left beside it (an unnamed one has a name only
// in the instant between its link and its rename).
#include "tests/unit/rooms/room_fixtures.h"
#include "rooms/room_file.h"
#include "runtime/block_output.h"
#include "tests/support/failing_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace rooms {
namespace {

using namespace fixtures;

#if defined(__SANITIZE_ADDRESS__)
constexpr int Rooms = 40'000; // the sanitizers make each save ten times slower
#else
constexpr int Rooms = 200'000;
#endif
constexpr int Kills = 50;

void FillMap(RoomList& list, char letter)
{
    for (int i = 1; i <= Rooms; ++i) {
        AddRoom(list);
        Tsoba& room = list.LastRoom->Room;
        room.Description = std::string(20 + i % 40, static_cast<char>(letter + i % 7));
        room.East = i < Rooms ? i + 1 : 0;
        room.West = i - 1;
    }
}

std::string BytesOf(const RoomList& list)
{
    runtime::MemoryOutput output;
    WriteRooms(output, list);
    return output.Bytes();
}

// Saves in a child process, which is killed after the given time unless it has finished.
bool SaveKilledAfter(const std::string& fileName, const RoomList& list, std::chrono::microseconds delay,
    const runtime::FileSystem& files)
{
    pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        int result = -2;
        try {
            result = SaveRooms(fileName, list, files);
        } catch (...) {
        }
        ::_exit(result == Rooms ? 0 : 1);
    }
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        ADD_FAILURE() << "the save failed on its own";
    return WIFSIGNALED(status);
}

// Kills saves at random moments; a kill may leave one temporary, named as such,
// which is removed before the next save.
void KillSaves(bool namedTemporaries)
{
    const std::string oldBytes = [] {
        RoomList oldMap;
        FillMap(oldMap, 'a');
        return BytesOf(oldMap);
    }();
    RoomList newMap;
    FillMap(newMap, 'n');
    const std::string newBytes = BytesOf(newMap);

    TempFolder folder;
    const std::string name = folder.File("Sobe");
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(SaveRooms(name, newMap), Rooms);
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_EQ(ReadFile(name), newBytes);

    test_support::FailingFiles files;
    if (namedTemporaries)
        files.FailWrites({.WithoutProc = true});
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long> moment(0, saveTime.count() * 12 / 10);
    int killedMidway = 0;
    int oldSurvived = 0;
    for (int i = 0; i < Kills; ++i) {
        WriteFile(name, oldBytes);
        const bool killed = SaveKilledAfter(name, newMap, std::chrono::microseconds(moment(random)), files);
        const std::string found = ReadFile(name);
        const bool isOld = found == oldBytes;
        ASSERT_TRUE(isOld || found == newBytes) << "kill " << i << ": a file of " << found.size() << " bytes is neither map";
        std::vector<std::string> left = folder.Entries();
        std::erase(left, "Sobe");
        ASSERT_LE(left.size(), 1u) << "kill " << i << " left more than one temporary";
        for (const std::string& temporary : left) {
            ASSERT_EQ(temporary.rfind("Sobe.unfinished-save-", 0), 0u) << temporary;
            std::filesystem::remove(folder.File(temporary));
        }
        killedMidway += killed;
        oldSurvived += isOld;
    }
    testing::Test::RecordProperty("SaveMicroseconds", static_cast<int>(saveTime.count()));
    testing::Test::RecordProperty("KilledMidway", killedMidway);
    testing::Test::RecordProperty("OldFileSurvived", oldSurvived);
    std::printf("one save %ld us; %d of %d savers killed before they ended, the old file stayed %d times\n",
                static_cast<long>(saveTime.count()), killedMidway, Kills, oldSurvived);
}

TEST(SaveCrash, KilledSaveLeavesTheOldOrTheNewFile)
{
    KillSaves(false);
}

TEST(SaveCrash, KilledSaveWithoutProcLeavesTheOldOrTheNewFileAndANamedTemporary)
{
    KillSaves(true);
}

} // namespace
} // namespace rooms
