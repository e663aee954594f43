// The published page in headless Chromium against the terminal player, side by
// side in one run: from opening the page's file to its first room, and from
// starting quorrin-tty on the same map to its first room (it ends at once, at the
// end of its input), for corridors of 10,000 and 100,000 rooms; "page_to_tty"
// is the ratio of the medians. CommandInThePage is one command's answer in the
// page, measured inside it. The browser is driven by page_driver.py, started once.
// PlayerSize is what a page holds besides its map and keywords, against the
// player's budget of 300 KB.
#include "rooms/room_file.h"
#include "runtime/block_input.h"
#include "runtime/whole_file.h"
#include "tests/bench/rooms/million_room_map.h"
#include "tests/support/child_process.h"
#include "tests/support/standard_keywords.h"
#include "tests/support/temp_folder.h"
#include "publishing/page_maker.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::Median;
using bench::SecondsSince;

// The page of a corridor of rooms, the map beside it and the keywords in its folder.
struct PublishedCorridor {
    explicit PublishedCorridor(std::int64_t rooms)
    {
        rooms::RoomList list;
        bench::FillMap(list, rooms);
        if (rooms::SaveRooms(Map(), list) != rooms)
            std::abort();
        folder.Write("Controls.txt", test_support::StandardKeywords);
        runtime::FileInput map(Map());
        publishing::SavePage(Page(), {map, test_support::StandardKeywords, "Corridor"});
    }
    std::string Map() const { return folder.File("Sobe"); }
    std::string Page() const { return folder.File("corridor.html"); }

    test_support::TempFolder folder;
};

const PublishedCorridor& Corridor(std::int64_t rooms)
{
    static std::map<std::int64_t, std::unique_ptr<PublishedCorridor>> made;
    auto& corridor = made[rooms];
    if (!corridor)
        corridor = std::make_unique<PublishedCorridor>(rooms);
    return *corridor;
}

// The driver and its two pipes, for the whole run.
class PageDriver {
public:
    static PageDriver& Get()
    {
        static PageDriver driver;
        return driver;
    }

    // Seconds, as the page measured them.
    double Ask(const std::string& request)
    {
        std::fprintf(requests_, "%s\n", request.c_str());
        std::fflush(requests_);
        double milliseconds = -1;
        if (std::fscanf(answers_, "%lf", &milliseconds) != 1 || milliseconds < 0)
            std::abort();
        return milliseconds / 1000;
    }

private:
    PageDriver()
    {
        int toDriver[2];
        int fromDriver[2];
        // Our ends close in the driver, so that it sees the end of its input when we end.
        if (::pipe2(toDriver, O_CLOEXEC) != 0 || ::pipe2(fromDriver, O_CLOEXEC) != 0)
            std::abort();
        driver_ = test_support::StartChild({.Arguments = {"/usr/bin/python3", QUORRIN_PAGE_DRIVER},
                                            .In = {.Descriptor = toDriver[0]},
                                            .Out = {.Descriptor = fromDriver[1]}});
        ::close(toDriver[0]);
        ::close(fromDriver[1]);
        if (driver_ < 0)
            std::abort();
        requests_ = ::fdopen(toDriver[1], "w");
        answers_ = ::fdopen(fromDriver[0], "r");
    }
    ~PageDriver()
    {
        std::fclose(requests_);
        test_support::WaitForChild(driver_);
        std::fclose(answers_);
    }

    pid_t driver_ = -1;
    std::FILE* requests_ = nullptr;
    std::FILE* answers_ = nullptr;
};

double TerminalPlayerSeconds(const PublishedCorridor& corridor)
{
    const auto start = Clock::now();
    const int status = test_support::RunChild({.Arguments = {QUORRIN_TTY, corridor.Map()},
                                               .Folder = corridor.folder.Path().string(),
                                               .In = {"/dev/null"},
                                               .Out = {"/dev/null"}});
    const double seconds = SecondsSince(start);
    if (status != 0)
        std::abort();
    return seconds;
}

void PageOpenAgainstTerminalPlayer(benchmark::State& state)
{
    const PublishedCorridor& corridor = Corridor(state.range(0));
    PageDriver& page = PageDriver::Get();
    page.Ask("open " + corridor.Page()); // the browser's own first start is not the page's
    std::vector<double> pageSeconds;
    std::vector<double> ttySeconds;
    for (auto _ : state) {
        pageSeconds.push_back(page.Ask("open " + corridor.Page()));
        ttySeconds.push_back(TerminalPlayerSeconds(corridor));
        state.SetIterationTime(pageSeconds.back());
    }
    state.counters["page_ms"] = Median(pageSeconds) * 1000;
    state.counters["tty_ms"] = Median(ttySeconds) * 1000;
    state.counters["page_to_tty"] = Median(pageSeconds) / Median(ttySeconds);
}
BENCHMARK(PageOpenAgainstTerminalPlayer)->Arg(10'000)->Arg(100'000)->Iterations(7)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void CommandInThePage(benchmark::State& state)
{
    PageDriver& page = PageDriver::Get();
    page.Ask("open " + Corridor(10'000).Page());
    std::vector<double> seconds;
    int i = 0;
    for (auto _ : state) {
        seconds.push_back(page.Ask(std::string("command ") + (i++ % 2 == 0 ? "go south" : "go north")));
        state.SetIterationTime(seconds.back());
    }
    state.counters["median_ms"] = Median(seconds) * 1000;
}
BENCHMARK(CommandInThePage)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void PlayerSize(benchmark::State& state)
{
    const PublishedCorridor& corridor = Corridor(10'000);
    const double mapAndKeywords = 4.0 * static_cast<double>((runtime::ReadWholeFile(corridor.Map()).size() + 2) / 3
                                                            + (test_support::StandardKeywords.size() + 2) / 3);
    double player = 0;
    for (auto _ : state)
        player = static_cast<double>(runtime::ReadWholeFile(corridor.Page()).size()) - mapAndKeywords;
    state.counters["player_kb"] = player / 1000;
    state.counters["player_to_300kb"] = player / 300'000;
}
BENCHMARK(PlayerSize)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
