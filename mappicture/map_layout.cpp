#include "mappicture/map_layout.h"

#include "mapcheck/map_graph.h"
#include "mappicture/headroom.h"
#include "rooms/room.h"

#include <graphviz/gvc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace mappicture {

namespace {

struct Cell {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    bool operator==(const Cell&) const = default;
};

struct CellHash {
    std::size_t operator()(const Cell& cell) const noexcept
    {
        return std::hash<std::int64_t>()(cell.X * 1'000'003 + cell.Y);
    }
};

// One grid place that way (the side's place in the direction order: north, west, south, east), or back.
Cell Step(Cell cell, std::size_t side, int sign = 1)
{
    constexpr std::int64_t Across[] = {0, -1, 0, 1};
    constexpr std::int64_t Down[] = {-1, 0, 1, 0};
    return {cell.X + sign * Across[side], cell.Y + sign * Down[side]};
}

std::int64_t ExitAt(const rooms::Tsoba& room, std::size_t side)
{
    return rooms::Exit(room, rooms::Directions[side]);
}

constexpr std::size_t Sides = rooms::Directions.size();

constexpr std::size_t None = static_cast<std::size_t>(-1);

// An exit into a room: the room it leaves and its side. Every room keeps a
// list of these while its picture is open, so they are held narrow (a map's
// room numbers fit 32 bits).
struct Link {
    Link(std::size_t room, std::size_t side)
        : Room(static_cast<std::uint32_t>(room)), Side(static_cast<std::uint32_t>(side))
    {
    }
    std::uint32_t Room;
    std::uint32_t Side;
    bool operator==(const Link&) const = default;
};

// The cells a block spans.
struct Span {
    std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// A patch of rooms on their grid: cells relative to the block's first room.
struct Block : Span {
    std::vector<std::size_t> Rooms;
    double X = 0, Y = 0; // where its left top cell's centre goes
};

// A block folds: beyond FoldPlaces grid places on a side it grows only while
// its sides stay within MostSideRatio of each other.
bool KeepsItsShape(const Span& block, Cell cell)
{
    const std::int64_t across = std::max(block.Right, cell.X) - std::min(block.Left, cell.X) + 1;
    const std::int64_t down = std::max(block.Bottom, cell.Y) - std::min(block.Top, cell.Y) + 1;
    if (across <= FoldPlaces && down <= FoldPlaces)
        return true;
    const double width = static_cast<double>(across - 1) * GridStepX + RoomWidth;
    const double height = static_cast<double>(down - 1) * GridStepY + RoomHeight;
    return std::max(width, height) <= MostSideRatio * std::min(width, height);
}

class CompassPlacement {
public:
    explicit CompassPlacement(const std::vector<const rooms::Tsoba*>& maze)
        : maze_(maze), blockOf_(maze.size(), None), cellOf_(maze.size()), incoming_(maze.size())
    {
        // Counted first, so that each room's list takes what it holds and no more.
        std::vector<std::uint32_t> counts(maze.size());
        ForEachLink([&](std::size_t target, std::size_t, std::size_t) { ++counts[target]; });
        for (std::size_t room = 0; room < maze.size(); ++room)
            incoming_[room].reserve(counts[room]);
        ForEachLink([&](std::size_t target, std::size_t room, std::size_t side) {
            incoming_[target].push_back({room, side});
        });
        for (std::size_t room = 0; room < maze.size(); ++room)
            if (blockOf_[room] == None)
                Grow(room);
    }

    std::vector<Block>& Blocks() { return blocks_; }
    std::size_t BlockOf(std::size_t room) const { return blockOf_[room]; }
    Cell CellOf(std::size_t room) const { return cellOf_[room]; }
    // The exits into each room, for a layout that goes on following the map.
    std::vector<std::vector<Link>> TakeIncoming() { return std::move(incoming_); }

private:

    std::size_t Target(std::size_t room, std::size_t side) const
    {
        const std::int64_t exit = ExitAt(*maze_[room], side);
        if (!mapcheck::NamesRoom(exit, maze_.size()) || static_cast<std::size_t>(exit - 1) == room)
            return None;
        return static_cast<std::size_t>(exit - 1);
    }

    // visit(target, room, side) for each exit from a room to another room.
    template <typename Visit>
    void ForEachLink(Visit visit) const
    {
        for (std::size_t room = 0; room < maze_.size(); ++room)
            for (std::size_t side = 0; side < Sides; ++side)
                if (const std::size_t target = Target(room, side); target != None)
                    visit(target, room, side);
    }

    // Room at cell agrees with every room of the block that an exit joins it to.
    bool Agrees(std::size_t room, Cell cell, std::size_t block) const
    {
        for (std::size_t side = 0; side < Sides; ++side) {
            const std::size_t other = Target(room, side);
            if (other != None && blockOf_[other] == block && !(cellOf_[other] == Step(cell, side)))
                return false;
        }
        for (const Link& link : incoming_[room])
            if (blockOf_[link.Room] == block && !(Step(cellOf_[link.Room], link.Side) == cell))
                return false;
        return true;
    }

    void TryPlace(std::size_t room, Cell cell, std::size_t block, std::deque<std::size_t>& toVisit)
    {
        if (blockOf_[room] != None || occupied_.contains(cell) || !KeepsItsShape(blocks_[block], cell)
            || !Agrees(room, cell, block))
            return;
        Put(room, cell, block);
        toVisit.push_back(room);
    }

    void Put(std::size_t room, Cell cell, std::size_t block)
    {
        blockOf_[room] = block;
        cellOf_[room] = cell;
        occupied_.emplace(cell, room);
        Block& patch = blocks_[block];
        patch.Rooms.push_back(room);
        patch.Left = std::min(patch.Left, cell.X);
        patch.Right = std::max(patch.Right, cell.X);
        patch.Top = std::min(patch.Top, cell.Y);
        patch.Bottom = std::max(patch.Bottom, cell.Y);
    }

    // Grows outwards, nearest rooms first, so that a block folds where it would
    // grow too long rather than where a walk happened to wander.
    void Grow(std::size_t first)
    {
        const std::size_t block = blocks_.size();
        blocks_.emplace_back();
        Put(first, {}, block);
        std::deque<std::size_t> toVisit{first};
        while (!toVisit.empty()) {
            const std::size_t room = toVisit.front();
            toVisit.pop_front();
            for (std::size_t side = 0; side < Sides; ++side)
                if (const std::size_t other = Target(room, side); other != None)
                    TryPlace(other, Step(cellOf_[room], side), block, toVisit);
            for (const Link& link : incoming_[room])
                TryPlace(link.Room, Step(cellOf_[room], link.Side, -1), block, toVisit);
        }
        // Only this block's cells: clearing the whole table would cost its largest size for every block.
        for (const std::size_t room : blocks_[block].Rooms)
            occupied_.erase(cellOf_[room]);
    }

    const std::vector<const rooms::Tsoba*>& maze_;
    std::vector<std::size_t> blockOf_;
    std::vector<Cell> cellOf_;
    std::vector<std::vector<Link>> incoming_;
    std::vector<Block> blocks_;
    std::unordered_map<Cell, std::size_t, CellHash> occupied_; // of the block being grown
};

double Width(const Block& block)
{
    return static_cast<double>(block.Right - block.Left) * GridStepX + RoomWidth;
}

double Height(const Block& block)
{
    return static_cast<double>(block.Bottom - block.Top) * GridStepY + RoomHeight;
}

// The space between two boxes side by side, as between two rooms of a block.
constexpr double Gap = GridStepX - RoomWidth;
static_assert(GridStepY - RoomHeight == Gap);

struct Extent {
    double Width = 0;
    double Height = 0;
};

// Left top corners of boxes side by side in rows about as wide as they are tall together.
std::vector<Place> InRows(const std::vector<Extent>& boxes)
{
    double area = 0;
    for (const Extent& box : boxes)
        area += (box.Width + Gap) * (box.Height + Gap);
    const double rowWidth = std::max(std::sqrt(area), GridStepX);
    std::vector<Place> corners;
    corners.reserve(boxes.size());
    double x = 0, y = 0, rowHeight = 0;
    for (const Extent& box : boxes) {
        if (x > 0 && x + box.Width > rowWidth) {
            x = 0;
            y += rowHeight + Gap;
            rowHeight = 0;
        }
        corners.push_back({x, y});
        x += box.Width + Gap;
        rowHeight = std::max(rowHeight, box.Height);
    }
    return corners;
}

// The blocks named, in rows.
void PutInRows(std::vector<Block>& blocks, const std::vector<std::size_t>& which)
{
    std::vector<Extent> boxes;
    boxes.reserve(which.size());
    for (const std::size_t index : which)
        boxes.push_back({Width(blocks[index]), Height(blocks[index])});
    const std::vector<Place> corners = InRows(boxes);
    for (std::size_t k = 0; k < which.size(); ++k) {
        blocks[which[k]].X = corners[k].X + RoomWidth / 2;
        blocks[which[k]].Y = corners[k].Y + RoomHeight / 2;
    }
}

struct Area {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

Area AreaOf(const std::vector<Block>& blocks, const std::vector<std::size_t>& which)
{
    Area area{1e300, 1e300, -1e300, -1e300};
    for (const std::size_t index : which) {
        const Block& block = blocks[index];
        area.Left = std::min(area.Left, block.X - RoomWidth / 2);
        area.Top = std::min(area.Top, block.Y - RoomHeight / 2);
        area.Right = std::max(area.Right, block.X - RoomWidth / 2 + Width(block));
        area.Bottom = std::max(area.Bottom, block.Y - RoomHeight / 2 + Height(block));
    }
    return area;
}

using BlockLink = std::pair<std::size_t, std::size_t>;

// The links between different blocks, each way once; nullopt beyond mostLinks of them.
std::optional<std::vector<BlockLink>> BlockLinks(const CompassPlacement& placement,
                                                 const std::vector<const rooms::Tsoba*>& maze, std::size_t mostLinks)
{
    std::set<BlockLink> joined;
    for (std::size_t room = 0; room < maze.size(); ++room)
        for (std::size_t side = 0; side < Sides; ++side) {
            const std::int64_t exit = ExitAt(*maze[room], side);
            if (!mapcheck::NamesRoom(exit, maze.size()))
                continue;
            const std::size_t from = placement.BlockOf(room);
            const std::size_t to = placement.BlockOf(static_cast<std::size_t>(exit - 1));
            if (from != to && joined.emplace(from, to).second && joined.size() > mostLinks)
                return std::nullopt;
        }
    return std::vector<BlockLink>(joined.begin(), joined.end());
}

// The blocks that links join, directly or through others; each group in block order.
std::vector<std::vector<std::size_t>> JoinedGroups(std::size_t blocks, const std::vector<BlockLink>& links)
{
    std::vector<std::size_t> parent(blocks);
    for (std::size_t index = 0; index < blocks; ++index)
        parent[index] = index;
    const auto root = [&](std::size_t index) {
        while (parent[index] != index)
            index = parent[index] = parent[parent[index]];
        return index;
    };
    for (const auto& [from, to] : links)
        parent[root(from)] = root(to);
    std::vector<std::vector<std::size_t>> groups;
    std::vector<std::size_t> groupOf(blocks, None);
    for (std::size_t index = 0; index < blocks; ++index) {
        std::size_t& group = groupOf[root(index)];
        if (group == None) {
            group = groups.size();
            groups.emplace_back();
        }
        groups[group].push_back(index);
    }
    return groups;
}

// Graphviz's dot with each block of the group one box of its size and one edge for each link between them.
void LayOutGroup(std::vector<Block>& blocks, const std::vector<std::size_t>& group, const std::vector<BlockLink>& links)
{
    constexpr double PointsPerInch = 72;
    // One context for the program: making one reads Graphviz's plugin configuration,
    // which its library never gives back.
    static GVC_t* const context = gvContext();
    char name[] = "maze";
    Agraph_t* graph = agopen(name, Agdirected, nullptr);
    agattr(graph, AGRAPH, const_cast<char*>("nodesep"), const_cast<char*>("0.6"));
    agattr(graph, AGRAPH, const_cast<char*>("ranksep"), const_cast<char*>("0.8"));
    agattr(graph, AGRAPH, const_cast<char*>("splines"), const_cast<char*>("false"));
    // dot's crossing and ranking passes are what takes seconds on a big map; a
    // few rounds of each give a picture good enough to find one's way in.
    for (const char* attribute : {"mclimit=0.1", "nslimit=2", "nslimit1=2", "searchsize=10", "remincross=false"}) {
        std::string setting = attribute;
        const std::size_t equals = setting.find('=');
        setting[equals] = '\0';
        agattr(graph, AGRAPH, setting.data(), setting.data() + equals + 1);
    }
    agattr(graph, AGNODE, const_cast<char*>("shape"), const_cast<char*>("box"));
    agattr(graph, AGNODE, const_cast<char*>("fixedsize"), const_cast<char*>("true"));
    agattr(graph, AGNODE, const_cast<char*>("label"), const_cast<char*>(""));
    Agsym_t* width = agattr(graph, AGNODE, const_cast<char*>("width"), const_cast<char*>("1"));
    Agsym_t* height = agattr(graph, AGNODE, const_cast<char*>("height"), const_cast<char*>("1"));
    std::unordered_map<std::size_t, Agnode_t*> nodes;
    for (const std::size_t index : group) {
        std::string id = std::to_string(index);
        Agnode_t* node = agnode(graph, id.data(), 1);
        std::string inches = std::to_string(Width(blocks[index]) / PointsPerInch);
        agxset(node, width, inches.data());
        inches = std::to_string(Height(blocks[index]) / PointsPerInch);
        agxset(node, height, inches.data());
        nodes.emplace(index, node);
    }
    for (const auto& [from, to] : links)
        if (const auto tail = nodes.find(from), head = nodes.find(to); tail != nodes.end() && head != nodes.end())
            agedge(graph, tail->second, head->second, nullptr, 1);
    gvLayout(context, graph, "dot");
    // Graphviz's y grows upwards, the picture's downwards.
    for (const std::size_t index : group) {
        Block& block = blocks[index];
        const pointf centre = ND_coord(nodes.at(index));
        block.X = centre.x - Width(block) / 2 + RoomWidth / 2;
        block.Y = -centre.y - Height(block) / 2 + RoomHeight / 2;
    }
    gvFreeLayout(context, graph);
    agclose(graph);
}

bool TooLong(const Area& area)
{
    const double width = area.Right - area.Left;
    const double height = area.Bottom - area.Top;
    return std::max(width, height) > MostSideRatio * std::min(width, height);
}

// Each group of joined blocks by dot, or in rows where dot would make it too long
// one way; the groups then side by side in rows, so that unjoined parts do not
// stand in one long line.
void Arrange(std::vector<Block>& blocks, const std::vector<BlockLink>& links)
{
    const std::vector<std::vector<std::size_t>> groups = JoinedGroups(blocks.size(), links);
    std::vector<Area> areas;
    std::vector<Extent> extents;
    for (const std::vector<std::size_t>& group : groups) {
        if (group.size() > 1)
            LayOutGroup(blocks, group, links);
        else
            PutInRows(blocks, group);
        Area area = AreaOf(blocks, group);
        if (group.size() > 1 && TooLong(area)) {
            PutInRows(blocks, group);
            area = AreaOf(blocks, group);
        }
        areas.push_back(area);
        extents.push_back({area.Right - area.Left, area.Bottom - area.Top});
    }
    const std::vector<Place> corners = InRows(extents);
    for (std::size_t k = 0; k < groups.size(); ++k)
        for (const std::size_t index : groups[k]) {
            blocks[index].X += corners[k].X - areas[k].Left;
            blocks[index].Y += corners[k].Y - areas[k].Top;
        }
}

// Where blocks stand, for finding free room for one more. A block may stand
// as several rectangles (one it had, and the strips it grew by).
class Occupancy {
public:
    struct Rect {
        double Left, Top, Right, Bottom;
    };

    // Free of every block taken but except, with some space left between them
    // (less than rows leave, since Graphviz may have put blocks closer).
    bool Free(const Rect& rect, std::size_t except = None) const
    {
        constexpr double Space = Gap / 4;
        bool free = true;
        ForEachTile(rect, [&](Cell tile) {
            if (const auto found = tiles_.find(tile); free && found != tiles_.end())
                for (const auto& [other, block] : found->second)
                    if (block != except && rect.Left < other.Right + Space && other.Left < rect.Right + Space
                        && rect.Top < other.Bottom + Space && other.Top < rect.Bottom + Space)
                        free = false;
        });
        return free;
    }

    void Take(const Rect& rect, std::size_t block)
    {
        ForEachTile(rect, [&](Cell tile) { tiles_[tile].push_back({rect, block}); });
    }

    // Every rectangle of block within rect.
    void Release(const Rect& rect, std::size_t block)
    {
        ForEachTile(rect, [&](Cell tile) {
            const auto found = tiles_.find(tile);
            if (found == tiles_.end())
                return;
            std::erase_if(found->second, [&](const auto& taken) { return taken.second == block; });
            if (found->second.empty())
                tiles_.erase(found);
        });
    }

private:
    static constexpr double Tile = 512;

    template <typename F>
    static void ForEachTile(const Rect& rect, F&& f)
    {
        const auto first = [](double at) { return static_cast<std::int64_t>(std::floor((at - Gap) / Tile)); };
        const auto last = [](double at) { return static_cast<std::int64_t>(std::floor((at + Gap) / Tile)); };
        for (std::int64_t y = first(rect.Top); y <= last(rect.Bottom); ++y)
            for (std::int64_t x = first(rect.Left); x <= last(rect.Right); ++x)
                f(Cell{x, y});
    }

    std::unordered_map<Cell, std::vector<std::pair<Rect, std::size_t>>, CellHash> tiles_;
};

// The rectangle of a span whose left top cell's centre is at x, y.
Occupancy::Rect RectAt(const Span& span, double x, double y)
{
    const double left = x - RoomWidth / 2, top = y - RoomHeight / 2;
    return {left, top, left + static_cast<double>(span.Right - span.Left) * GridStepX + RoomWidth,
            top + static_cast<double>(span.Bottom - span.Top) * GridStepY + RoomHeight};
}

// How far, in grid places around where a block stood, it may go to find free room.
constexpr int Rings = 3;

// The place nearest to wanted, within Rings grid places, where a block of that span is free.
std::optional<Place> NearestFree(const Occupancy& occupied, const Span& span, Place wanted)
{
    for (int ring = 0; ring <= Rings; ++ring)
        for (int dy = -ring; dy <= ring; ++dy)
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring)
                    continue;
                const Place place{wanted.X + dx * GridStepX, wanted.Y + dy * GridStepY};
                if (occupied.Free(RectAt(span, place.X, place.Y)))
                    return place;
            }
    return std::nullopt;
}

// Each block where most of its rooms stood before, when that place is still
// free, or the nearest free place around it; blocks of new rooms, and those
// that find no place near, in rows below the picture.
void KeepPlaces(std::vector<Block>& blocks, const CompassPlacement& placement, const EarlierLayout& earlier)
{
    std::vector<std::optional<Place>> wanted(blocks.size());
    std::vector<std::size_t> votes(blocks.size(), 0);
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        const Block& block = blocks[index];
        std::map<std::pair<std::int64_t, std::int64_t>, std::size_t> offsets;
        for (const std::size_t room : block.Rooms) {
            if (room >= earlier.Places.size() || !earlier.Places[room])
                continue;
            const Cell cell = placement.CellOf(room);
            const double x = earlier.Places[room]->X - static_cast<double>(cell.X - block.Left) * GridStepX;
            const double y = earlier.Places[room]->Y - static_cast<double>(cell.Y - block.Top) * GridStepY;
            const std::size_t count = ++offsets[{std::llround(x), std::llround(y)}];
            if (count > votes[index]) {
                votes[index] = count;
                wanted[index] = Place{x, y};
            }
        }
    }
    std::vector<std::size_t> order(blocks.size());
    for (std::size_t index = 0; index < order.size(); ++index)
        order[index] = index;
    // Blocks an edit did not touch first, so that a block it changed makes way for them.
    const auto untouched = [&](std::size_t index) { return votes[index] == blocks[index].Rooms.size(); };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return untouched(a) != untouched(b) ? untouched(a) : votes[a] > votes[b];
    });

    Occupancy occupied;
    std::vector<std::size_t> homeless;
    double left = 1e300, bottom = -1e300, right = -1e300;
    const auto put = [&](std::size_t index, double x, double y) {
        const Occupancy::Rect rect = RectAt(blocks[index], x, y);
        occupied.Take(rect, index);
        blocks[index].X = x;
        blocks[index].Y = y;
        left = std::min(left, rect.Left);
        right = std::max(right, rect.Right);
        bottom = std::max(bottom, rect.Bottom);
    };
    for (const std::size_t index : order) {
        if (!wanted[index]) {
            homeless.push_back(index);
            continue;
        }
        // Untouched blocks come first and stood apart before: their places are free.
        if (untouched(index)) {
            put(index, wanted[index]->X, wanted[index]->Y);
            continue;
        }
        if (const std::optional<Place> place = NearestFree(occupied, blocks[index], *wanted[index]))
            put(index, place->X, place->Y);
        else
            homeless.push_back(index);
    }
    if (homeless.empty())
        return;
    if (left > right)
        left = right = bottom = 0;
    std::vector<Extent> extents;
    for (const std::size_t index : homeless)
        extents.push_back({Width(blocks[index]), Height(blocks[index])});
    const std::vector<Place> corners = InRows(extents);
    for (std::size_t k = 0; k < homeless.size(); ++k)
        put(homeless[k], left + corners[k].X + RoomWidth / 2, bottom + Gap + corners[k].Y + RoomHeight / 2);
}

// Where each block of placement goes: kept from earlier, by dot, or in rows; true for rows.
bool PlaceBlocks(CompassPlacement& placement, const std::vector<const rooms::Tsoba*>& maze,
                 const LayoutBudget& budget, const EarlierLayout* earlier)
{
    std::vector<Block>& blocks = placement.Blocks();
    if (earlier) {
        KeepPlaces(blocks, placement, *earlier);
        return earlier->InRows;
    }
    if (const std::optional<std::vector<BlockLink>> links
        = blocks.size() <= budget.Blocks ? BlockLinks(placement, maze, budget.Links) : std::nullopt) {
        Arrange(blocks, *links);
        return false;
    }
    std::vector<std::size_t> every(blocks.size());
    for (std::size_t index = 0; index < every.size(); ++index)
        every[index] = index;
    PutInRows(blocks, every);
    return true;
}

Place PlaceIn(const Block& block, Cell cell)
{
    return {block.X + static_cast<double>(cell.X - block.Left) * GridStepX,
            block.Y + static_cast<double>(cell.Y - block.Top) * GridStepY};
}

} // namespace

EarlierLayout Renumbered(const MapLayout& layout, std::int64_t deleted, std::int64_t added)
{
    EarlierLayout earlier{{layout.Places.begin(), layout.Places.end()}, layout.InRows};
    if (deleted >= 1 && static_cast<std::size_t>(deleted) <= earlier.Places.size())
        earlier.Places.erase(earlier.Places.begin() + (deleted - 1));
    if (added >= 1 && static_cast<std::size_t>(added) <= earlier.Places.size() + 1)
        earlier.Places.insert(earlier.Places.begin() + (added - 1), std::nullopt);
    return earlier;
}

MapLayout LayOutMap(const std::vector<const rooms::Tsoba*>& maze, const LayoutBudget& budget,
                    const EarlierLayout* earlier)
{
    MapLayout layout;
    CompassPlacement placement(maze);
    layout.Blocks = placement.Blocks().size();
    layout.InRows = PlaceBlocks(placement, maze, budget, earlier);
    layout.Places.resize(maze.size());
    for (std::size_t room = 0; room < maze.size(); ++room)
        layout.Places[room] = PlaceIn(placement.Blocks()[placement.BlockOf(room)], placement.CellOf(room));
    return layout;
}

// What a live layout keeps between edits; rooms are indexes here, room k at k - 1.
struct LiveLayout::State {
    struct LiveBlock : Span {
        double OriginX = 0, OriginY = 0; // where the centre of cell 0, 0 goes
        std::size_t Rooms = 0;
    };
    // A block's cell that holds a room, held narrow since every room's is kept
    // (a block's cells and the blocks are fewer than the rooms).
    struct BlockCell {
        BlockCell(std::size_t block, Cell at)
            : Block(static_cast<std::uint32_t>(block)), X(static_cast<std::int32_t>(at.X)),
              Y(static_cast<std::int32_t>(at.Y))
        {
        }
        std::uint32_t Block;
        std::int32_t X, Y;
        bool operator==(const BlockCell&) const = default;
    };
    struct BlockCellHash {
        // Cheap enough to compute again on a rehash, so the table keeps no hash beside each cell.
        std::size_t operator()(const BlockCell& key) const noexcept
        {
            return CellHash()(Cell{key.X, key.Y}) ^ (std::size_t{key.Block} * 0x9E37'79B9'7F4A'7C15ULL);
        }
    };
    // A place in a block a room could take, and how many of its exits agree with it.
    struct Candidate {
        std::size_t Block;
        Cell At;
        std::size_t Via; // a room of the block it is linked to
        std::size_t Votes = 1;
    };

    LayoutBudget budget;
    MapLayout layout;
    std::vector<rooms::RoomExits> exits;
    std::vector<std::vector<Link>> into; // the exits of other rooms that lead to the room
    std::unordered_multimap<std::int64_t, Link> toNoRoom; // exits naming a number above the last room's
    std::vector<std::size_t> blockOf;                     // None while the room is being placed
    std::vector<Cell> cellOf;
    std::vector<LiveBlock> blocks; // those without rooms are gone from the picture
    std::unordered_set<BlockCell, BlockCellHash> filled;
    Occupancy occupied;
    bool empty = true; // of blocks; otherwise the picture spans these
    double left = 0, top = 0, right = 0, bottom = 0;
    // The row below the picture where rooms go that fit nowhere near.
    bool shelfOpen = false;
    double shelfX = 0, shelfTop = 0;

    std::size_t Count() const { return exits.size(); }

    std::size_t Target(std::size_t room, std::size_t side) const
    {
        const std::int64_t exit = exits[room][side];
        if (!mapcheck::NamesRoom(exit, Count()) || static_cast<std::size_t>(exit - 1) == room)
            return None;
        return static_cast<std::size_t>(exit - 1);
    }

    bool NamesNoRoomYet(std::int64_t exit) const { return exit > static_cast<std::int64_t>(Count()); }

    void AddLinks(std::size_t room)
    {
        for (std::size_t side = 0; side < Sides; ++side)
            if (const std::size_t target = Target(room, side); target != None)
                into[target].push_back({room, side});
            else if (NamesNoRoomYet(exits[room][side]))
                toNoRoom.emplace(exits[room][side], Link{room, side});
    }

    void RemoveLinks(std::size_t room)
    {
        for (std::size_t side = 0; side < Sides; ++side)
            if (const std::size_t target = Target(room, side); target != None) {
                std::vector<Link>& links = into[target];
                links.erase(std::find(links.begin(), links.end(), Link{room, side}));
            } else if (NamesNoRoomYet(exits[room][side])) {
                auto [first, last] = toNoRoom.equal_range(exits[room][side]);
                for (; first != last; ++first)
                    if (first->second == Link{room, side}) {
                        toNoRoom.erase(first);
                        break;
                    }
            }
    }

    // Every number in the exits and links that is at least from moved by step (+1 or -1).
    void Renumber(std::int64_t from, int step)
    {
        for (rooms::RoomExits& room : exits)
            for (std::int64_t& exit : room)
                if (exit >= from)
                    exit += step;
        for (std::vector<Link>& links : into)
            for (Link& link : links)
                if (static_cast<std::int64_t>(link.Room) + 1 >= from)
                    link.Room = static_cast<std::uint32_t>(static_cast<std::int64_t>(link.Room) + step);
        RenumberExitsToNoRoom(from, step);
    }

    void RenumberExitsToNoRoom(std::int64_t from, int step)
    {
        std::unordered_multimap<std::int64_t, Link> renumbered;
        for (auto [exit, link] : toNoRoom) {
            if (static_cast<std::int64_t>(link.Room) + 1 >= from)
                link.Room = static_cast<std::uint32_t>(static_cast<std::int64_t>(link.Room) + step);
            renumbered.emplace(exit >= from ? exit + step : exit, link);
        }
        toNoRoom = std::move(renumbered);
    }

    // The room at index gone from every table, and every exit and link above
    // it one lower: one pass over each table, which at a million rooms is what
    // a deletion costs.
    void RemoveAndRenumber(std::size_t index)
    {
        const auto number = static_cast<std::int64_t>(index) + 1;
        ShiftDown(exits, index, [number](rooms::RoomExits& room) {
            for (std::int64_t& exit : room)
                exit -= exit > number ? 1 : 0;
        });
        ShiftDown(into, index, [index](std::vector<Link>& links) {
            for (Link& link : links)
                link.Room -= link.Room > index ? 1 : 0;
        });
        blockOf.erase(blockOf.begin() + static_cast<std::ptrdiff_t>(index));
        cellOf.erase(cellOf.begin() + static_cast<std::ptrdiff_t>(index));
        layout.Places.erase(layout.Places.begin() + static_cast<std::ptrdiff_t>(index));
        RenumberExitsToNoRoom(number + 1, -1);
    }

    template <typename Entry, typename Lower>
    static void ShiftDown(std::vector<Entry>& table, std::size_t index, Lower lower)
    {
        for (std::size_t room = 0; room < index; ++room)
            lower(table[room]);
        for (std::size_t room = index; room + 1 < table.size(); ++room) {
            table[room] = std::move(table[room + 1]);
            lower(table[room]);
        }
        table.pop_back();
    }

    Occupancy::Rect RectOf(const LiveBlock& block) const
    {
        return RectAt(block, block.OriginX + static_cast<double>(block.Left) * GridStepX,
                      block.OriginY + static_cast<double>(block.Top) * GridStepY);
    }

    void Take(const Occupancy::Rect& rect, std::size_t block)
    {
        occupied.Take(rect, block);
        if (empty) {
            empty = false;
            left = rect.Left, top = rect.Top, right = rect.Right, bottom = rect.Bottom;
            return;
        }
        left = std::min(left, rect.Left);
        top = std::min(top, rect.Top);
        right = std::max(right, rect.Right);
        bottom = std::max(bottom, rect.Bottom);
    }

    // Room agrees, at cell, with every room of the block an exit joins it to.
    bool Agrees(std::size_t room, Cell cell, std::size_t block) const
    {
        for (std::size_t side = 0; side < Sides; ++side) {
            const std::size_t other = Target(room, side);
            if (other != None && blockOf[other] == block && !(cellOf[other] == Step(cell, side)))
                return false;
        }
        for (const Link& link : into[room])
            if (link.Room != room && blockOf[link.Room] == block && !(Step(cellOf[link.Room], link.Side) == cell))
                return false;
        return true;
    }

    void NewBlock(std::size_t room, Place at)
    {
        const std::size_t block = blocks.size();
        LiveBlock alone;
        alone.OriginX = at.X;
        alone.OriginY = at.Y;
        alone.Rooms = 1;
        blocks.push_back(alone);
        blockOf[room] = block;
        cellOf[room] = {};
        filled.emplace(block, Cell{});
        Take(RectOf(alone), block);
        layout.Places[room] = at;
        ++layout.Blocks;
    }

    void Evict(std::size_t room)
    {
        const std::size_t block = blockOf[room];
        filled.erase(BlockCell{block, cellOf[room]});
        if (--blocks[block].Rooms == 0) {
            occupied.Release(RectOf(blocks[block]), block);
            --layout.Blocks;
        }
        blockOf[room] = None;
    }

    // Room put into the block at cell, if it is free, the block keeps its shape,
    // every exit between them agrees and what the block grows by is free.
    bool Join(std::size_t room, const Candidate& place)
    {
        LiveBlock& block = blocks[place.Block];
        if (filled.contains(BlockCell{place.Block, place.At}) || !KeepsItsShape(block, place.At)
            || !Agrees(room, place.At, place.Block))
            return false;
        LiveBlock grown = block;
        grown.Left = std::min(grown.Left, place.At.X);
        grown.Right = std::max(grown.Right, place.At.X);
        grown.Top = std::min(grown.Top, place.At.Y);
        grown.Bottom = std::max(grown.Bottom, place.At.Y);
        const Occupancy::Rect was = RectOf(block), now = RectOf(grown);
        std::vector<Occupancy::Rect> strips;
        if (now.Left < was.Left)
            strips.push_back({now.Left, now.Top, was.Left, now.Bottom});
        if (now.Right > was.Right)
            strips.push_back({was.Right, now.Top, now.Right, now.Bottom});
        if (now.Top < was.Top)
            strips.push_back({was.Left, now.Top, was.Right, was.Top});
        if (now.Bottom > was.Bottom)
            strips.push_back({was.Left, was.Bottom, was.Right, now.Bottom});
        for (const Occupancy::Rect& strip : strips)
            if (!occupied.Free(strip, place.Block))
                return false;
        for (const Occupancy::Rect& strip : strips)
            Take(strip, place.Block);
        block = grown;
        ++block.Rooms;
        blockOf[room] = place.Block;
        cellOf[room] = place.At;
        filled.emplace(place.Block, place.At);
        // From the room it is linked to, so that the grid steps between them are exact.
        const Place& via = layout.Places[place.Via];
        layout.Places[room] = {via.X + static_cast<double>(place.At.X - cellOf[place.Via].X) * GridStepX,
                               via.Y + static_cast<double>(place.At.Y - cellOf[place.Via].Y) * GridStepY};
        return true;
    }

    // Where the next block that fits nowhere near goes: in a row below the
    // picture, a new row when it would grow wider than the picture is tall or wide.
    Place Below()
    {
        const Span one;
        const auto at = [&] { return Place{shelfX + RoomWidth / 2, shelfTop + RoomHeight / 2}; };
        const bool fits = shelfOpen && shelfX + RoomWidth <= left + std::max(right - left, bottom - top)
            && occupied.Free(RectAt(one, at().X, at().Y));
        if (!fits) {
            shelfOpen = true;
            shelfX = empty ? 0 : left;
            shelfTop = empty ? 0 : bottom + Gap;
        }
        const Place place = at();
        shelfX += RoomWidth + Gap;
        return place;
    }

    // A room that has no place: in the block its exits agree with most, or
    // alone near wanted, or below the picture.
    void PlaceRoom(std::size_t room, std::optional<Place> wanted)
    {
        std::vector<Candidate> candidates;
        const auto offer = [&](std::size_t via, Cell cell) {
            const std::size_t block = blockOf[via];
            if (block == None)
                return;
            for (Candidate& candidate : candidates)
                if (candidate.Block == block && candidate.At == cell) {
                    ++candidate.Votes;
                    return;
                }
            candidates.push_back({block, cell, via});
        };
        for (std::size_t side = 0; side < Sides; ++side)
            if (const std::size_t target = Target(room, side); target != None)
                offer(target, Step(cellOf[target], side, -1));
        for (const Link& link : into[room])
            offer(link.Room, Step(cellOf[link.Room], link.Side));
        const auto distance = [&](const Candidate& candidate) {
            if (!wanted)
                return 0.0;
            const Place& via = layout.Places[candidate.Via];
            return std::hypot(via.X - wanted->X, via.Y - wanted->Y);
        };
        std::stable_sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
            return a.Votes != b.Votes ? a.Votes > b.Votes : distance(a) < distance(b);
        });
        for (const Candidate& candidate : candidates)
            if (Join(room, candidate))
                return;
        if (wanted)
            if (const std::optional<Place> place = NearestFree(occupied, Span{}, *wanted)) {
                NewBlock(room, *place);
                return;
            }
        NewBlock(room, Below());
    }

    // Room's exits are now exits; it is placed again if they no longer agree
    // with its block, or if it stood alone (it may join a block now).
    void ChangeExits(std::size_t room, const rooms::RoomExits& now, std::vector<std::int64_t>& moved)
    {
        RemoveLinks(room);
        exits[room] = now;
        AddLinks(room);
        const std::size_t block = blockOf[room];
        if (block == None || (blocks[block].Rooms > 1 && Agrees(room, cellOf[room], block)))
            return;
        const Place before = layout.Places[room];
        Evict(room);
        PlaceRoom(room, before);
        if (layout.Places[room].X != before.X || layout.Places[room].Y != before.Y)
            moved.push_back(static_cast<std::int64_t>(room) + 1);
    }
};

LiveLayout::LiveLayout(const std::vector<const rooms::Tsoba*>& maze, const LayoutBudget& budget,
                       const EarlierLayout* earlier)
    : state_(std::make_unique<State>())
{
    State& state = *state_;
    state.budget = budget;
    CompassPlacement placement(maze);
    state.layout.InRows = PlaceBlocks(placement, maze, budget, earlier);
    const std::vector<Block>& blocks = placement.Blocks();
    state.layout.Blocks = blocks.size();
    state.into = placement.TakeIncoming();
    ReserveWithHeadroom(state.into, maze.size());
    ReserveWithHeadroom(state.exits, maze.size());
    for (const rooms::Tsoba* room : maze)
        state.exits.push_back(rooms::ExitsOf(*room));
    for (std::size_t room = 0; room < maze.size(); ++room)
        for (std::size_t side = 0; side < Sides; ++side)
            if (state.NamesNoRoomYet(state.exits[room][side]))
                state.toNoRoom.emplace(state.exits[room][side], Link{room, side});
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        State::LiveBlock live;
        static_cast<Span&>(live) = blocks[index];
        live.OriginX = blocks[index].X - static_cast<double>(blocks[index].Left) * GridStepX;
        live.OriginY = blocks[index].Y - static_cast<double>(blocks[index].Top) * GridStepY;
        live.Rooms = blocks[index].Rooms.size();
        state.blocks.push_back(live);
        state.Take(state.RectOf(live), index);
    }
    ReserveWithHeadroom(state.blockOf, maze.size());
    ReserveWithHeadroom(state.cellOf, maze.size());
    ReserveWithHeadroom(state.layout.Places, maze.size());
    ReserveWithHeadroom(state.filled, maze.size());
    state.blockOf.resize(maze.size());
    state.cellOf.resize(maze.size());
    state.layout.Places.resize(maze.size());
    for (std::size_t room = 0; room < maze.size(); ++room) {
        state.blockOf[room] = placement.BlockOf(room);
        state.cellOf[room] = placement.CellOf(room);
        state.filled.emplace(state.blockOf[room], state.cellOf[room]);
        state.layout.Places[room] = PlaceIn(blocks[state.blockOf[room]], state.cellOf[room]);
    }
}

LiveLayout::~LiveLayout() = default;
LiveLayout::LiveLayout(LiveLayout&&) noexcept = default;
LiveLayout& LiveLayout::operator=(LiveLayout&&) noexcept = default;

const MapLayout& LiveLayout::Layout() const
{
    return state_->layout;
}

std::size_t LiveLayout::BlockOf(std::int64_t room) const
{
    return state_->blockOf[static_cast<std::size_t>(room - 1)];
}

std::vector<std::int64_t> LiveLayout::RoomsLeadingTo(std::int64_t room) const
{
    std::vector<std::int64_t> rooms;
    for (const Link& link : state_->into[static_cast<std::size_t>(room - 1)])
        rooms.push_back(static_cast<std::int64_t>(link.Room) + 1);
    return rooms;
}

std::vector<std::int64_t> LiveLayout::ExitsChanged(std::int64_t room, const rooms::RoomExits& exits)
{
    std::vector<std::int64_t> moved;
    if (room >= 1 && static_cast<std::size_t>(room) <= state_->Count()
        && state_->exits[static_cast<std::size_t>(room - 1)] != exits)
        state_->ChangeExits(static_cast<std::size_t>(room - 1), exits, moved);
    return moved;
}

std::vector<std::int64_t> LiveLayout::Appended(const rooms::RoomExits& exits)
{
    State& state = *state_;
    const std::size_t room = state.Count();
    state.exits.push_back(exits);
    state.into.emplace_back();
    state.blockOf.push_back(None);
    state.cellOf.emplace_back();
    state.layout.Places.emplace_back();
    const auto [first, last] = state.toNoRoom.equal_range(static_cast<std::int64_t>(room) + 1);
    for (auto named = first; named != last; ++named)
        state.into[room].push_back(named->second);
    state.toNoRoom.erase(first, last);
    state.AddLinks(room);
    state.PlaceRoom(room, std::nullopt);
    return {static_cast<std::int64_t>(room) + 1};
}

std::vector<std::int64_t> LiveLayout::LastRemoved()
{
    State& state = *state_;
    if (state.Count() == 0)
        return {};
    const std::size_t room = state.Count() - 1;
    state.Evict(room);
    state.RemoveLinks(room);
    for (const Link& link : state.into[room])
        state.toNoRoom.emplace(static_cast<std::int64_t>(room) + 1, link);
    state.exits.pop_back();
    state.into.pop_back();
    state.blockOf.pop_back();
    state.cellOf.pop_back();
    state.layout.Places.pop_back();
    return {};
}

std::vector<std::int64_t> LiveLayout::Deleted(std::int64_t room)
{
    State& state = *state_;
    if (room < 1 || static_cast<std::size_t>(room) > state.Count())
        return {};
    const auto index = static_cast<std::size_t>(room - 1);
    state.Evict(index);
    state.RemoveLinks(index);
    for (const Link& link : state.into[index])
        state.exits[link.Room][link.Side] = 0;
    state.RemoveAndRenumber(index);
    return {};
}

std::vector<std::int64_t> LiveLayout::PutBack(std::int64_t room, const std::vector<const rooms::Tsoba*>& maze)
{
    State& state = *state_;
    const std::size_t count = state.Count();
    if (room < 1 || static_cast<std::size_t>(room) > count + 1 || maze.size() != count + 1) {
        // Not the map this layout followed: laid out whole, its rooms kept where they stood.
        const EarlierLayout earlier = Renumbered(state.layout, 0, room);
        *this = LiveLayout(maze, state.budget, &earlier);
        std::vector<std::int64_t> moved;
        for (std::size_t index = 0; index < maze.size(); ++index) {
            const Place& now = state_->layout.Places[index];
            if (index >= earlier.Places.size() || !earlier.Places[index] || earlier.Places[index]->X != now.X
                || earlier.Places[index]->Y != now.Y)
                moved.push_back(static_cast<std::int64_t>(index) + 1);
        }
        return moved;
    }
    const auto index = static_cast<std::size_t>(room - 1);
    state.Renumber(room, +1);
    state.exits.insert(state.exits.begin() + static_cast<std::ptrdiff_t>(index), rooms::ExitsOf(*maze[index]));
    state.into.insert(state.into.begin() + static_cast<std::ptrdiff_t>(index), std::vector<Link>());
    state.blockOf.insert(state.blockOf.begin() + static_cast<std::ptrdiff_t>(index), None);
    state.cellOf.insert(state.cellOf.begin() + static_cast<std::ptrdiff_t>(index), Cell{});
    state.layout.Places.insert(state.layout.Places.begin() + static_cast<std::ptrdiff_t>(index), Place{});
    std::vector<std::int64_t> moved;
    for (std::size_t other = 0; other < maze.size(); ++other)
        if (other != index)
            if (const rooms::RoomExits now = rooms::ExitsOf(*maze[other]); now != state.exits[other])
                state.ChangeExits(other, now, moved);
    state.AddLinks(index);
    state.PlaceRoom(index, std::nullopt);
    moved.push_back(room);
    return moved;
}

} // namespace mappicture
