#pragma once
// The maps the editors had not saved, kept in the author's state folder when an
// editor closes with changes (and while it pauses between them), to be offered
// back at a later start. Each running editor keeps its own in a slot of its own,
// locked while it runs: "roomsmith-unsaved-map" and, beside it in
// "roomsmith-unsaved-origin", the full path of the file it was last saved to or
// loaded from, with "roomsmith-unsaved-lock" held; further slots have "-2",
// "-3", ... after each name. A slot whose lock nobody holds is one whose editor
// is gone: its map is what that editor left behind.

#include "rooms/room.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace editor {

// $XDG_STATE_HOME/quorrin.
std::string KeptMapFolder();

// One slot, locked by this process while the object lives.
class KeptMap {
public:
    // What is said of a kept map when it is offered.
    struct About {
        std::string Origin; // a full path; empty when it came from no file
        timespec KeptAt;    // when it was kept last
    };

    KeptMap(KeptMap&& other) noexcept;
    KeptMap& operator=(KeptMap&& other) noexcept;
    KeptMap(const KeptMap&) = delete;
    KeptMap& operator=(const KeptMap&) = delete;
    ~KeptMap();

    std::string MapFile() const;

    // Nothing when the slot holds no map that is a regular file. An origin that
    // is not a full path names no file. Throws InOutError when the map's status
    // cannot be read (a link loop).
    std::optional<About> Kept() const;

    // Keeps the map and the file it came from (empty: none), as a full path.
    // Throws InOutError or runtime::Error as SaveRooms does; a map kept before
    // stays then.
    void Keep(const rooms::RoomList& rooms, const std::string& origin) const;

    // The slot keeps no map afterwards.
    void Forget() const;

private:
    friend class KeptMaps;
    KeptMap(std::string folder, int slot, int lock);

    std::string Named(const std::string& name) const;

    std::string folder_;
    int slot_;
    int lock_; // the locked descriptor of the slot's lock file
};

// The slots of one folder, and the one this editor keeps its map in.
class KeptMaps {
public:
    explicit KeptMaps(std::string folder);

    // The maps that editors now gone left behind, newest first, each slot
    // locked until its KeptMap goes, so that no other editor offers it meanwhile.
    // Slots whose editor runs, and maps that are no regular file, are not among
    // them. Throws InOutError when the folder cannot be read.
    std::vector<KeptMap> LeftBehind() const;

    // Keeps this editor's map in its own slot, found and locked at the first
    // keep: a slot no other editor holds and no map was left in. Throws
    // InOutError or runtime::Error; a map kept before stays then.
    void Keep(const rooms::RoomList& rooms, const std::string& origin);
    // This editor's slot keeps no map afterwards.
    void Forget();
    // This editor is done: its slot is let go, and a map kept in it is one left
    // behind for a later start. A later keep finds a slot again.
    void LetGo();

    // A map taken back: its slot is this editor's from now on. One this
    // editor held before is left as it is, for a later start to offer.
    void TakeOver(KeptMap left);

private:
    std::string folder_;
    std::optional<KeptMap> ours_;
};

} // namespace editor
