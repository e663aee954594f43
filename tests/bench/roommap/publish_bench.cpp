// roommap publish of a corridor of rooms against base64 -w0 of the same map, each
// in a fresh process, medians of interleaved runs, at 100,000 and 1,000,000 rooms:
//  - "ratio": publish's time over base64's, both in a folder in memory
//    (/dev/shm), where the sync that ends every save costs nothing, so that the
//    work itself is compared (goal: at most 2);
//  - "on_disk_ratio": the same in the folder for temporary files, where publish
//    syncs the page to the disk and base64 leaves its output to the system, and
//    "to_synced_base64" against base64 followed by a sync of its output;
//  - "peak_to_page": publish's peak memory over the page's size (goal: at most 2);
//  - "exponent": how publish's time grows from 100,000 rooms to 1,000,000, in
//    memory (1 for linear).
// The web player must be built (./quorrin web).
#include "rooms/room_file.h"
#include "tests/support/child_process.h"
#include "tests/bench/rooms/million_room_map.h"
#include "tests/bench/run_benchmarks.h"
#include "tests/support/standard_keywords.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int Runs = 5;
constexpr const char* WriteCorridor = "--write-corridor";

// A corridor of rooms written by a child of this program, so that this one stays small.
void WriteMap(const test_support::TempFolder& folder, std::int64_t rooms)
{
    const std::vector<std::string> writer{"/proc/self/exe", WriteCorridor, std::to_string(rooms), folder.File("Sobe")};
    if (test_support::MeasureChild({.Arguments = writer}).Status != 0)
        std::abort();
    folder.Write("Controls.txt", test_support::StandardKeywords);
}

struct Times {
    double Publish = 0;
    double Base64 = 0;
    double SyncedBase64 = 0;
    std::uint64_t Peak = 0;
    std::uint64_t PageBytes = 0;
};

// Medians of publish and of base64 (with a sync of its output, when asked), taken in turns.
Times Measure(const test_support::TempFolder& folder, bool synced)
{
    std::vector<double> publishRuns, base64Runs, syncedRuns;
    Times times;
    for (int run = 0; run < Runs; ++run) {
        std::filesystem::remove(folder.File("page.html"));
        std::filesystem::remove(folder.File("base64"));
        const test_support::ChildUse published = test_support::MeasureChild(
            {.Arguments = {ROOMMAP_EXECUTABLE, "publish", "Sobe", "page.html", "--controls", "Controls.txt"},
             .Folder = folder.File("")});
        const test_support::ChildUse encoded = test_support::MeasureChild(
            {.Arguments = {"/usr/bin/base64", "-w0", "Sobe"}, .Folder = folder.File(""), .Out = {"base64"}});
        if (published.Status != 0 || encoded.Status != 0)
            std::abort();
        publishRuns.push_back(published.Seconds);
        base64Runs.push_back(encoded.Seconds);
        if (synced) {
            const test_support::ChildUse sync =
                test_support::MeasureChild({.Arguments = {"/usr/bin/sync", folder.File("base64")}});
            if (sync.Status != 0)
                std::abort();
            syncedRuns.push_back(encoded.Seconds + sync.Seconds);
        }
        times.Peak = std::max(times.Peak, published.PeakBytes);
    }
    times.Publish = bench::Median(publishRuns);
    times.Base64 = bench::Median(base64Runs);
    times.SyncedBase64 = synced ? bench::Median(syncedRuns) : 0;
    times.PageBytes = std::filesystem::file_size(folder.File("page.html"));
    return times;
}

void BM_PublishAgainstBase64(benchmark::State& state)
{
    const test_support::TempFolder tenth("/dev/shm");
    const test_support::TempFolder inMemory("/dev/shm");
    const test_support::TempFolder onDisk;
    WriteMap(tenth, bench::MapRooms / 10);
    WriteMap(inMemory, bench::MapRooms);
    WriteMap(onDisk, bench::MapRooms);
    Times small, large, disk;
    for (auto _ : state) {
        small = Measure(tenth, false);
        large = Measure(inMemory, false);
        disk = Measure(onDisk, true);
        state.SetIterationTime(large.Publish);
    }
    state.counters["publish_s"] = large.Publish;
    state.counters["base64_s"] = large.Base64;
    state.counters["ratio"] = large.Publish / large.Base64;
    state.counters["on_disk_ratio"] = disk.Publish / disk.Base64;
    state.counters["to_synced_base64"] = disk.Publish / disk.SyncedBase64;
    state.counters["page_MB"] = static_cast<double>(large.PageBytes) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(large.Peak) / 1e6;
    state.counters["peak_to_page"] = static_cast<double>(large.Peak) / static_cast<double>(large.PageBytes);
    state.counters["exponent"] = std::log(large.Publish / small.Publish) / std::log(10.0);
}
BENCHMARK(BM_PublishAgainstBase64)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && argv[1] == std::string(WriteCorridor)) {
        rooms::RoomList list;
        const std::int64_t rooms = std::stoll(argv[2]);
        bench::FillMap(list, rooms);
        return rooms::SaveRooms(argv[3], list) == rooms ? 0 : 1;
    }
    return bench::RunBenchmarks(argc, argv);
}
