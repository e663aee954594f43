// Any bytes as a map and a walkthrough through the work of solve, stats and
// test: the walk solve finds with the standard keywords is as long as the
// shortest walk stats counts, and a transcript of any bytes replays on that
// map without breaking, counting the steps it holds, its commands among them.
#include "game/core/controls.h"
#include "game/core/walk_commands.h"
#include "game/core/walkthrough.h"
#include "mapcheck/map_graph.h"
#include "mapcheck/map_reading.h"
#include "mapcheck/map_stats.h"
#include "mapcheck/map_walks.h"
#include "rooms/room_file.h"
#include "runtime/block_input.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

using fuzzing::Check;

// The first two bytes tell how many of the rest are the map; the others are the walkthrough.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::string_view mapBytes = rest.substr(0, data[0] | (std::size_t{data[1]} << 8));
    const std::string_view transcript = rest.substr(mapBytes.size());
    runtime::MemoryInput input(mapBytes);
    const mapcheck::LoadedMap map = mapcheck::ReadMap(input);
    if (mapcheck::IsDamaged(map) || !map.Rooms.FirstRoom)
        return 0;

    const std::vector<const rooms::Tsoba*> maze = mapcheck::RoomsInOrder(map.Rooms);
    const std::array<game::WalkCommand, 4> commands = game::WalkCommands(game::StandardKeywords());
    mapcheck::UsableDirections usable{};
    std::transform(commands.begin(), commands.end(), usable.begin(),
        [](const game::WalkCommand& command) { return !command.Line.empty(); });
    const auto walk = mapcheck::WalksFromFirst(maze, usable).WalkTo(maze.size());
    const mapcheck::MapStats stats = mapcheck::MeasureMap(maze);
    Check(walk.has_value() == stats.ShortestWalk.has_value());
    Check(!walk || walk->size() == *stats.ShortestWalk);

    rooms::RoomList played;
    runtime::MemoryInput again(mapBytes);
    rooms::ReadRooms(again, played, rooms::RoomReader::Game);
    const game::ReplayResult result = game::ReplayWalkthrough(
        transcript, {.MapPath = "fuzzed map", .Map = std::move(played), .Keywords = game::StandardKeywords()});
    Check(result.Commands == game::ReadWalkthrough(transcript).Steps.size());
    Check(game::WalkthroughCommands(transcript).size() <= result.Commands);
    Check(!game::ReplayLine("walkthrough", result).empty());
    return 0;
}
