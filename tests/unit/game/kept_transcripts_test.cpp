// Kept transcripts: named by local time, the newest fifty kept.
#include "tests/unit/game/game_fixture.h"
#include "game/core/kept_transcripts.h"
#include "runtime/errors.h"
#include "tests/support/case_name.h"
#include "tests/support/file_times.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace game::fixtures {
namespace {

// Kept transcripts: names by local time, the newest fifty kept.
using test_support::LocalTimeOf;

// The name of the n-th of many older sessions, one a minute.
std::string OlderSession(int n)
{
    char name[40];
    // Minutes roll over into hours, so n = 49 gives 00-49-00 and n = 61 gives 01-01-00. The zero
    // padding makes a larger n both the later time and the later name in text order.
    std::snprintf(name, sizeof name, "2026-01-01_%02d-%02d-00.txt", n / 60, n % 60);
    return name;
}

// A file expected to go must be counted in OldestRemoved or listed in Gone; whatever is in neither
// must still exist after the new transcript is made.
struct PruningCase {
    const char* Name;
    int OlderSessions;
    std::vector<std::string> Others;  // files beside them, of other names or of the same second
    std::string NewName;
    int OldestRemoved;                // how many of the older sessions go
    std::vector<std::string> Gone{};  // those of Others that go
};

// The sessions of one second: the first one's name and its numbered followers up to last.
std::vector<std::string> SameSecond(const std::string& time, int last)
{
    // The first name carries no number and the followers start at 2, so last = 3 gives time.txt,
    // time-2.txt and time-3.txt, and last is also the number of names.
    std::vector<std::string> names{time + ".txt"};
    for (int n = 2; n <= last; ++n)
        names.push_back(time + "-" + std::to_string(n) + ".txt");
    return names;
}

class KeptTranscriptsTest : public testing::TestWithParam<PruningCase> {};

TEST_P(KeptTranscriptsTest, NewFileAndTheNewestFiftyKept)
{
    const PruningCase& c = GetParam();
    TempFolder folder;
    const std::string kept = folder.File("transcripts");
    std::filesystem::create_directories(kept);
    for (int n = 0; n < c.OlderSessions; ++n)
        test_support::WriteFile(kept + "/" + OlderSession(n), "old");
    for (const std::string& other : c.Others)
        test_support::WriteFile(kept + "/" + other, "other");
    // The returned object is a temporary that is gone after this statement, so the checks below
    // look at what stays on disk without it.
    const std::string made = NewKeptTranscript(kept, LocalTimeOf(2026, 12, 25, 14, 3, 59)).FileName();
    EXPECT_EQ(made, kept + "/" + c.NewName);
    EXPECT_EQ(ReadFile(made), "");
    struct stat status {};
    ASSERT_EQ(::stat(made.c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions, which must be read and write
    // for the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "readable by others";
    // Sessions 0 to OldestRemoved - 1 must be gone. With sixty before, 0 to 10 go and 11 to 59
    // stay, which makes fifty with the new one.
    for (int n = 0; n < c.OlderSessions; ++n)
        EXPECT_EQ(std::filesystem::exists(kept + "/" + OlderSession(n)), n >= c.OldestRemoved) << OlderSession(n);
    for (const std::string& other : c.Others)
        EXPECT_EQ(std::filesystem::exists(kept + "/" + other), std::find(c.Gone.begin(), c.Gone.end(), other) == c.Gone.end())
            << other;
}

// The new file counts towards the fifty: 45 older, 10 of one second and the new one make 56, so 6
// go. Within a second the unnumbered name is the oldest, although plain text order would put
// "-2.txt" before ".txt". Files with other names are not counted, and the new file stays even when
// fifty later names make it the oldest.
INSTANTIATE_TEST_SUITE_P(
    Folders, KeptTranscriptsTest,
    testing::Values(PruningCase{"FirstInAFolderNotYetMade", 0, {}, "2026-12-25_14-03-59.txt", 0},
                    PruningCase{"FortyNineBeforeAllStay", 49, {}, "2026-12-25_14-03-59.txt", 0},
                    PruningCase{"FiftyBeforeTheOldestGoes", 50, {}, "2026-12-25_14-03-59.txt", 1},
                    PruningCase{"SixtyBeforeElevenGo", 60, {}, "2026-12-25_14-03-59.txt", 11},
                    PruningCase{"OtherFilesAreNeverTouched", 50, {"notes.txt", "2026-01-01_00-00-00.txt.bak", "2026-1-1_0-0-0.txt"},
                                "2026-12-25_14-03-59.txt", 1},
                    PruningCase{"ASecondSessionInTheSameSecond", 0, {"2026-12-25_14-03-59.txt"}, "2026-12-25_14-03-59-2.txt", 0},
                    PruningCase{"SessionsOfOneSecondCountOnPastNine", 0, SameSecond("2026-12-25_14-03-59", 50),
                                "2026-12-25_14-03-59-51.txt", 0, {"2026-12-25_14-03-59.txt"}},
                    PruningCase{"OlderSecondsGoFirst", 45, SameSecond("2026-12-25_14-03-59", 10), "2026-12-25_14-03-59-11.txt", 6},
                    PruningCase{"TheNewOneStaysBesideFiftyFromTheFuture", 0, SameSecond("2099-01-01_00-00-00", 50),
                                "2026-12-25_14-03-59.txt", 0, {"2099-01-01_00-00-00.txt"}}),
    test_support::CaseName());

TEST(KeptTranscripts, AFolderThatCannotBeMadeIsAnError)
{
    TempFolder folder;
    test_support::WriteFile(folder.File("data"), "a file");
    // "data" is a regular file, so no folder can be made beneath it, whatever the time passed.
    EXPECT_THROW(NewKeptTranscript(folder.File("data") + "/transcripts", std::chrono::system_clock::now()), runtime::InOutError);
}

} // namespace
} // namespace game::fixtures
