#pragma once
// Maps edited as the editor edits them, with the room list's own code (AddRoom,
// DeleteRoom, and a room's fields set as Potvrdi sets them), each room's origin
// kept beside it: what the diff and the merge must find is told from the
// origins, never from the diff.

#include "mapdiff/change_count.h"
#include "rooms/room.h"
#include "tests/support/room_spec.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace mapdiff::fixtures {

using test_support::RoomSpec;

// A room of the start map by its number, or the k-th room appended as -k.
using Origin = std::int64_t;

// Texts no map has yet: every description a script writes is one.
class FreshTexts {
public:
    explicit FreshTexts(std::string prefix) : prefix_(std::move(prefix)) {}
    std::string Next() { return prefix_ + " " + std::to_string(++count_); }

private:
    std::string prefix_;
    int count_ = 0;
};

// A map of rooms with descriptions from texts and random exits (0 or a room of
// the map); descriptions repeat when texts are few.
rooms::RoomList RandomMap(std::mt19937_64& random, std::int64_t rooms, const std::vector<std::string>& texts);
// The same with every description its own.
rooms::RoomList RandomMapOfOwnTexts(std::mt19937_64& random, std::int64_t rooms, FreshTexts& texts);

std::vector<RoomSpec> SpecsOf(const rooms::RoomList& list);

class EditedMap {
public:
    explicit EditedMap(const rooms::RoomList& start);

    const rooms::RoomList& Rooms() const { return rooms_; }
    const std::vector<Origin>& Origins() const { return origins_; }

    // Dodaj, then Potvrdi of the new room with these values.
    void Append(const std::string& description, const rooms::RoomExits& exits);
    // Brisi of room k.
    void Delete(std::int64_t room);
    // Potvrdi of room k with one value changed.
    void Describe(std::int64_t room, const std::string& description);
    void SetExit(std::int64_t room, rooms::Direction direction, std::int64_t target);

    // count edits of every kind in a random order; new descriptions come from texts.
    void EditAtRandom(std::mt19937_64& random, int count, FreshTexts& texts);

private:
    rooms::RoomList rooms_;
    std::vector<Origin> origins_;
    Origin appended_ = 0;
};

// What the edits did to the start, in the start's numbers, as the diff should name it.
struct ScriptEdits {
    std::vector<std::int64_t> Deleted;
    std::vector<ChangedRoom> Changed;
    std::vector<std::int64_t> Added; // their numbers in the edited map
};
ScriptEdits EditsOf(const rooms::RoomList& start, const EditedMap& edited);

// What merging two scripts' edits of one start must give.
struct ExpectedConflict {
    std::int64_t BaseRoom = 0;
    std::optional<Field> Changed; // nothing: deleted on one side, changed on the other
    bool operator==(const ExpectedConflict&) const = default;
};
struct ExpectedMerge {
    std::vector<RoomSpec> Rooms;
    std::vector<ExpectedConflict> Conflicts; // in the start's room order
};
ExpectedMerge MergeOf(const rooms::RoomList& start, const EditedMap& ours, const EditedMap& theirs);

} // namespace mapdiff::fixtures
