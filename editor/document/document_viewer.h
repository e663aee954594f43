#pragma once
// What a view of the map document is told. Each command tells its viewers, once
// the document is consistent again, exactly what it changed, in this order: the
// rooms (one notice), the room the author works on, the file the map is of,
// whether the map is as saved, the undo state. A view reads
// anything else it needs from the document; nothing it was not told has changed.

#include <cstdint>
#include <optional>
#include <string>

namespace editor {

// Which parts of one room a change set.
struct RoomChange {
    bool Description = false;
    bool Exits = false;
};

// What a room added or deleted did to the rest of the map.
enum class Renumbering {
    // It was the last room: no other room's number or exit changed. (An exit
    // that named its number, a room that did not exist, names it still.)
    None,
    // Deleted: the rooms after it are numbered one lower, every exit that led to
    // it is 0 and every exit above its number one lower. Added (a deletion
    // undone): the rooms from its number on are numbered one higher and every
    // exit is as it was before that deletion. Any room's exits may have changed.
    Exits,
};

// How much of the room the author works on is to be shown anew.
enum class Shown {
    WholeRoom,   // number, exits and description
    NumbersOnly, // number and exits; the description typed for the room before stays (Dodaj)
};

// Whether the map's file holds just the map.
enum class FileHolds {
    TheMap,
    // The map may differ: taken back unsaved, or an earlier map given back by undo.
    MaybeAnother,
};

class DocumentViewer {
public:
    virtual ~DocumentViewer() = default;

    // Potvrdi, or its undo or redo, gave these parts of the room numbered room
    // other values. A Potvrdi that changed no value tells nothing.
    virtual void RoomChanged(std::int64_t /*room*/, RoomChange /*change*/) {}

    // A room now numbered room was put into the list: appended at the end
    // (Dodaj, or its redo) or put back where it was (the undo of Brisi).
    virtual void RoomAdded(std::int64_t /*room*/, Renumbering /*renumbering*/) {}

    // The room that was numbered room left the list: Brisi or its redo, or the
    // undo of Dodaj (the last room, Renumbering::None).
    virtual void RoomDeleted(std::int64_t /*room*/, Renumbering /*renumbering*/) {}

    // The whole list was replaced (Ucitaj, or its undo or redo): anything may differ.
    virtual void RoomsReplaced() {}

    // The author now works on the room numbered room, 0 for none: it moved, or
    // stayed but a command wants it shown anew (its number or exits may read
    // differently). Not told when a command leaves the display as it was.
    virtual void CurrentRoomMoved(std::int64_t /*room*/, Shown /*shown*/) {}

    // The map's file, the one it was last saved to or loaded from and the one
    // Snimi ponovo writes, is now the named one; with none, no file may be
    // written without asking (a Ucitaj that read only part of its file). Told by
    // Snimi and Ucitaj, and by the undo and redo of Ucitaj, which give back the
    // file that went with the map. holds says whether the file holds just the map
    // (Snimi, a Ucitaj that read it whole) or the map may differ from it.
    virtual void FileChanged(const std::optional<std::string>& /*fileName*/, FileHolds /*holds*/) {}

    // Whether the map is as its file holds it changed: true once it is saved or
    // read whole, and again when undo or redo come back to that step (with no
    // file, to the empty map of the start); false once a step leaves it. Told
    // before the undo state.
    virtual void SavedStateChanged(bool /*asSaved*/) {}

    // Whether a step can be undone or redone changed.
    virtual void UndoStateChanged(bool /*canUndo*/, bool /*canRedo*/) {}
};

} // namespace editor
