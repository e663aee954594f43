#pragma once
// A map the editor had not saved, kept in the author's state folder when the
// editor closes with changes (and while it pauses between them), to be offered
// back at the next start: the map file "roomsmith-unsaved-map" and, beside it
// in "roomsmith-unsaved-origin", the file it was last saved to or loaded from.

#include "rooms/room.h"

#include <optional>
#include <string>

namespace editor {

// $XDG_STATE_HOME/quorrin.
std::string KeptMapFolder();

class KeptMap {
public:
    explicit KeptMap(std::string folder);

    std::string MapFile() const;

    // The file the kept map came from, empty when it came from none; nothing
    // when no map is kept.
    std::optional<std::string> Origin() const;

    // Keeps the map, and the file it came from (empty: none). Throws InOutError
    // or runtime::Error as SaveRooms does; a map kept before stays then.
    void Keep(const rooms::RoomList& rooms, const std::string& origin) const;

    // No map is kept afterwards.
    void Forget() const;

private:
    std::string OriginFile() const;

    std::string folder_;
};

} // namespace editor
