// \map's drawing: the rooms seen around the player on the compass grid, as
// wide as the terminal lets it be.
#include "game/tty/map_drawing.h"

#include "tests/support/case_name.h"
#include "tests/support/room_list.h"

#include <gtest/gtest.h>

namespace game::tty {
namespace {

struct DrawingCase {
    const char* Name;
    int Columns;
    std::string Drawn;
};

class MapDrawingTest : public testing::TestWithParam<DrawingCase> {};

// Hall -east-> Cellar; the hall's south exit and the cellar's east exit lead to
// rooms not visited, the cellar's north exit to a room the map lacks.
TEST_P(MapDrawingTest, DrawsWhatFitsAroundThePlayer)
{
    rooms::RoomList list = test_support::RoomListOf({{.Description = "Hall", .South = 4, .East = 2},
                                                     {.Description = "Cellar", .North = 9, .West = 1, .East = 3},
                                                     {.Description = "Pit"},
                                                     {.Description = "Garden", .North = 1},
                                                     {.Description = "Exit"}});
    PlayerMap seen;
    seen.Visit(*list.FirstRoom);
    seen.Visit(*list.FirstRoom->Next);
    list.CurrentRoom = list.FirstRoom->Next.get();
    EXPECT_EQ(MapDrawing(seen, list, GetParam().Columns), GetParam().Drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, MapDrawingTest,
    testing::Values(DrawingCase{"Wide", 200,
                                "          ?\n"
                                "┌───┐   ╔═══╗\n"
                                "│ 1 │───║ 2 ║─?\n"
                                "└───┘   ╚═══╝\n"
                                "  ?\n"},
                    // Room 1 has no place left: its exit is a star.
                    DrawingCase{"TheRoomAloneWhereNothingMoreFits", 14,
                                "    ?\n"
                                "  ╔═══╗\n"
                                "*─║ 2 ║─?\n"
                                "  ╚═══╝\n"},
                    DrawingCase{"NotEvenTheRoom", 10, ""}),
    test_support::CaseName());

} // namespace
} // namespace game::tty
