#pragma once
// The steps of the editor's undo history. Each records what its command did,
// never a copy of the map, and holds the pair that takes it back (Undo) and
// does it again (Redo) from the record alone. A step designates the very nodes
// it touched: a node taken out of the list stays in the list's store, held by
// the step, and goes back in itself, so every node a later step recorded is
// where that step left it whenever it is undone or redone.

#include "editor/document/document_viewer.h"
#include "editor/document/renumbering.h"
#include "rooms/room.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace editor {

// What the steps change: the room list, and the file it is of (the one Snimi
// ponovo writes; none: no file may be written without asking).
struct HeldMap {
    rooms::RoomList Rooms;
    std::optional<std::string> File;
};

// Dodaj: Added was appended after Before (none: the list was empty).
struct AddStep {
    rooms::TNizSoba* Added = nullptr; // in no list while undone
    rooms::TNizSoba* Before = nullptr;
    rooms::TNizSoba* CurrentBefore = nullptr;

    void Undo(HeldMap& map, DocumentViewer& tell);
    void Redo(HeldMap& map, DocumentViewer& tell);
};

// Brisi: UnlinkRoom(N) took Removed out; the room shown went from CurrentBefore to CurrentAfter.
struct DeleteStep {
    std::int64_t N = 0;
    rooms::TNizSoba* Removed = nullptr; // in no list while done
    std::vector<RememberedExit> Remembered;
    rooms::TNizSoba* CurrentBefore = nullptr;
    rooms::TNizSoba* CurrentAfter = nullptr;

    void Undo(HeldMap& map, DocumentViewer& tell);
    void Redo(HeldMap& map, DocumentViewer& tell);
};

// Potvrdi: Room's values and Other change places both ways.
struct ConfirmStep {
    rooms::TNizSoba* Room = nullptr;
    rooms::Tsoba Other; // the values the room does not hold now
    RoomChange Change;

    void Undo(HeldMap& map, DocumentViewer& tell) { Swap(map.Rooms, tell); }
    void Redo(HeldMap& map, DocumentViewer& tell) { Swap(map.Rooms, tell); }
    void Swap(rooms::RoomList& list, DocumentViewer& tell);
};

// Ucitaj: the map held and Other change places both ways, each with its file.
struct LoadStep {
    HeldMap Other; // the map not held now: the old one once done, the loaded one once undone

    void Undo(HeldMap& map, DocumentViewer& tell) { Swap(map, tell); }
    void Redo(HeldMap& map, DocumentViewer& tell) { Swap(map, tell); }
    void Swap(HeldMap& map, DocumentViewer& tell);
};

using Step = std::variant<AddStep, DeleteStep, ConfirmStep, LoadStep>;

// Undone steps about to be dropped, oldest first: the nodes they hold go back to
// the store of the list they belong to, which list is the one held now.
void ForgetUndone(std::vector<Step>::iterator first, std::vector<Step>::iterator last, rooms::RoomList& list);

} // namespace editor
