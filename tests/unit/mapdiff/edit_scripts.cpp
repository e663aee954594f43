/*
 * Makes random maps, edits them while recording where each room came from, and derives from that
 * record what a diff or a merge is expected to report. EditedMap changes its copy through the room
 * list's own functions and keeps one origin per room in step: the start's number for a room of the
 * start, a negative number for an appended one. EditsOf and MergeOf read these origins instead of
 * searching for a match between the maps. Both need the very start that the EditedMap was made
 * from, since origins are used as indexes into it.
 */
#include "tests/unit/mapdiff/edit_scripts.h"

#include "rooms/room_editing.h"
#include "tests/support/room_list.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <variant>

namespace mapdiff::fixtures {

namespace {

rooms::RoomExits RandomExits(std::mt19937_64& random, std::int64_t rooms)
{
    // Negative draws become 0, so some exits lead nowhere. For 9 rooms the range is -3 to 9, and 4
    // of its 13 values end as 0.
    std::uniform_int_distribution<std::int64_t> target(-rooms / 3, rooms);
    rooms::RoomExits exits{};
    for (std::int64_t& exit : exits)
        exit = std::max<std::int64_t>(0, target(random));
    return exits;
}

// Both ends are included, and from must not be greater than to.
std::int64_t Pick(std::mt19937_64& random, std::int64_t from, std::int64_t to)
{
    return std::uniform_int_distribution<std::int64_t>(from, to)(random);
}

// The room must be in the list, as the node found is used without a check.
rooms::Tsoba& RoomAt(const rooms::RoomList& list, std::int64_t room)
{
    return rooms::FindRoom(list, room)->Room;
}

// The rooms by number, so that reading every one costs no walk each.
class Indexed {
public:
    explicit Indexed(const rooms::RoomList& list)
    {
        for (const rooms::TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get())
            rooms_.push_back(&node->Room);
    }
    const rooms::Tsoba& operator[](std::int64_t room) const { return *rooms_[static_cast<std::size_t>(room - 1)]; }

private:
    // These point into the list's own nodes, so the list must outlive the index and lose no rooms
    // while it is used.
    std::vector<const rooms::Tsoba*> rooms_;
};

// Where each room of the start went in an edited map.
struct Whereabouts {
    std::vector<std::int64_t> OfStart; // per room of the start (at its number): its number now, 0 gone
    // Counts down from all rooms of the start, one for each that is still there.
    std::int64_t Gone = 0;
};

// If room 2 of 4 was deleted and one room appended, the origins are 1, 3, 4, -1. OfStart then
// holds 1, 0, 2, 3 for rooms 1 to 4, and Gone is 1.
Whereabouts WhereaboutsOf(std::int64_t startRooms, const EditedMap& edited)
{
    Whereabouts where{std::vector<std::int64_t>(static_cast<std::size_t>(startRooms + 1), 0), startRooms};
    for (std::size_t k = 0; k < edited.Origins().size(); ++k)
        if (const Origin origin = edited.Origins()[k]; origin > 0) {
            where.OfStart[static_cast<std::size_t>(origin)] = static_cast<std::int64_t>(k + 1);
            --where.Gone;
        }
    return where;
}

// The fields of a kept room that differ from the start's, its exits taken as
// leading to the same rooms as before when only deletions touched them.
FieldSet FieldsChanged(const rooms::Tsoba& before, const rooms::Tsoba& after, const Whereabouts& where,
                       std::int64_t startRooms)
{
    FieldSet fields = before.Description.View() == after.Description.View() ? 0 : Bit(Field::Description);
    for (const rooms::Direction direction : rooms::Directions) {
        const std::int64_t exit = rooms::Exit(before, direction);
        // An exit to a deleted room is expected to be 0, and one beyond the map to drop by the
        // number of deletions: 9 becomes 8 when one of four rooms is gone. Without this, every
        // renumbering would count as a change.
        const std::int64_t expected = exit < 1 ? exit
            : exit > startRooms                ? exit - where.Gone
                                               : where.OfStart[static_cast<std::size_t>(exit)];
        if (rooms::Exit(after, direction) != expected)
            fields |= Bit(ExitField(direction));
    }
    return fields;
}

// A room as both sides name it: a room of the start, an appended room of one side, or a number.
struct Identity {
    enum class Kind { Number, Start, Ours, Theirs } Of = Kind::Number;
    // For an appended room this is its negative origin. Both sides can have an origin -1, and only
    // the kind tells those rooms apart.
    std::int64_t Value = 0;
    bool operator==(const Identity&) const = default;
    // Needed for the key of the map in MergeOf; the kind is compared first, then the value.
    bool operator<(const Identity& other) const
    {
        return Of != other.Of ? Of < other.Of : Value < other.Value;
    }
};

// Map is a reference and Rooms holds pointers into it, so the edited map must stay alive and
// unedited while its Side is in use.
struct Side {
    const EditedMap& Map;
    Indexed Rooms;
    Whereabouts Where;
    Identity::Kind Added;

    Identity IdentityOf(std::int64_t exit) const
    {
        // An exit that names no room of this side has no identity to follow and stays a plain
        // number.
        if (exit < 1 || exit > static_cast<std::int64_t>(Map.Origins().size()))
            return {Identity::Kind::Number, exit};
        const Origin origin = Map.Origins()[static_cast<std::size_t>(exit - 1)];
        return origin > 0 ? Identity{Identity::Kind::Start, origin} : Identity{Added, origin};
    }
};

// A room's five fields in the order of Field: the description, then where each exit leads.
using FieldValue = std::variant<std::string, Identity>;
using PlannedRoom = std::array<FieldValue, 5>;

PlannedRoom Planned(const rooms::Tsoba& room, const std::function<Identity(std::int64_t)>& identityOf)
{
    // The other four entries start as empty strings, the variant's first alternative. The loop
    // must replace each with an Identity, which MergeOf later reads from them.
    PlannedRoom planned{std::string(room.Description.View())};
    for (const rooms::Direction direction : rooms::Directions)
        planned[static_cast<std::size_t>(ExitField(direction))] = identityOf(rooms::Exit(room, direction));
    return planned;
}

PlannedRoom PlannedFrom(const Side& side, std::int64_t number)
{
    return Planned(side.Rooms[number], [&](std::int64_t exit) { return side.IdentityOf(exit); });
}

} // namespace

// Descriptions are picked with repetition, so rooms can look alike. With any rooms to make, texts
// must not be empty, or the range for Pick would end at -1.
rooms::RoomList RandomMap(std::mt19937_64& random, std::int64_t rooms, const std::vector<std::string>& texts)
{
    rooms::RoomList list;
    for (std::int64_t k = 0; k < rooms; ++k) {
        rooms::AddRoom(list);
        list.LastRoom->Room.Description = texts[static_cast<std::size_t>(Pick(random, 0, static_cast<std::int64_t>(texts.size()) - 1))];
        // The range is the final number of rooms, so an exit may lead to a room that is added
        // later.
        rooms::SetExits(list.LastRoom->Room, RandomExits(random, rooms));
    }
    list.CurrentRoom = nullptr;
    return list;
}

// Descriptions come from texts one after another instead of from a pool, so random is spent on the
// exits alone.
rooms::RoomList RandomMapOfOwnTexts(std::mt19937_64& random, std::int64_t rooms, FreshTexts& texts)
{
    rooms::RoomList list;
    for (std::int64_t k = 0; k < rooms; ++k) {
        rooms::AddRoom(list);
        list.LastRoom->Room.Description = texts.Next();
        rooms::SetExits(list.LastRoom->Room, RandomExits(random, rooms));
    }
    list.CurrentRoom = nullptr;
    return list;
}

std::vector<RoomSpec> SpecsOf(const rooms::RoomList& list)
{
    std::vector<RoomSpec> specs;
    for (const rooms::TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get())
        specs.push_back({std::string(node->Room.Description.View()), node->Room.North, node->Room.West,
                         node->Room.South, node->Room.East});
    return specs;
}

// Edits go to a copy, which leaves the start as it was for the comparison in EditsOf and MergeOf.
EditedMap::EditedMap(const rooms::RoomList& start) : rooms_(rooms::CopyRooms(start))
{
    for (std::int64_t k = 1; k <= rooms_.RoomCount; ++k)
        origins_.push_back(k);
}

void EditedMap::Append(const std::string& description, const rooms::RoomExits& exits)
{
    rooms::AddRoom(rooms_);
    rooms_.LastRoom->Room.Description = description;
    rooms::SetExits(rooms_.LastRoom->Room, exits);
    // Counting down gives each appended room an origin of its own, not used again even if that
    // room is deleted.
    origins_.push_back(--appended_);
}

void EditedMap::Delete(std::int64_t room)
{
    rooms::DeleteRoom(rooms_, room);
    // Later origins move down one place, just as the later rooms move down one number. Skipping
    // this would tie every later room to the wrong origin.
    origins_.erase(origins_.begin() + (room - 1));
}

// The origin stays, so a room counts as the same one however much of it is rewritten.
void EditedMap::Describe(std::int64_t room, const std::string& description)
{
    RoomAt(rooms_, room).Description = description;
}

void EditedMap::SetExit(std::int64_t room, rooms::Direction direction, std::int64_t target)
{
    rooms::Exit(RoomAt(rooms_, room), direction) = target;
}

void EditedMap::EditAtRandom(std::mt19937_64& random, int count, FreshTexts& texts)
{
    for (int edit = 0; edit < count; ++edit) {
        const std::int64_t rooms = rooms_.RoomCount;
        // An empty map has no room to delete or change, so the only edit left is to append.
        switch (rooms == 0 ? 0 : Pick(random, 0, 3)) {
        // One more than the present count lets the new room have an exit to itself.
        case 0: Append(texts.Next(), RandomExits(random, rooms + 1)); break;
        case 1: Delete(Pick(random, 1, rooms)); break;
        case 2: Describe(Pick(random, 1, rooms), texts.Next()); break;
        default:
            SetExit(Pick(random, 1, rooms), rooms::Directions[static_cast<std::size_t>(Pick(random, 0, 3))],
                    Pick(random, 0, rooms));
        }
    }
}

// Compares the end state with the start, not the edits one by one. A room appended and then
// deleted leaves no trace, a description changed and put back is no change, and a room changed
// before its deletion is only deleted.
ScriptEdits EditsOf(const rooms::RoomList& start, const EditedMap& edited)
{
    const std::int64_t startRooms = start.RoomCount;
    const Whereabouts where = WhereaboutsOf(startRooms, edited);
    const Indexed before(start);
    const Indexed after(edited.Rooms());
    ScriptEdits edits;
    for (std::int64_t room = 1; room <= startRooms; ++room) {
        const std::int64_t now = where.OfStart[static_cast<std::size_t>(room)];
        if (now == 0) {
            edits.Deleted.push_back(room);
            continue;
        }
        if (const FieldSet fields = FieldsChanged(before[room], after[now], where, startRooms))
            edits.Changed.push_back({room, now, fields});
    }
    for (std::size_t k = 0; k < edited.Origins().size(); ++k)
        if (edited.Origins()[k] < 0)
            edits.Added.push_back(static_cast<std::int64_t>(k + 1));
    return edits;
}

// The merged map has the surviving rooms of the start in their old order, then our appended rooms,
// then theirs. Rooms are first planned with exits as identities, and get numbers only once all of
// them have a place.
ExpectedMerge MergeOf(const rooms::RoomList& start, const EditedMap& ours, const EditedMap& theirs)
{
    const std::int64_t startRooms = start.RoomCount;
    const Indexed base(start);
    const Side sides[] = {{ours, Indexed(ours.Rooms()), WhereaboutsOf(startRooms, ours), Identity::Kind::Ours},
                          {theirs, Indexed(theirs.Rooms()), WhereaboutsOf(startRooms, theirs), Identity::Kind::Theirs}};
    const Side& our = sides[0];
    const Side& their = sides[1];
    ExpectedMerge merge;
    std::vector<PlannedRoom> planned;
    std::map<Identity, std::int64_t> numbers;
    // The room must still exist on that side: a number of 0 would index before its first room.
    const auto changedOn = [&](const Side& side, std::int64_t room) -> FieldSet {
        const std::int64_t now = side.Where.OfStart[static_cast<std::size_t>(room)];
        return FieldsChanged(base[room], side.Rooms[now], side.Where, startRooms);
    };

    for (std::int64_t room = 1; room <= startRooms; ++room) {
        const std::int64_t ourNumber = our.Where.OfStart[static_cast<std::size_t>(room)];
        const std::int64_t theirNumber = their.Where.OfStart[static_cast<std::size_t>(room)];
        const FieldSet ourFields = ourNumber ? changedOn(our, room) : 0;
        const FieldSet theirFields = theirNumber ? changedOn(their, room) : 0;
        // A deletion against an untouched room simply wins. Against a changed room it is a
        // conflict without a field, and our side decides: our deletion stands, and a room that we
        // changed and they deleted is kept.
        if (!ourNumber || !theirNumber) {
            if ((!ourNumber && theirFields) || (!theirNumber && ourFields))
                merge.Conflicts.push_back({room, std::nullopt});
            if (!ourNumber || !ourFields)
                continue;
        }
        // Exits of the base become identities too, so one that neither side changed follows its
        // room to the merged number.
        PlannedRoom merged = Planned(base[room], [&](std::int64_t exit) {
            return exit >= 1 && exit <= startRooms ? Identity{Identity::Kind::Start, exit}
                                                   : Identity{Identity::Kind::Number, exit};
        });
        const PlannedRoom ourRoom = PlannedFrom(our, ourNumber);
        // Empty when they deleted the room. Their fields are then 0, so the loop below does not
        // read it.
        const std::optional<PlannedRoom> theirRoom = theirNumber ? std::make_optional(PlannedFrom(their, theirNumber))
                                                                 : std::nullopt;
        for (std::size_t field = 0; field < merged.size(); ++field) {
            const bool ourChange = ourFields & (1u << field);
            const bool theirChange = theirFields & (1u << field);
            // The same new value on both sides is no conflict. Exits are compared as identities,
            // so equal numbers that mean different rooms do conflict.
            if (ourChange && theirChange && ourRoom[field] != (*theirRoom)[field])
                merge.Conflicts.push_back({room, static_cast<Field>(field)});
            // Ours is taken when both sides changed the field, also after a conflict.
            if (ourChange || theirChange)
                merged[field] = ourChange ? ourRoom[field] : (*theirRoom)[field];
        }
        planned.push_back(merged);
        numbers[{Identity::Kind::Start, room}] = static_cast<std::int64_t>(planned.size());
    }
    // If we deleted room 2 of 4 and appended two rooms while they appended one, the start's rooms
    // take 1 to 3, ours 4 and 5, and theirs 6, though it was 5 in their own map.
    for (const Side& side : sides)
        for (std::size_t k = 0; k < side.Map.Origins().size(); ++k)
            if (const Origin origin = side.Map.Origins()[k]; origin < 0) {
                planned.push_back(PlannedFrom(side, static_cast<std::int64_t>(k + 1)));
                numbers[{side.Added, origin}] = static_cast<std::int64_t>(planned.size());
            }

    // This waits until every room has its number, because an exit may lead to a room planned after
    // its own. A target without a number did not survive the merge, and the exit becomes 0.
    for (const PlannedRoom& room : planned) {
        RoomSpec spec{std::get<std::string>(room[0])};
        // The order must be that of the exit fields, which follow the description at index 0.
        std::int64_t* exits[] = {&spec.North, &spec.West, &spec.South, &spec.East};
        for (std::size_t side = 0; side < 4; ++side) {
            const Identity& target = std::get<Identity>(room[side + 1]);
            *exits[side] = target.Of == Identity::Kind::Number ? target.Value
                : numbers.contains(target)                    ? numbers.at(target)
                                                              : 0;
        }
        merge.Rooms.push_back(spec);
    }
    return merge;
}

} // namespace mapdiff::fixtures
