#pragma once
// The steps of the editor's undo history. Each keeps what its command changed,
// never a copy of the map: Dodaj the room that was current, Brisi the room it
// removed and the exits it cleared, Potvrdi the room's values before and after,
// Ucitaj the map it replaced (itself, moved, not copied).

#include "editor/document/renumbering.h"
#include "rooms/room.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace editor {

struct AddStep {
    std::int64_t CurrentBefore = 0; // 0: none
};

struct DeleteStep {
    std::int64_t N = 0;             // DeleteRoom's argument
    RemovedRoom Removed;
    std::vector<RememberedExit> Remembered;
    std::int64_t CurrentBefore = 0;
};

struct ConfirmStep {
    std::int64_t Room = 0;
    rooms::Tsoba Before;
    rooms::Tsoba After;
};

struct LoadStep {
    rooms::RoomList Other; // the map not held now: the old one once done, the loaded one once undone
};

using Step = std::variant<AddStep, DeleteStep, ConfirmStep, LoadStep>;

} // namespace editor
