// roommap export on sample-like maps (descriptions of 100 bytes, about two
// exits a room) of 100 and 1,000 rooms and of the most rooms that a .z5 and a
// .z8 story hold (found by compiling, first of all): the time and peak memory
// of roommap writing the story and of inform6 compiling its source, each
// against roommap writing the .inf alone, every program a child process and
// each figure the median of its runs. The largest maps are what README states
// as the limits.
#include "rooms/room_file.h"
#include "storyfile/story_export.h"
#include "tests/bench/run_benchmarks.h"
#include "tests/support/child_process.h"
#include "tests/support/room_list.h"
#include "tests/support/story_player.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Main looks up the story tools once, and searches for each format's room limit before it
// registers any benchmark, because the largest size to measure is known only then. The search and
// the benchmarks draw their maps from the same generator, which gives the same map for the same
// room count on each call. The search saves stories from within this process, while the timed work
// runs in child processes whose seconds and peak bytes come back through Run. Each ratio divides
// by the export that stops at the source.
constexpr std::size_t DescriptionBytes = 100;

// Rooms in a corridor north to south, every seventh with a passage east to the
// room seven on and back, each described in 100 bytes of words.
std::vector<test_support::RoomSpec> SampleLikeMap(std::int64_t rooms)
{
    static const std::vector<std::string> words{"a", "cold", "hall", "of", "stone", "where", "water", "drips",
        "from", "the", "roof", "and", "old", "banners", "hang", "torn", "dark", "passage", "leads", "on", "past",
        "broken", "doors", "into", "shadow", "moss", "covers", "floor", "wind", "sighs", "through", "cracks"};
    std::vector<test_support::RoomSpec> map = test_support::Corridor(rooms);
    // The seed starts afresh for each map but runs on from room to room, so descriptions differ
    // within a map and a smaller map's descriptions match the start of a larger one's.
    std::uint32_t seed = 1;
    for (std::int64_t room = 1; room <= rooms; ++room) {
        std::string& text = map[static_cast<std::size_t>(room - 1)].Description;
        text = "The";
        while (text.size() < DescriptionBytes) {
            // Unsigned arithmetic wraps at 32 bits by definition. The word is picked from bit 16
            // upwards because the low bits of such a generator repeat after a few steps.
            seed = seed * 1103515245 + 12345;
            text += " " + words[(seed >> 16) % words.size()];
        }
        // The loop ends at 100 bytes or more, so cutting to 99, perhaps inside a word, leaves room
        // for the full stop.
        text.resize(DescriptionBytes - 1);
        text += '.';
        // Room numbers start at 1 and indexes at 0. Among 10 rooms, room 1 leads east to room 8
        // (index 7), which leads back west; room 8 gets no east exit because room 15 does not
        // exist.
        if (room % 7 == 1 && room + 7 <= rooms) {
            map[static_cast<std::size_t>(room - 1)].East = room + 7;
            map[static_cast<std::size_t>(room + 6)].West = room;
        }
    }
    return map;
}

// Inform may be dereferenced only when WhyMissing is empty, which main checks before anything
// else.
const test_support::StoryTools& Tools()
{
    static const test_support::StoryTools tools = test_support::FindStoryTools();
    return tools;
}

// The most rooms of a sample-like map that a story of the format holds.
std::int64_t LargestHeld(storyfile::StoryFormat format)
{
    test_support::TempFolder folder;
    const storyfile::StoryExport story(format, *Tools().Inform);
    auto holds = [&](std::int64_t rooms) {
        // Only a story that is too large counts as not fitting; any other exception ends the
        // search.
        try {
            story.Save(test_support::RoomListOf(SampleLikeMap(rooms)), game::StandardKeywords(),
                       {.Title = "Bench", .Author = "", .Serial = "250102"}, folder.File("story"));
            return true;
        } catch (const storyfile::StoryTooLarge&) {
            return false;
        }
    };
    // One room is taken to fit without a trial. From here held fits, and once the doubling ends
    // tooMany does not.
    std::int64_t held = 1;
    std::int64_t tooMany = 2;
    while (holds(tooMany))
        tooMany *= 2;
    // With a limit of 5, doubling stops at 8; the middles 4, 6 and 5 then give held 4, tooMany 6
    // and held 5. This relies on every map larger than one that fails failing too.
    while (tooMany - held > 1) {
        const std::int64_t middle = held + (tooMany - held) / 2;
        (holds(middle) ? held : tooMany) = middle;
    }
    return held;
}

// Sorts its own copy, so the caller's order stays. It needs at least one value; an even count
// gives the upper of the middle two.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A failed child aborts the program, so its short run never enters the figures.
test_support::ChildUse Run(const std::vector<std::string>& arguments)
{
    const test_support::ChildUse used = test_support::MeasureChild({.Arguments = arguments, .Out = {"/dev/null"}});
    if (used.Status != 0)
        std::abort();
    return used;
}

void BM_ExportAgainstSource(benchmark::State& state, storyfile::StoryFormat format, std::int64_t rooms)
{
    const test_support::StoryTools& tools = Tools();
    test_support::TempFolder folder;
    const std::string map = folder.File("Sobe");
    if (rooms::SaveRooms(map, test_support::RoomListOf(SampleLikeMap(rooms))) != rooms)
        std::abort();
    const std::string keywords = folder.Write("Controls.txt", "HELP\r\nQUIT\r\nLOOK\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n");
    const std::string version = format == storyfile::StoryFormat::Z8 ? "8" : "5";
    const std::string source = folder.File("story.inf");
    const std::string story = folder.File("story.z" + version);
    std::vector<double> sourceSeconds, storySeconds, compilerSeconds;
    std::uint64_t sourcePeak = 0, storyPeak = 0, compilerPeak = 0;
    for (auto _ : state) {
        // The two exports differ only in the output name. This one must come first, since the
        // compiler below reads the source it writes.
        const test_support::ChildUse alone = Run({ROOMMAP_EXECUTABLE, "export", map, source, "--controls", keywords});
        const test_support::ChildUse whole = Run({ROOMMAP_EXECUTABLE, "export", map, story, "--controls", keywords});
        // The compiler writes to a file of its own, leaving roommap's story alone.
        const test_support::ChildUse compiler = Run({tools.Inform->Compiler, "-v" + version,
            "+include_path=" + tools.Inform->LibraryFolder, source, folder.File("compiled.z" + version)});
        sourceSeconds.push_back(alone.Seconds);
        storySeconds.push_back(whole.Seconds);
        compilerSeconds.push_back(compiler.Seconds);
        // Times are kept for a median, but of the peaks only the highest run remains.
        sourcePeak = std::max(sourcePeak, alone.PeakBytes);
        storyPeak = std::max(storyPeak, whole.PeakBytes);
        compilerPeak = std::max(compilerPeak, compiler.PeakBytes);
        // The work happens in children, so the time reported is the whole export's, as measured
        // for that child.
        state.SetIterationTime(whole.Seconds);
    }
    const double sourceTime = Median(sourceSeconds);
    state.counters["rooms"] = static_cast<double>(rooms);
    state.counters["source_ms"] = sourceTime * 1000;
    state.counters["story_to_source_time"] = Median(storySeconds) / sourceTime;
    state.counters["inform6_to_source_time"] = Median(compilerSeconds) / sourceTime;
    state.counters["source_peak_MB"] = static_cast<double>(sourcePeak) / 1e6;
    state.counters["story_to_source_peak"] = static_cast<double>(storyPeak) / static_cast<double>(sourcePeak);
    state.counters["inform6_to_source_peak"] = static_cast<double>(compilerPeak) / static_cast<double>(sourcePeak);
}

} // namespace

int main(int argc, char** argv)
{
    // Missing tools end the program with status 0, so a machine without them does not count as a
    // failure.
    if (!Tools().WhyMissing.empty()) {
        std::cerr << "story_export_bench: skipped: " << Tools().WhyMissing << "\n";
        return 0;
    }
    for (const auto& [format, name] : {std::pair{storyfile::StoryFormat::Z5, "z5"}, {storyfile::StoryFormat::Z8, "z8"}}) {
        const std::int64_t largest = LargestHeld(format);
        std::cout << "The largest sample-like map a ." << name << " story holds: " << largest << " rooms of "
                  << DescriptionBytes << "-byte descriptions\n";
        // A limit below 1,000 drops that size: at 800, only 100 and 800 rooms are measured.
        for (const std::int64_t rooms : {std::int64_t{100}, std::int64_t{1000}, largest})
            if (rooms <= largest)
                benchmark::RegisterBenchmark(("BM_ExportAgainstSource/" + std::string(name) + "/" + std::to_string(rooms)).c_str(),
                                             BM_ExportAgainstSource, format, rooms)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(5);
    }
    return bench::RunBenchmarks(argc, argv);
}
