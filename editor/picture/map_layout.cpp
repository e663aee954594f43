/*
 * Gives each room of a maze the centre of its box in the picture. CompassPlacement first grows
 * blocks of rooms whose exits agree on one grid; then the blocks get positions, from Graphviz or
 * in plain rows, and LayOutMap adds each room's offset within its block. A block's size comes from
 * the extents gathered while it grew, so the placement has to be complete before any block is
 * positioned. Rooms are indexes from zero in here while exits hold numbers from one, hence the
 * repeated exit - 1.
 */
#include "editor/picture/map_layout.h"

#include "mapcheck/directions.h"
#include "mapcheck/map_graph.h"

#include <graphviz/gvc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

namespace editor {

namespace {

// X grows to the east and Y to the south. Whole numbers compare exactly, so a cell reached along
// two different paths is equal to itself.
struct Cell {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    bool operator==(const Cell&) const = default;
};

struct CellHash {
    std::size_t operator()(const Cell& cell) const
    {
        // The factor keeps swapped coordinates apart: (1, 2) gives 1000005 and (2, 1) gives
        // 2000007. Cells that share a hash cost only time, because the map still compares them
        // with ==.
        return std::hash<std::int64_t>()(cell.X * 1'000'003 + cell.Y);
    }
};

// One grid place that way (the side's place in the direction order: north, west, south, east), or back.
Cell Step(Cell cell, std::size_t side, int sign = 1)
{
    // Both tables are indexed by side and must keep the order of rooms::Directions. Side 3 (east)
    // from (0, 0) gives (1, 0), and with sign -1 it gives (-1, 0), the cell from which an east
    // exit leads to (0, 0).
    constexpr std::int64_t Across[] = {0, -1, 0, 1};
    constexpr std::int64_t Down[] = {-1, 0, 1, 0};
    return {cell.X + sign * Across[side], cell.Y + sign * Down[side]};
}

std::int64_t ExitAt(const rooms::Tsoba& room, std::size_t side)
{
    return rooms::Exit(room, rooms::Directions[side]);
}

constexpr std::size_t Sides = rooms::Directions.size();

// Larger than any room or block index; it stands both for a room not yet in a block and for an
// exit that leads to no other room.
constexpr std::size_t None = static_cast<std::size_t>(-1);

// A patch of rooms on their grid: cells relative to the block's first room.
struct Block {
    std::vector<std::size_t> Rooms;
    // Zero is a correct start for all four, since the first room of a block is put at cell (0, 0).
    std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    double X = 0, Y = 0; // where its left top cell's centre goes
};

class CompassPlacement {
public:
    explicit CompassPlacement(const std::vector<const rooms::Tsoba*>& maze)
        : maze_(maze), blockOf_(maze.size(), None), cellOf_(maze.size()), incoming_(maze.size())
    {
        // The exits are also listed by the room they lead to, and the list must be complete before
        // the first Grow, which follows exits backwards as well as forwards. Exits into their own
        // room are left out: no cell lies one step from itself.
        for (std::size_t room = 0; room < maze.size(); ++room)
            for (std::size_t side = 0; side < Sides; ++side) {
                const std::int64_t exit = ExitAt(*maze[room], side);
                if (mapcheck::NamesRoom(exit, maze.size()) && static_cast<std::size_t>(exit - 1) != room)
                    incoming_[static_cast<std::size_t>(exit - 1)].push_back({room, side});
            }
        // Every room ends up in exactly one block; a room that agreed with no earlier block begins
        // its own.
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
        // Exits out of the room are checked first, then exits into it; rooms outside this block do
        // not count. With cell (2, 0), a north exit to a room at (2, -1) agrees, while one to a
        // room at (3, -1) makes the cell unfit.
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

    // A refused room is left unmarked, so it can be tried again from another neighbour at another
    // cell, and otherwise starts a block of its own later.
    void TryPlace(std::size_t room, Cell cell, std::size_t block, std::vector<std::size_t>& toVisit)
    {
        if (blockOf_[room] != None || occupied_.contains(cell) || !Agrees(room, cell, block))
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

    void Grow(std::size_t first)
    {
        const std::size_t block = blocks_.size();
        blocks_.emplace_back();
        // Cells are relative to their block and each block starts again at (0, 0), so the cells of
        // the block before must be forgotten.
        occupied_ = {};
        Put(first, {}, block);
        // Taken from the end, so growth follows the newest room first. That order decides which of
        // two rooms wants a cell first and gets it.
        std::vector<std::size_t> toVisit{first};
        while (!toVisit.empty()) {
            const std::size_t room = toVisit.back();
            toVisit.pop_back();
            for (std::size_t side = 0; side < Sides; ++side)
                if (const std::size_t other = Target(room, side); other != None)
                    TryPlace(other, Step(cellOf_[room], side), block, toVisit);
            // A one-way exit joins rooms too: if this room is at (0, 0) and another's east exit
            // leads here, that one is tried at (-1, 0).
            for (const Link& link : incoming_[room])
                TryPlace(link.Room, Step(cellOf_[room], link.Side, -1), block, toVisit);
        }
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
    // The steps lie between centres, so half a box is added at either end: three columns take 2 *
    // 196 + 132 = 524.
    return static_cast<double>(block.Right - block.Left) * GridStepX + RoomWidth;
}

double Height(const Block& block)
{
    return static_cast<double>(block.Bottom - block.Top) * GridStepY + RoomHeight;
}

// Blocks side by side in rows about as wide as they are tall together.
void PutInRows(std::vector<Block>& blocks)
{
    double area = 0;
    for (const Block& block : blocks)
        area += (Width(block) + GridStepX) * (Height(block) + GridStepY);
    // The side of a square with the blocks' joint area. Three single rooms give 3 * 328 * 184 =
    // 181056 and a row width of about 425: two fit, the second ending at 328, and the third would
    // end at 524 and starts a new row.
    const double rowWidth = std::max(std::sqrt(area), GridStepX);
    double x = 0, y = 0, rowHeight = 0;
    for (Block& block : blocks) {
        // Without the test of x, a block wider than the row would leave an empty row above itself.
        if (x > 0 && x + Width(block) > rowWidth) {
            x = 0;
            y += rowHeight + GridStepY - RoomHeight;
            rowHeight = 0;
        }
        block.X = x + RoomWidth / 2;
        block.Y = y + RoomHeight / 2;
        // Leaves 196 - 132 = 64 between blocks, the same gap as between neighbours on the grid.
        x += Width(block) + GridStepX - RoomWidth;
        rowHeight = std::max(rowHeight, Height(block));
    }
}

// Graphviz's dot with each block one box of its size and one edge for the exits between two blocks.
void LayOutBlocks(std::vector<Block>& blocks, const CompassPlacement& placement,
                  const std::vector<const rooms::Tsoba*>& maze)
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
        // The copy is cut in two at the equals sign, so that one buffer holds both the name and,
        // just behind the zero byte, the value.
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
    std::vector<Agnode_t*> nodes;
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        std::string id = std::to_string(index);
        Agnode_t* node = agnode(graph, id.data(), 1);
        // Graphviz takes node sizes in inches but gives coordinates in points, so dividing by 72
        // makes one point equal one picture unit.
        std::string inches = std::to_string(Width(blocks[index]) / PointsPerInch);
        agxset(node, width, inches.data());
        inches = std::to_string(Height(blocks[index]) / PointsPerInch);
        agxset(node, height, inches.data());
        nodes.push_back(node);
    }
    // Pairs are ordered: several exits from block 0 to block 1 make one edge, and an exit back
    // makes a second one.
    std::set<std::pair<std::size_t, std::size_t>> joined;
    for (std::size_t room = 0; room < maze.size(); ++room)
        for (std::size_t side = 0; side < Sides; ++side) {
            const std::int64_t exit = ExitAt(*maze[room], side);
            if (!mapcheck::NamesRoom(exit, maze.size()))
                continue;
            const std::size_t from = placement.BlockOf(room);
            const std::size_t to = placement.BlockOf(static_cast<std::size_t>(exit - 1));
            if (from != to && joined.emplace(from, to).second)
                agedge(graph, nodes[from], nodes[to], nullptr, 1);
        }
    gvLayout(context, graph, "dot");
    // Graphviz's y grows upwards, the picture's downwards.
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        Block& block = blocks[index];
        const pointf centre = ND_coord(nodes[index]);
        // From the centre of the whole block to that of its left top cell: a block 524 wide
        // centred at 300 gets X = 300 - 262 + 66 = 104.
        block.X = centre.x - Width(block) / 2 + RoomWidth / 2;
        block.Y = -centre.y - Height(block) / 2 + RoomHeight / 2;
    }
    // The coordinates are already copied into the blocks; the layout has to be freed while its
    // graph still exists.
    gvFreeLayout(context, graph);
    agclose(graph);
}

} // namespace

MapLayout LayOutMap(const std::vector<const rooms::Tsoba*>& maze, std::size_t mostBlocksLaidOut)
{
    MapLayout layout;
    CompassPlacement placement(maze);
    // A reference, so the positions set below are the ones read when the rooms are placed.
    std::vector<Block>& blocks = placement.Blocks();
    layout.Blocks = blocks.size();
    if (blocks.size() <= 1)
        PutInRows(blocks);
    else if (blocks.size() <= mostBlocksLaidOut)
        LayOutBlocks(blocks, placement, maze);
    else {
        PutInRows(blocks);
        layout.InRows = true;
    }
    layout.Places.resize(maze.size());
    for (std::size_t room = 0; room < maze.size(); ++room) {
        // Left and Top may be negative: with Left = -1, a room at cell X = 1 stands two steps, 392
        // units, right of the block's X.
        const Block& block = blocks[placement.BlockOf(room)];
        const Cell cell = placement.CellOf(room);
        layout.Places[room] = {block.X + static_cast<double>(cell.X - block.Left) * GridStepX,
                               block.Y + static_cast<double>(cell.Y - block.Top) * GridStepY};
    }
    return layout;
}

} // namespace editor
