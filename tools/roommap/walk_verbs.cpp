// The verbs about walking the maze: solve, stats and test.
#include "tools/roommap/verbs.h"

#include "game/core/controls.h"
#include "game/core/walk_commands.h"
#include "game/core/walkthrough.h"
#include "mapcheck/map_graph.h"
#include "mapcheck/map_stats.h"
#include "mapcheck/map_walks.h"
#include "rooms/room_editing.h"
#include "runtime/ansi.h"
#include "runtime/errors.h"
#include "tools/roommap/coverage_report.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace roommap {

namespace {

// Names at most the first three rooms and counts the rest: 4, 7, 9, 12, 15 gives "room 4, room 7,
// room 9 and 2 more", while exactly three rooms get no tail.
std::string RoomsNamed(std::span<const std::uint32_t> rooms)
{
    constexpr std::size_t Named = 3;
    std::string text;
    for (std::size_t i = 0; i < rooms.size() && i < Named; ++i)
        text += (i ? ", room " : "room ") + std::to_string(rooms[i]);
    return rooms.size() > Named ? text + " and " + std::to_string(rooms.size() - Named) + " more" : text;
}

// Why the final room cannot be reached, with or without the keywords' limits.
std::string WhyNoWalk(const std::vector<const rooms::Tsoba*>& maze, const std::array<game::WalkCommand, 4>& commands)
{
    const std::string finalRoom = "room " + std::to_string(maze.size()) + ", the final room,";
    // Searches again without the limits that Solve passed. If the final room is reached now, the
    // maze itself is sound and the keywords are what blocks the walk.
    if (mapcheck::WalksFromFirst(maze).Reached(maze.size())) {
        std::string why;
        // Several directions can fail for the same reason, so a text already contained in the list
        // is not added again: reasons A, A, B come out as "A; B".
        for (const game::WalkCommand& command : commands)
            if (!command.WhyNot.empty() && why.find(command.WhyNot) == std::string::npos)
                why += (why.empty() ? "" : "; ") + command.WhyNot;
        return finalRoom + " cannot be reached with these keywords: " + why;
    }
    const mapcheck::ExitsInto into(maze);
    // Each room once, and not the final room itself: its own exits into itself lead nowhere new.
    std::vector<std::uint32_t> sources;
    // Only the last entry is compared, so repeats are dropped where one room's exits stand side by
    // side. For final room 9, sources 4, 4, 9, 7 become 4, 7.
    for (const std::uint32_t source : into.Into(maze.size()))
        if (source != maze.size() && (sources.empty() || sources.back() != source))
            sources.push_back(source);
    // With no sources left, a list from Into that is not empty can hold only the final room's own
    // exits, hence the two wordings.
    if (sources.empty())
        return finalRoom + " cannot be reached from room 1: "
            + (into.Into(maze.size()).empty() ? "no exit leads into it" : "no other room leads into it");
    // None of these rooms can be reached from room 1, or the search above would have gone on
    // through it into the final room.
    return finalRoom + " cannot be reached from room 1: the exits into it leave rooms that room 1 cannot reach ("
        + RoomsNamed(sources) + ")";
}

void PrintStatsText(const mapcheck::MapStats& stats, std::ostream& out)
{
    out << "rooms: " << stats.Rooms << "\nexits: " << stats.Exits << "\none-way exits: " << stats.OneWayExits
        << "\nunreachable rooms: " << stats.UnreachableRooms << "\ntrap rooms: " << stats.TrapRooms
        << "\ndead ends: " << stats.DeadEnds << "\nshortest walk: ";
    // Tests whether a walk exists, not its length: a walk of 0 steps prints "0 steps", and only a
    // missing one prints "none".
    if (stats.ShortestWalk)
        out << *stats.ShortestWalk << (*stats.ShortestWalk == 1 ? " step\n" : " steps\n");
    else
        out << "none\n";
}

void PrintStatsJson(const mapcheck::MapStats& stats, std::ostream& out)
{
    out << "{\"rooms\": " << stats.Rooms << ", \"exits\": " << stats.Exits << ", \"one_way_exits\": "
        << stats.OneWayExits << ", \"unreachable_rooms\": " << stats.UnreachableRooms << ", \"trap_rooms\": "
        << stats.TrapRooms << ", \"dead_ends\": " << stats.DeadEnds << ", \"shortest_walk\": ";
    if (stats.ShortestWalk)
        out << *stats.ShortestWalk << "}\n";
    else
        out << "null}\n";
}

} // namespace

int Solve(const std::string& mapFile, const std::optional<std::string>& controlsFile, std::ostream& out,
    std::ostream& err)
{
    const std::optional<mapcheck::LoadedMap> map = PlayableMap(mapFile, err);
    if (!map)
        return 1;
    const std::array<game::WalkCommand, 4> commands = game::WalkCommands(Keywords(controlsFile));
    // Flags, commands and output lines share one index, so the order of WalkCommands must agree
    // with DirectionIndex. An empty Line marks a direction that the walk must not use.
    mapcheck::UsableDirections usable{};
    std::transform(commands.begin(), commands.end(), usable.begin(),
        [](const game::WalkCommand& command) { return !command.Line.empty(); });
    const std::vector<const rooms::Tsoba*> maze = mapcheck::RoomsInOrder(map->Rooms);
    // Rooms are numbered from 1, so the size of the maze is also the number of the final room. It
    // is not 0 here, because PlayableMap turned away maps without rooms.
    const std::optional<std::vector<rooms::Direction>> walk = mapcheck::WalksFromFirst(maze, usable).WalkTo(maze.size());
    if (!walk) {
        err << "roommap: " << WhyNoWalk(maze, commands) << "\n";
        return 1;
    }
    // Each command is converted once, not at every step. A direction without a command gets a bare
    // newline, which a walk limited to usable directions does not pick.
    std::array<std::string, 4> lines;
    for (std::size_t way = 0; way < lines.size(); ++way)
        lines[way] = runtime::AnsiToUtf8(commands[way].Line) + "\n";
    for (const rooms::Direction direction : *walk)
        out << lines[rooms::DirectionIndex(direction)];
    return 0;
}

int Stats(const std::string& mapFile, bool json, std::ostream& out, std::ostream& err)
{
    // Loaded directly and not through PlayableMap, so a damaged map still gets its figures printed
    // before the damage is reported.
    const mapcheck::LoadedMap map = mapcheck::LoadMap(mapFile);
    const mapcheck::MapStats stats = mapcheck::MeasureMap(mapcheck::RoomsInOrder(map.Rooms));
    if (json)
        PrintStatsJson(stats, out);
    else
        PrintStatsText(stats, out);
    if (!mapcheck::IsDamaged(map))
        return 0;
    ReportDamage(mapFile, map, err);
    return 1;
}

int Test(const std::string& mapFile, const std::vector<std::string>& walkthroughs, const TestOptions& options,
    std::ostream& out, std::ostream& err)
{
    std::optional<mapcheck::LoadedMap> map = PlayableMap(mapFile, err);
    if (!map)
        return 1;
    // Read once, before the first replay: a bad keyword file ends the whole test with an
    // exception, whereas an unreadable walkthrough below costs only its own FAIL line.
    const game::TKontrole keywords = Keywords(options.ControlsFile);
    std::optional<game::WalkthroughCoverage> coverage;
    // Also needed when only FailUnder is set, since the percentage comes from it. Both uses after
    // the loop rely on this condition. One object is handed to every replay, so it gathers what
    // all of them entered.
    if (options.Coverage || options.FailUnder)
        coverage.emplace(map->Rooms);
    bool allMatch = true;
    for (const std::string& file : walkthroughs) {
        std::string transcript;
        try {
            transcript = ReadWholeFile(file);
        } catch (const runtime::Error& error) {
            out << "FAIL " << file << ": " << error.what() << "\n";
            allMatch = false;
            continue;
        }
        const game::ReplayResult result = game::ReplayWalkthrough(transcript,
            {.MapPath = mapFile, .LentMap = &map->Rooms, .Keywords = keywords}, coverage ? &*coverage : nullptr);
        out << game::ReplayLine(file, result) << "\n";
        allMatch = allMatch && result.Matches;
    }
    if (options.Coverage)
        (options.Json ? WriteCoverageJson : WriteCoverage)(*coverage, out);
    // The comparison is strict, so entering exactly 80 percent passes a limit of 80. Falling short
    // returns 1 even when all walkthroughs matched, and the coverage report has already been
    // printed by then.
    if (options.FailUnder && coverage->RoomsEnteredPercent() < *options.FailUnder) {
        err << "roommap: the walkthroughs entered " << Percent(coverage->RoomsEnteredPercent())
            << " of the rooms, under the " << Percent(*options.FailUnder) << " asked for\n";
        return 1;
    }
    return allMatch ? 0 : 1;
}

} // namespace roommap
