/*
 * Merges two edited maps by diffing each against BASE and restating every exit as a target that
 * does not depend on either side's numbering. Each room of BASE is then settled field by field
 * from BASE's value, THEIRS' change and OURS' change, in that order, so that OURS wins. The
 * surviving rooms come first in the plan, followed by the rooms appended by OURS and then by
 * THEIRS. Only when the whole plan stands are targets turned into numbers, since an exit may lead
 * to a room planned after its own.
 */
#include "mapdiff/map_merge.h"

#include "mapdiff/diff_lines.h"
#include "mapdiff/map_diff.h"
#include "rooms/room.h"
#include "rooms/room_editing.h"
#include "runtime/excerpt.h"

#include <array>
#include <string_view>

namespace mapdiff {

namespace {

// Where an exit of the merged map leads, before its rooms are numbered.
struct ExitTarget {
    // Number is for exits below 1, which pass through unchanged. The two Added kinds stay apart so
    // that each side's first new room is a different target.
    enum class Kind : std::uint8_t { Number, BaseRoom, OursAdded, TheirsAdded, BeyondBase };
    Kind To = Kind::Number;
    std::int64_t Value = 0; // the number itself; the room of BASE; the appended room's place; how far past BASE's last room

    // Decides whether two changes of an exit are the same. Kind and value must both match, so an
    // exit that each side leads to its own new room is a conflict even when both are place 1.
    bool operator==(const ExitTarget&) const = default;
};

// A room of the merged map, its exits still targets.
struct PlannedRoom {
    // A view into the input map that supplies the text, so that map must outlive the plan.
    std::string_view Description;
    std::array<ExitTarget, 4> Exits;
};

// A field as a conflict names it: "description", or the direction of its exit.
std::string FieldName(Field field)
{
    if (field == Field::Description)
        return "description";
    // Relies on Description being field 0 and the exit fields following in the order of
    // rooms::Directions: field 1 takes direction 0.
    return std::string(rooms::DirectionName(rooms::Directions[static_cast<std::size_t>(field) - 1]));
}

// One side's edits of BASE, and its values in terms both sides share.
class SideEdits {
public:
    // Runs the diff at once; the other members only look up its result. The table of changes has
    // one slot more than BASE has rooms, so a room number indexes it directly and slot 0 stays
    // unused.
    SideEdits(const RoomsByNumber& base, const RoomsByNumber& side, ExitTarget::Kind added)
        : rooms_(side), diff_(DiffMaps(base, side)), added_(added),
          changed_(static_cast<std::size_t>(base.Count() + 1), 0)
    {
        // Rooms that the diff does not list keep 0, which reads as unchanged.
        for (const ChangedRoom& room : diff_.Changed)
            changed_[static_cast<std::size_t>(room.OldRoom)] = room.Fields;
    }

    const Explanation& Explained() const { return diff_.Explained; }
    bool Derived() const { return diff_.Derived(); }
    std::int64_t NumberOf(std::int64_t baseRoom) const
    {
        // The table starts at room 1, and holds 0 for a room this side deleted. Such a room must
        // not be passed on to Planned, which needs a real number.
        return diff_.Explained.NewNumber[static_cast<std::size_t>(baseRoom - 1)];
    }
    bool Deleted(std::int64_t baseRoom) const { return NumberOf(baseRoom) == 0; }
    FieldSet Changed(std::int64_t baseRoom) const { return changed_[static_cast<std::size_t>(baseRoom)]; }

    // Where an exit of this side leads.
    ExitTarget Target(std::int64_t exit) const
    {
        // A side's kept rooms come first and its appended ones after them. With 4 kept of 6 rooms,
        // exit 3 is looked up as a room of BASE, exit 5 is appended room 1, and exit 8 lies 4
        // beyond the kept rooms.
        const Explanation& explained = diff_.Explained;
        if (exit < 1)
            return {ExitTarget::Kind::Number, exit};
        if (exit <= explained.Kept())
            return {ExitTarget::Kind::BaseRoom, explained.OldNumber[static_cast<std::size_t>(exit - 1)]};
        if (exit <= explained.NewRooms())
            return {added_, exit - explained.Kept()};
        // Counted from the kept rooms so that it compares with BaseTarget: exit 12 in a BASE of 10
        // rooms gives 2, and so does exit 11 on a side that kept 9.
        return {ExitTarget::Kind::BeyondBase, exit - explained.Kept()};
    }

    // The room this side has for a room of BASE, or an appended one.
    PlannedRoom Planned(std::int64_t number) const
    {
        const rooms::Tsoba& room = rooms_.Room(number);
        PlannedRoom planned{room.Description.View(), {}};
        for (const rooms::Direction direction : rooms::Directions)
            planned.Exits[rooms::DirectionIndex(direction)] = Target(rooms::Exit(room, direction));
        return planned;
    }

private:
    // Held by reference, so the side's map must outlive this object.
    const RoomsByNumber& rooms_;
    MapDiff diff_;
    ExitTarget::Kind added_;
    std::vector<FieldSet> changed_; // per room of BASE
};

// SideEdits::Target for BASE itself, where no room is deleted or appended and each number within
// the map already names its room.
ExitTarget BaseTarget(std::int64_t exit, std::int64_t baseRooms)
{
    if (exit < 1)
        return {ExitTarget::Kind::Number, exit};
    if (exit <= baseRooms)
        return {ExitTarget::Kind::BaseRoom, exit};
    return {ExitTarget::Kind::BeyondBase, exit - baseRooms};
}

// Holds the state of one merge: both diffs, the new number of each room of BASE, and the result as
// it grows. MergedRoom decides what stays, and Numbered may be used only after those decisions are
// complete.
class Merge {
public:
    Merge(const RoomsByNumber& base, const RoomsByNumber& ours, const RoomsByNumber& theirs)
        : base_(base), ours_(base, ours, ExitTarget::Kind::OursAdded),
          theirs_(base, theirs, ExitTarget::Kind::TheirsAdded),
          number_(static_cast<std::size_t>(base.Count() + 1), 0)
    {
    }

    // Plans all rooms first and numbers their exits afterwards. If room 2 of a BASE of 3 goes,
    // number_ holds 1, 0 and 2 for rooms 1 to 3, and kept_ becomes 2.
    MergeResult Run()
    {
        std::vector<PlannedRoom> planned;
        for (std::int64_t room = 1; room <= base_.Count(); ++room)
            if (const std::optional<PlannedRoom> kept = MergedRoom(room)) {
                planned.push_back(*kept);
                number_[static_cast<std::size_t>(room)] = static_cast<std::int64_t>(planned.size());
            }
        // Taken before the appended rooms join the plan, because Numbered counts their places from
        // here.
        kept_ = static_cast<std::int64_t>(planned.size());
        // OURS' new rooms must go in before THEIRS', the order that Numbered assumes.
        for (std::int64_t j = ours_.Explained().Kept() + 1; j <= ours_.Explained().NewRooms(); ++j)
            planned.push_back(ours_.Planned(j));
        for (std::int64_t j = theirs_.Explained().Kept() + 1; j <= theirs_.Explained().NewRooms(); ++j)
            planned.push_back(theirs_.Planned(j));

        result_.OursDerived = ours_.Derived();
        result_.TheirsDerived = theirs_.Derived();
        for (const PlannedRoom& room : planned) {
            rooms::AddRoom(result_.Merged);
            rooms::Tsoba& made = result_.Merged.LastRoom->Room;
            made.Description = room.Description;
            rooms::RoomExits exits{};
            for (std::size_t side = 0; side < exits.size(); ++side)
                exits[side] = Numbered(room.Exits[side]);
            rooms::SetExits(made, exits);
        }
        result_.Merged.CurrentRoom = nullptr;
        // The result is moved out of the member, so Run can be called once for each Merge.
        return std::move(result_);
    }

private:
    // Room of BASE as the merge keeps it, or nothing when it goes.
    std::optional<PlannedRoom> MergedRoom(std::int64_t room)
    {
        const bool oursDeleted = ours_.Deleted(room);
        const bool theirsDeleted = theirs_.Deleted(room);
        // Both sides agree on the deletion, so there is nothing to report.
        if (oursDeleted && theirsDeleted)
            return std::nullopt;
        if (oursDeleted) {
            // The deletion stands either way; a conflict is recorded only if it discards a change
            // THEIRS made.
            if (theirs_.Changed(room))
                Conflict(room, std::nullopt, "theirs changed its " + FieldList(theirs_.Changed(room))
                             + "; ours kept: the room stays deleted");
            return std::nullopt;
        }
        if (theirsDeleted) {
            if (!ours_.Changed(room))
                return std::nullopt;
            // OURS' change outweighs the deletion, so control goes on below and the room is built
            // from BASE and OURS alone.
            Conflict(room, std::nullopt, "theirs deleted it, ours changed its " + FieldList(ours_.Changed(room))
                         + "; ours kept: the room stays");
        }
        // BASE's values are the starting point, so a field that neither side changed keeps its
        // target and still follows the final numbering.
        const rooms::Tsoba& original = base_.Room(room);
        PlannedRoom merged{original.Description.View(), {}};
        for (const rooms::Direction direction : rooms::Directions)
            merged.Exits[rooms::DirectionIndex(direction)] = BaseTarget(rooms::Exit(original, direction), base_.Count());
        const PlannedRoom ourRoom = ours_.Planned(ours_.NumberOf(room));
        // A room deleted by THEIRS has number 0, which Planned cannot look up. The matching 0 in
        // theirFields keeps the empty optional from being read below.
        const std::optional<PlannedRoom> theirRoom
            = theirsDeleted ? std::nullopt : std::make_optional(theirs_.Planned(theirs_.NumberOf(room)));
        const FieldSet ourFields = ours_.Changed(room);
        const FieldSet theirFields = theirsDeleted ? 0 : theirs_.Changed(room);

        if (const auto field = Bit(Field::Description); theirFields & field)
            merged.Description = theirRoom->Description;
        if (const auto field = Bit(Field::Description); ourFields & field) {
            // The same new text on both sides is one change and no conflict.
            if ((theirFields & field) && theirRoom->Description != ourRoom.Description)
                Conflict(room, Field::Description, FieldName(Field::Description) + ": ours "
                             + QuotedDescription(ourRoom.Description, runtime::ExcerptCharacters) + ", theirs "
                             + QuotedDescription(theirRoom->Description, runtime::ExcerptCharacters) + "; ours kept");
            merged.Description = ourRoom.Description;
        }
        for (const rooms::Direction direction : rooms::Directions) {
            const std::size_t side = rooms::DirectionIndex(direction);
            const FieldSet field = Bit(ExitField(direction));
            // THEIRS' exit is put in first and OURS' may replace it below, so a change on one side
            // alone is taken from whichever side made it.
            if (theirFields & field)
                merged.Exits[side] = theirRoom->Exits[side];
            if (ourFields & field) {
                // Targets are compared, not numbers: if OURS deleted room 1, its exit 4 and
                // THEIRS' exit 5 can both mean room 5 of BASE and agree.
                if ((theirFields & field) && theirRoom->Exits[side] != ourRoom.Exits[side])
                    Conflict(room, ExitField(direction), std::string(rooms::DirectionName(direction)) + ": ours "
                                 + TargetText(ourRoom.Exits[side]) + ", theirs " + TargetText(theirRoom->Exits[side])
                                 + "; ours kept");
                merged.Exits[side] = ourRoom.Exits[side];
            }
        }
        return merged;
    }

    // Records the conflict only; the caller has already chosen or goes on to choose the value.
    // MergedRoom runs in BASE's order, so the conflicts are stored in that order too.
    void Conflict(std::int64_t room, std::optional<Field> field, const std::string& what)
    {
        const std::int64_t ours = ours_.Deleted(room) ? 0 : ours_.NumberOf(room);
        const std::int64_t theirs = theirs_.Deleted(room) ? 0 : theirs_.NumberOf(room);
        const std::string where = "room " + std::to_string(room)
            + (ours ? " (ours " + std::to_string(ours) + ")" : std::string(" (deleted on ours)"));
        // With a field, the text goes straight on to its name, as in "room 5 (ours 4) north: ...";
        // without one, a colon follows the room.
        result_.Conflicts.push_back({room, ours, theirs, field, "conflict: " + where + (field ? " " : ": ") + what});
    }

    static std::string FieldList(FieldSet fields)
    {
        std::string list;
        const int count = FieldCount(fields);
        int listed = 0;
        for (std::size_t field = 0; field <= static_cast<std::size_t>(Field::East); ++field) {
            if (!(fields & (1u << field)))
                continue;
            // The separator depends on how many fields came before: three fields read
            // "description, north and east", two read "north and east".
            list += std::string(listed == 0 ? "" : listed + 1 == count ? " and " : ", ") + FieldName(static_cast<Field>(field));
            ++listed;
        }
        return list;
    }

    // A target in BASE's numbers, with OURS' beside a room of BASE.
    std::string TargetText(const ExitTarget& target) const
    {
        switch (target.To) {
        case ExitTarget::Kind::Number: return std::to_string(target.Value);
        case ExitTarget::Kind::BaseRoom:
            return std::to_string(target.Value)
                + (ours_.Deleted(target.Value) ? std::string(" (deleted on ours)")
                                               : " (ours " + std::to_string(ours_.NumberOf(target.Value)) + ")");
        case ExitTarget::Kind::OursAdded:
            // Turns the place among appended rooms back into the side's own number, undoing
            // SideEdits::Target: with 4 rooms kept, place 2 is room 6.
            return "ours' new room " + std::to_string(ours_.Explained().Kept() + target.Value);
        case ExitTarget::Kind::TheirsAdded:
            return "theirs' new room " + std::to_string(theirs_.Explained().Kept() + target.Value);
        case ExitTarget::Kind::BeyondBase: return std::to_string(NumberedOn(target.Value, base_.Count()));
        }
        return {};
    }

    // Turns a target into a number of the merged map. With 3 rooms kept and 2 appended by OURS,
    // OURS' second new room is 5 and THEIRS' first is 6.
    std::int64_t Numbered(const ExitTarget& target) const
    {
        switch (target.To) {
        case ExitTarget::Kind::Number: return target.Value;
        // An exit to a room that did not survive becomes 0 here, even if only the other side
        // deleted that room.
        case ExitTarget::Kind::BaseRoom: return number_[static_cast<std::size_t>(target.Value)];
        case ExitTarget::Kind::OursAdded: return kept_ + target.Value;
        case ExitTarget::Kind::TheirsAdded: return kept_ + ours_.Explained().Appended + target.Value;
        case ExitTarget::Kind::BeyondBase: return NumberedOn(target.Value, kept_);
        }
        return 0;
    }

    // The three input maps are referred to, not owned, and must outlive the merge.
    const RoomsByNumber& base_;
    SideEdits ours_;
    SideEdits theirs_;
    std::vector<std::int64_t> number_; // per room of BASE: its number in the merged map, 0 when it goes
    std::int64_t kept_ = 0;
    MergeResult result_;
};

} // namespace

MergeResult MergeMaps(const RoomsByNumber& base, const RoomsByNumber& ours, const RoomsByNumber& theirs)
{
    return Merge(base, ours, theirs).Run();
}

} // namespace mapdiff
