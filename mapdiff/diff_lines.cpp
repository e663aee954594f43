/*
 * Renders a MapDiff as text by walking OLD's rooms once, then NEW's appended rooms, and pushing
 * each finished line to a callback. ForEachDiffLine builds a short-lived LineMaker whose Make
 * fixes the order of the lines; DiffLines runs the same path with a callback that collects them.
 * Exits of NEW pass through the explanation's InOldNumbers before they are printed, so both sides
 * of an arrow use one numbering.
 */
#include "mapdiff/diff_lines.h"

#include "rooms/room.h"
#include "runtime/json_string.h"

namespace mapdiff {

namespace {

constexpr const char* Arrow = " \u2192 ";

std::string RoomName(std::int64_t room)
{
    return "room " + std::to_string(room);
}

class LineMaker {
public:
    LineMaker(const MapDiff& diff, const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms,
              const DiffNames& names, const std::function<void(const DiffLine&)>& take)
        : diff_(diff), explanation_(diff.Explained), old_(oldRooms), new_(newRooms), names_(names), take_(take)
    {
    }

    void Make()
    {
        // Equal maps give no lines at all, not even a summary.
        if (diff_.Equal())
            return;
        if (!diff_.Derived())
            take_({"note: " + names_.New + " does not look derived from " + names_.Old
                   + ": the explanation with the fewest changes keeps few of its rooms with their description or their "
                   "exits; the maps are compared room by room"});
        // A merge of two ascending sequences: changed moves on only when i reaches its OldRoom, so
        // diff_.Changed must be in order of OldRoom. An entry out of order would hold back each
        // one after it.
        auto changed = diff_.Changed.begin();
        for (std::int64_t i = 1; i <= explanation_.OldRooms(); ++i) {
            if (explanation_.NewNumber[static_cast<std::size_t>(i - 1)] == 0)
                take_({"delete " + RoomName(i), i, 0});
            else if (changed != diff_.Changed.end() && changed->OldRoom == i)
                Changed(*changed++);
        }
        // NEW's kept rooms are numbers 1 to Kept(), so the appended ones start right after. With
        // 14 rooms in OLD and one deleted, Kept() is 13, and j = 14 prints as "add room 15 (new
        // 14)".
        for (std::int64_t j = explanation_.Kept() + 1; j <= explanation_.NewRooms(); ++j)
            take_({"add " + RoomName(explanation_.InOldNumbers(j)) + " (new " + std::to_string(j)
                       + "): " + RoomText(new_.Room(j), true),
                   0, j});
        take_({Summary()});
    }

private:
    // A room whole: its description and four exits, NEW's in OLD's numbers.
    std::string RoomText(const rooms::Tsoba& room, bool inNew) const
    {
        std::string text = QuotedDescription(room.Description, names_.DescriptionLimit);
        for (const rooms::Direction direction : rooms::Directions) {
            const std::int64_t exit = rooms::Exit(room, direction);
            text += ", " + std::string(rooms::DirectionName(direction)) + " "
                + std::to_string(inNew ? explanation_.InOldNumbers(exit) : exit);
        }
        return text;
    }

    void Changed(const ChangedRoom& room)
    {
        const rooms::Tsoba& before = old_.Room(room.OldRoom);
        const rooms::Tsoba& after = new_.Room(room.NewRoom);
        const std::string name = RoomName(room.OldRoom);
        // Room by room, the Fields bits are not consulted: both rooms are written whole on one
        // line. Otherwise each set bit gives a line of its own, the description first and then the
        // exits in the order of rooms::Directions.
        if (!diff_.Derived()) {
            take_({name + ": " + RoomText(before, false) + Arrow + RoomText(after, true), room.OldRoom, room.NewRoom});
            return;
        }
        if (room.Fields & Bit(Field::Description))
            take_({name + " description: " + QuotedDescription(before.Description, names_.DescriptionLimit) + Arrow
                       + QuotedDescription(after.Description, names_.DescriptionLimit),
                   room.OldRoom, room.NewRoom});
        for (const rooms::Direction direction : rooms::Directions)
            if (room.Fields & Bit(ExitField(direction)))
                take_({name + " " + std::string(rooms::DirectionName(direction)) + ": "
                           + std::to_string(rooms::Exit(before, direction)) + Arrow
                           + std::to_string(explanation_.InOldNumbers(rooms::Exit(after, direction))),
                       room.OldRoom, room.NewRoom});
    }

    // AnotherAsFew is mentioned only once the count is known to be the fewest. With Changes 7 and
    // FewestPossible 5 the text ends in "none with fewer than 5" instead.
    std::string Summary() const
    {
        std::string summary = "summary: " + ChangesText(diff_.Changes);
        if (!diff_.Derived())
            return summary + ", room by room";
        if (diff_.FewestPossible < diff_.Changes)
            return summary + "; an explanation with fewer may fit, though none with fewer than "
                + std::to_string(diff_.FewestPossible);
        summary += ", the fewest of any explanation";
        return diff_.AnotherAsFew ? summary + "; another explanation has as few" : summary;
    }

    // References, not copies: what the constructor was given must outlive the LineMaker.
    const MapDiff& diff_;
    const Explanation& explanation_;
    const RoomsByNumber& old_;
    const RoomsByNumber& new_;
    const DiffNames& names_;
    const std::function<void(const DiffLine&)>& take_;
};

} // namespace

std::string QuotedDescription(std::string_view ansi, std::size_t limit)
{
    if (limit == 0 || ansi.size() <= limit)
        return runtime::JsonString(ansi);
    // Cut before quoting, so that the limit counts characters of the description, not of its
    // escapes, and no escape sequence is split.
    std::string quoted = runtime::JsonString(ansi.substr(0, limit));
    // Goes in before the last character, the closing quote, so the ellipsis stands inside the
    // literal.
    quoted.insert(quoted.size() - 1, "\u2026");
    return quoted;
}

std::string ChangesText(std::int64_t changes)
{
    return std::to_string(changes) + (changes == 1 ? " change" : " changes");
}

void ForEachDiffLine(const MapDiff& diff, const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms,
                     const DiffNames& names, const std::function<void(const DiffLine&)>& take)
{
    LineMaker(diff, oldRooms, newRooms, names, take).Make();
}

std::vector<DiffLine> DiffLines(const MapDiff& diff, const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms,
                                const DiffNames& names)
{
    std::vector<DiffLine> lines;
    ForEachDiffLine(diff, oldRooms, newRooms, names, [&](const DiffLine& line) { lines.push_back(line); });
    return lines;
}

} // namespace mapdiff
