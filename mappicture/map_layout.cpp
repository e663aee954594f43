#include "mappicture/map_layout.h"

#include "mapcheck/directions.h"
#include "mapcheck/map_graph.h"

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

namespace editor {

namespace {

struct Cell {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    bool operator==(const Cell&) const = default;
};

struct CellHash {
    std::size_t operator()(const Cell& cell) const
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

// A patch of rooms on their grid: cells relative to the block's first room.
struct Block {
    std::vector<std::size_t> Rooms;
    std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    double X = 0, Y = 0; // where its left top cell's centre goes
};

class CompassPlacement {
public:
    explicit CompassPlacement(const std::vector<const rooms::Tsoba*>& maze)
        : maze_(maze), blockOf_(maze.size(), None), cellOf_(maze.size()), incoming_(maze.size())
    {
        for (std::size_t room = 0; room < maze.size(); ++room)
            for (std::size_t side = 0; side < Sides; ++side) {
                const std::int64_t exit = ExitAt(*maze[room], side);
                if (mapcheck::NamesRoom(exit, maze.size()) && static_cast<std::size_t>(exit - 1) != room)
                    incoming_[static_cast<std::size_t>(exit - 1)].push_back({room, side});
            }
        for (std::size_t room = 0; room < maze.size(); ++room)
            if (blockOf_[room] == None)
                Grow(room);
    }

    std::vector<Block>& Blocks() { return blocks_; }
    std::size_t BlockOf(std::size_t room) const { return blockOf_[room]; }
    Cell CellOf(std::size_t room) const { return cellOf_[room]; }

private:
    struct Link {
        std::size_t Room;
        std::size_t Side; // of the exit from Room
    };

    std::size_t Target(std::size_t room, std::size_t side) const
    {
        const std::int64_t exit = ExitAt(*maze_[room], side);
        if (!mapcheck::NamesRoom(exit, maze_.size()) || static_cast<std::size_t>(exit - 1) == room)
            return None;
        return static_cast<std::size_t>(exit - 1);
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

    // A block folds: beyond FoldPlaces grid places on a side it grows only while
    // its sides stay within MostSideRatio of each other.
    static bool KeepsItsShape(const Block& block, Cell cell)
    {
        const std::int64_t across = std::max(block.Right, cell.X) - std::min(block.Left, cell.X) + 1;
        const std::int64_t down = std::max(block.Bottom, cell.Y) - std::min(block.Top, cell.Y) + 1;
        if (across <= FoldPlaces && down <= FoldPlaces)
            return true;
        const double width = static_cast<double>(across - 1) * GridStepX + RoomWidth;
        const double height = static_cast<double>(down - 1) * GridStepY + RoomHeight;
        return std::max(width, height) <= MostSideRatio * std::min(width, height);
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

// Where blocks stand, for finding free room for one more.
class Occupancy {
public:
    struct Rect {
        double Left, Top, Right, Bottom;
    };

    // Free of every block taken, with some space left between them (less
    // than rows leave, since Graphviz may have put blocks closer).
    bool Free(const Rect& rect) const
    {
        constexpr double Space = Gap / 4;
        bool free = true;
        ForEachTile(rect, [&](Cell tile) {
            if (const auto found = tiles_.find(tile); free && found != tiles_.end())
                for (const Rect& other : found->second)
                    if (rect.Left < other.Right + Space && other.Left < rect.Right + Space
                        && rect.Top < other.Bottom + Space && other.Top < rect.Bottom + Space)
                        free = false;
        });
        return free;
    }

    void Take(const Rect& rect)
    {
        ForEachTile(rect, [&](Cell tile) { tiles_[tile].push_back(rect); });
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

    std::unordered_map<Cell, std::vector<Rect>, CellHash> tiles_;
};

Occupancy::Rect RectAt(const Block& block, double x, double y)
{
    const double left = x - RoomWidth / 2, top = y - RoomHeight / 2;
    return {left, top, left + Width(block), top + Height(block)};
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
        occupied.Take(rect);
        blocks[index].X = x;
        blocks[index].Y = y;
        left = std::min(left, rect.Left);
        right = std::max(right, rect.Right);
        bottom = std::max(bottom, rect.Bottom);
    };
    constexpr int Rings = 3;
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
        bool placed = false;
        for (int ring = 0; ring <= Rings && !placed; ++ring)
            for (int dy = -ring; dy <= ring && !placed; ++dy)
                for (int dx = -ring; dx <= ring && !placed; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != ring)
                        continue;
                    const double x = wanted[index]->X + dx * GridStepX;
                    const double y = wanted[index]->Y + dy * GridStepY;
                    if (occupied.Free(RectAt(blocks[index], x, y))) {
                        put(index, x, y);
                        placed = true;
                    }
                }
        if (!placed)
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
    std::vector<Block>& blocks = placement.Blocks();
    layout.Blocks = blocks.size();
    if (earlier) {
        KeepPlaces(blocks, placement, *earlier);
        layout.InRows = earlier->InRows;
    } else if (const std::optional<std::vector<BlockLink>> links
               = blocks.size() <= budget.Blocks ? BlockLinks(placement, maze, budget.Links) : std::nullopt) {
        Arrange(blocks, *links);
    } else {
        std::vector<std::size_t> every(blocks.size());
        for (std::size_t index = 0; index < every.size(); ++index)
            every[index] = index;
        PutInRows(blocks, every);
        layout.InRows = true;
    }
    layout.Places.resize(maze.size());
    for (std::size_t room = 0; room < maze.size(); ++room) {
        const Block& block = blocks[placement.BlockOf(room)];
        const Cell cell = placement.CellOf(room);
        layout.Places[room] = {block.X + static_cast<double>(cell.X - block.Left) * GridStepX,
                               block.Y + static_cast<double>(cell.Y - block.Top) * GridStepY};
    }
    return layout;
}

} // namespace editor
