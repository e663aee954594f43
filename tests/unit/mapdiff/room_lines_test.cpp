// The text git shows of a map: a line a room, exits named by the rooms they lead to.

#include "mapdiff/room_lines.h"
#include "rooms/room_editing.h"
#include "tests/support/room_list.h"
#include "tests/unit/mapdiff/edit_scripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

namespace mapdiff {
namespace {

using test_support::RoomListOf;

// Tests the text WriteRoomLines gives for a map: word for word on a small map, then on random maps
// for which lines an edit may change. LinesOf writes a list to a string and splits it at the
// newlines, so that line k - 1 is room k; this holds because a line break inside a description is
// written as an escape. The random test edits copies and compares their lines with those of the
// untouched start.
std::vector<std::string> LinesOf(const rooms::RoomList& list)
{
    std::ostringstream out;
    WriteRoomLines(out, RoomsByNumber(list));
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(RoomLines, NameEachExitByTheStartOfItsRoom)
{
    // A room's own description is printed whole, and only the names in exits are cut. The third
    // room's exits, 9 and -1, lie outside the three rooms and are printed as numbers, while the
    // second's exit to 2 is its own number.
    const rooms::RoomList list = RoomListOf({
        {.Description = "A hall whose roof fell long ago, open to the sky.", .West = 2, .East = 3},
        {.Description = "Twin cellars lie side by side under the keep: this is the left one.", .North = 1, .South = 2},
        {.Description = "Twin cellars lie side by side under the keep:\r\nthis is the right one.", .North = 9, .West = -1},
    });
    // The twins' names start alike, so their numbers follow.
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{
        "\"A hall whose roof fell long ago, open to the sky.\" | west: \"Twin cellars lie side by side under the \u2026\" #2"
        " | east: \"Twin cellars lie side by side under the \u2026\" #3",
        "\"Twin cellars lie side by side under the keep: this is the left one.\" | north: \"A hall whose roof fell long "
        "ago, open to\u2026\" | south: itself",
        "\"Twin cellars lie side by side under the keep:\\r\\nthis is the right one.\" | north: 9 (no room) | west: -1 (no room)",
    }));
    EXPECT_EQ(LinesOf(RoomListOf({})), std::vector<std::string>{});
}

// Brisi of one room changes its own line and those of the rooms that led into
// it, however many rooms follow it; a description changed after its start, its own line only.
TEST(RoomLines, ChangeOnlyWhereTheMapChanged)
{
    std::mt19937_64 random(7);
    fixtures::FreshTexts texts("room");
    const std::string tail = ", and then its description goes on well beyond the start that names it";
    for (int run = 0; run < 20; ++run) {
        // Each text carries its own count near the start, so no two names are cut to the same
        // words. Names alike would be followed by room numbers, and a deletion would then change
        // lines far from it.
        rooms::RoomList start = fixtures::RandomMapOfOwnTexts(random, 200, texts);
        for (rooms::TNizSoba* node = start.FirstRoom.get(); node; node = node->Next.get())
            node->Room.Description = std::string(node->Room.Description.View()) + tail;
        const std::int64_t doomed = std::uniform_int_distribution<std::int64_t>(1, 200)(random);
        // A copy, because the exits that led to the doomed room are looked up in start below, and
        // DeleteRoom clears them in the map it edits.
        rooms::RoomList edited = rooms::CopyRooms(start);
        rooms::DeleteRoom(edited, doomed);
        const std::vector<std::string> before = LinesOf(start);
        const std::vector<std::string> after = LinesOf(edited);
        // Stops here on a wrong count, since the lines are indexed by room below.
        ASSERT_EQ(after.size(), 199u);
        for (std::int64_t room = 1; room <= 200; ++room) {
            if (room == doomed)
                continue;
            const rooms::RoomExits exits = rooms::ExitsOf(rooms::FindRoom(start, room)->Room);
            const bool ledThere = std::find(exits.begin(), exits.end(), doomed) != exits.end();
            // With room 10 deleted, room 5 is still at index 4, and room 11, now 10, is at index
            // 9.
            const std::string& now = after[static_cast<std::size_t>(room < doomed ? room - 1 : room - 2)];
            // Checked both ways: a line must change if its room led to the doomed one and must
            // stay the same if not.
            EXPECT_EQ(now == before[static_cast<std::size_t>(room - 1)], !ledThere) << "room " << room << " of 200, room "
                                                                                       << doomed << " deleted";
        }

        rooms::RoomList described = rooms::CopyRooms(start);
        rooms::Tsoba& room = rooms::FindRoom(described, doomed)->Room;
        // The words go after the tail, well past the part used as a name, so rooms leading here
        // keep their lines.
        room.Description = std::string(room.Description.View()) + " and on";
        const std::vector<std::string> redescribed = LinesOf(described);
        for (std::size_t line = 0; line < before.size(); ++line)
            EXPECT_EQ(redescribed[line] == before[line], line + 1 != static_cast<std::size_t>(doomed));
    }
}

} // namespace
} // namespace mapdiff
