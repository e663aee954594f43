/*
 * Draws the seen rooms around the player as boxes on a square grid, in UTF-8 text. MapDrawing
 * tries grid radii from the largest down; for each, Placed gives rooms their grid places and the
 * width needed is measured. The first radius that fits is drawn on a Canvas, exits before boxes,
 * and Canvas::Utf8 trims the blank edges and encodes the rest. One index, way, serves a room's
 * exits, Steps and rooms::Directions alike, so their orders must agree.
 */
#include "game/tty/map_drawing.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game::tty {

namespace {

// The most grid places drawn on each side of the player's room.
constexpr int MostPlaces = 3;
// Columns between two boxes, lines between two rows of boxes.
constexpr int Gap = 3;

using Place = std::pair<int, int>; // across, down; the player's room at 0, 0

// North, West, South, East, as the exits stand.
constexpr std::array<Place, 4> Steps{{{0, -1}, {-1, 0}, {0, 1}, {1, 0}}};

// The rooms placed within radius places of the player's room, breadth-first
// along the exits seen: each on the first free place its exit points to.
std::map<Place, const rooms::TNizSoba*> Placed(const PlayerMap& map, const rooms::RoomList& list, int radius)
{
    // The two maps mirror each other and are filled together: placed tells whether a grid place is
    // taken, where tells whether a room already has one, which also ends the search when exits run
    // in circles.
    std::map<Place, const rooms::TNizSoba*> placed;
    std::map<std::int64_t, Place> where;
    const rooms::TNizSoba* here = list.CurrentRoom;
    placed[{0, 0}] = here;
    where[here->Id] = {0, 0};
    std::deque<const rooms::TNizSoba*> toPlace{here};
    while (!toPlace.empty()) {
        const rooms::TNizSoba* room = toPlace.front();
        toPlace.pop_front();
        const Place at = where[room->Id];
        const SeenExits exits = map.ExitsOf(*room, list.RoomCount);
        for (std::size_t way = 0; way < exits.size(); ++way) {
            if (exits[way].What != SeenExit::Kind::ToRoom || where.contains(exits[way].Room))
                continue;
            const Place next{at.first + Steps[way].first, at.second + Steps[way].second};
            // Distance counts across and down separately, so radius 1 covers 3 by 3 places. A room
            // turned away here is not entered in where, so another room's exit may still place it.
            if (std::max(std::abs(next.first), std::abs(next.second)) > radius || placed.contains(next))
                continue;
            const rooms::TNizSoba* target = map.Rooms().at(exits[way].Room);
            placed[next] = target;
            where[target->Id] = next;
            toPlace.push_back(target);
        }
    }
    return placed;
}

// A drawing area of UTF-32 rows, so that one element is one column even for box characters, which
// take three bytes in UTF-8. Positions are not checked: callers must keep them inside the width
// and height given at construction.
class Canvas {
public:
    Canvas(int width, int height) : rows_(static_cast<std::size_t>(height), std::u32string(static_cast<std::size_t>(width), U' ')) {}

    void Put(int column, int row, char32_t c) { rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = c; }
    void Write(int column, int row, const std::u32string& text)
    {
        for (std::size_t i = 0; i < text.size(); ++i)
            Put(column + static_cast<int>(i), row, text[i]);
    }

    // Without blank rows at either end, nor blanks at the ends of rows or
    // before every row.
    std::string Utf8() const
    {
        std::string text;
        std::size_t first = 0;
        std::size_t last = rows_.size();
        const auto blank = [](const std::u32string& row) { return row.find_first_not_of(U' ') == std::u32string::npos; };
        while (first < last && blank(rows_[first]))
            ++first;
        while (last > first && blank(rows_[last - 1]))
            --last;
        // The smallest indent among the rows left is cut from each of them, which keeps them
        // aligned. With nothing drawn there are no such rows and the text stays empty.
        std::size_t margin = std::u32string::npos;
        for (std::size_t r = first; r < last; ++r)
            if (!blank(rows_[r]))
                margin = std::min(margin, rows_[r].find_first_not_of(U' '));
        for (std::size_t r = first; r < last; ++r) {
            const std::u32string& row = rows_[r];
            // A blank row between others ends at the margin, so it gives just its line feed.
            const std::size_t end = blank(row) ? margin : row.find_last_not_of(U' ') + 1;
            for (std::size_t i = margin; i < end; ++i)
                AppendUtf8(text, row[i]);
            text += '\n';
        }
        return text;
    }

private:
    // Encodes code points up to U+FFFF, in at most three bytes: '─', U+2500, becomes 0xE2 0x94
    // 0x80.
    static void AppendUtf8(std::string& text, char32_t c)
    {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    std::vector<std::u32string> rows_;
};

std::u32string Digits(std::int64_t room)
{
    const std::string digits = std::to_string(room);
    return std::u32string(digits.begin(), digits.end());
}

} // namespace

std::string MapDrawing(const PlayerMap& map, const rooms::RoomList& list, int columns)
{
    if (!list.CurrentRoom || !map.Visited(list.CurrentRoom->Id))
        return {};
    // Each radius is placed anew, since fewer rooms can also mean shorter numbers and narrower
    // boxes.
    for (int radius = MostPlaces; radius >= 0; --radius) {
        const std::map<Place, const rooms::TNizSoba*> placed = Placed(map, list, radius);
        std::size_t digits = 1;
        for (const auto& [place, room] : placed)
            digits = std::max(digits, std::to_string(room->Id).size());
        // Two frame characters and at least one blank on either side of the number. With two-digit
        // numbers and radius 3, box is 6, side is 7 and width is 3 + 7 * 9 = 66; a terminal of 60
        // columns then falls back to radius 2, which needs 48.
        const int box = static_cast<int>(digits) + 4;
        const int side = 2 * radius + 1;
        const int width = Gap + side * (box + Gap);
        if (width > columns)
            continue;
        // Each row of boxes takes three lines and one of gap; the extra line on top holds exits
        // north.
        Canvas canvas(width, 1 + side * 4);
        const auto left = [&](const Place& place) { return Gap + (place.first + radius) * (box + Gap); };
        const auto top = [&](const Place& place) { return 1 + (place.second + radius) * 4; };
        // Stubs first, so that a line between two rooms drawn later stands over them.
        for (const bool lines : {false, true}) {
            for (const auto& [place, room] : placed) {
                const SeenExits exits = map.ExitsOf(*room, list.RoomCount);
                for (std::size_t way = 0; way < exits.size(); ++way) {
                    if (exits[way].What == SeenExit::Kind::None)
                        continue;
                    const Place next{place.first + Steps[way].first, place.second + Steps[way].second};
                    const auto neighbour = placed.find(next);
                    // A line needs the exit's own room at the next place. When another room or
                    // none stands there, the exit becomes a stub.
                    const bool line = exits[way].What == SeenExit::Kind::ToRoom && neighbour != placed.end()
                        && neighbour->second->Id == exits[way].Room;
                    if (line != lines)
                        continue;
                    const char32_t mark = line ? 0 : exits[way].What == SeenExit::Kind::NotVisited ? U'?' : U'*';
                    const int middle = left(place) + box / 2;
                    switch (rooms::Directions[way]) {
                    case rooms::Direction::North:
                        canvas.Put(middle, top(place) - 1, line ? U'│' : mark);
                        break;
                    case rooms::Direction::South:
                        canvas.Put(middle, top(place) + 3, line ? U'│' : mark);
                        break;
                    case rooms::Direction::West:
                        // The stub's dash touches its own box and the blank lies on the far side,
                        // so it does not seem to reach the box beyond.
                        canvas.Write(left(place) - Gap, top(place) + 1, line ? U"───" : std::u32string{U' ', mark, U'─'});
                        break;
                    case rooms::Direction::East:
                        canvas.Write(left(place) + box, top(place) + 1, line ? U"───" : std::u32string{U'─', mark, U' '});
                        break;
                    }
                }
            }
        }
        for (const auto& [place, room] : placed) {
            const bool here = room == list.CurrentRoom;
            const std::u32string across(static_cast<std::size_t>(box - 2), here ? U'═' : U'─');
            const std::u32string number = Digits(room->Id);
            // The box is sized for the longest number, so pad is at least 2. An odd blank goes to
            // the right: where the longest has three digits, 12 gets one before and two after.
            const std::size_t pad = static_cast<std::size_t>(box - 2) - number.size();
            const std::u32string inside = std::u32string(pad / 2, U' ') + number + std::u32string(pad - pad / 2, U' ');
            const char32_t upright = here ? U'║' : U'│';
            canvas.Write(left(place), top(place), (here ? U"╔" : U"┌") + across + (here ? U"╗" : U"┐"));
            canvas.Write(left(place), top(place) + 1, upright + inside + upright);
            canvas.Write(left(place), top(place) + 2, (here ? U"╚" : U"└") + across + (here ? U"╝" : U"┘"));
        }
        return canvas.Utf8();
    }
    return {};
}

} // namespace game::tty
