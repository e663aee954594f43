#pragma once
// The map the editor holds, without any widget: the room list, the current room
// and the author's commands on them, each of which says what the window has to
// follow afterwards. Dodaj, Brisi, Potvrdi and Ucitaj are steps that can be
// undone and redone; a step keeps only what it changed.

#include "editor/document/map_findings.h"
#include "editor/document/undo_steps.h"
#include "rooms/room.h"

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace editor {

// What an operation changed, for the window to follow.
struct Update {
    enum class Lists {
        Keep,
        Follow,  // the lists end at RoomCount
        Rebuild, // cut back to their design and refilled up to RoomCount
    };
    enum class Display {
        Keep,    // the compass and the memo stay
        Numbers, // the current room's number and exits, the memo stays
        Room,    // the current room, number, exits and description
        Clear,   // no current room: compass and memo emptied
    };
    Lists ListChange = Lists::Keep;
    Display Show = Display::Keep;
    bool MapChanged = false; // rooms or exits changed

    bool operator==(const Update&) const = default;
};

// What Ucitaj did.
struct LoadOutcome {
    std::int32_t Result = 0;        // LoadRooms' result; -1 when the file was not read completely
    Update Changes;
    std::exception_ptr Error;       // an I/O error, to be raised once the window has followed
};

class MapDocument {
public:
    // Each Ucitaj keeps the map it replaced for undo; beyond this many such maps
    // the oldest goes, and with it every step before it.
    static constexpr std::size_t MostReplacedMapsKept = 10;

    const rooms::RoomList& Rooms() const { return rooms_; }
    const rooms::TNizSoba* CurrentRoom() const { return rooms_.CurrentRoom; }

    // Dodaj: appends an empty room without exits and makes it current.
    Update Add();

    // Brisi of FindRoom(k) (room 1 for k = 0). The room shown afterwards is the
    // one after the current room, or room 1 after the last, but never the removed
    // room: the room that takes its number instead, or the new last room.
    // Nothing happens while there is no current room.
    Update Delete(std::int64_t k);

    // Potvrdi into the current room: the exits from their decimal texts (North,
    // West, South, East), then the description. Every text is converted before
    // anything is stored; a bad one throws ConvertError and stores nothing, and a
    // description longer than a map file can hold (rooms::MaxDescriptionLength)
    // throws runtime::Error and stores nothing.
    // Nothing when there is no current room.
    std::optional<Update> Confirm(const std::array<std::string, 4>& exitTexts, std::string description);

    // Ucitaj: the file's rooms replace the map and the last room becomes current,
    // unless the file read no room (a damaged header, a negative count, a first room
    // cut short): then nothing changes. The error of a failed read is handed back,
    // not thrown.
    LoadOutcome Load(const std::string& fileName);

    // Snimi: SaveRooms' result. Throws InOutError as SaveRooms does. Not a step.
    std::int32_t Save(const std::string& fileName) const;

    // The room chooser: FindRoom(n) becomes current. Nothing while there are no rooms.
    Update Pick(std::int64_t n);

    // roommap's check of the map, each finding with the room it names.
    std::vector<MapFinding> Check() { return CheckRooms(rooms_); }

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // Each gives back or does again one step; nothing when there is none.
    Update Undo();
    Update Redo();

private:
    // Brisi's work, for the command and for redo; the step it makes.
    DeleteStep DeleteRoomStep(std::int64_t k);
    void Record(Step step);
    // The room numbered number becomes current, or none; shown whole either way.
    Update ShowRoomNumbered(std::int64_t number, Update update);

    rooms::RoomList rooms_;
    std::vector<Step> steps_;
    std::size_t done_ = 0; // steps_[0, done_) are done, the rest can be redone
};

} // namespace editor
