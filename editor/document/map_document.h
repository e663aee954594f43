#pragma once
// The map the editor holds, without any widget: the room list, the room the
// author works on and the author's commands on them, with the decisions that
// go with them (what is shown, what the author is told). It meets the world
// through an EditorHost (messages, questions, file choice) and tells its
// DocumentViewers what each command changed. Dodaj, Brisi, Potvrdi and Ucitaj are steps that
// can be undone and redone; a step keeps only what it changed.

#include "editor/document/document_viewer.h"
#include "editor/document/editor_host.h"
#include "editor/document/kept_map.h"
#include "editor/document/undo_steps.h"
#include "rooms/room.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

class MapDocument {
public:
    // Each Ucitaj keeps the map it replaced for undo; beyond this many such maps
    // the oldest goes, and with it every step before it.
    static constexpr std::size_t MostReplacedMapsKept = 10;

    // host must outlive the document.
    explicit MapDocument(EditorHost& host);
    MapDocument(const MapDocument&) = delete;
    MapDocument& operator=(const MapDocument&) = delete;

    // The viewer is told of changes from now on, after the viewers added before
    // it, until it is removed. Viewers are not added or removed while they are told.
    void AddViewer(DocumentViewer* viewer);
    void RemoveViewer(DocumentViewer* viewer);

    const rooms::RoomList& Rooms() const { return map_.Rooms; }
    const rooms::TNizSoba* CurrentRoom() const { return map_.Rooms.CurrentRoom; }
    // The file the map was last saved to or loaded from, which Snimi ponovo
    // writes; none while no file may be written without asking.
    const std::optional<std::string>& File() const { return map_.File; }

    // Dodaj: appends an empty room without exits and makes it current; only its
    // numbers are to be shown, the description typed before stays.
    void Add();

    // Brisi of FindRoom(k) (room 1 for k = 0). The room shown afterwards is the
    // one after the current room, or room 1 after the last, but never the removed
    // room: the room that takes its number instead, or the new last room.
    // Nothing happens while there is no current room.
    void Delete(std::int64_t k);

    // Potvrdi into the current room: the exits from their decimal texts (North,
    // West, South, East), then the description as typed (UTF-8), its characters
    // that the code page lacks stored as "?" and named to the author. Every text
    // is converted before anything is stored; a bad one throws ConvertError and
    // stores nothing, and a description longer than a map file can hold
    // (rooms::MaxDescriptionLength) throws runtime::Error and stores nothing.
    // With no current room the author is told so and nothing is stored. A
    // Potvrdi that changes no value is no step.
    void Confirm(const std::array<std::string, 4>& exitTexts, std::string_view typedDescription);

    // Ucitaj of the file the host chooses, or of fileName: the file's rooms replace
    // the map and the last room becomes current, unless the file read no room (a
    // damaged header, a negative count, a first room cut short): then nothing
    // changes. A file not read completely is reported to the author. An I/O error
    // is thrown once the rooms read before it have replaced the map and the viewers
    // have been told.
    void Load();
    void Load(const std::string& fileName);
    // At start, the unsaved maps that editors now gone left behind are offered
    // back, newest first, each once ("Vrati nesnimljenu mapu?", naming the file
    // it came from and when it was kept), until one is taken: that one is loaded
    // as Ucitaj would, but as a map no file holds, whose file is the one it came
    // from once it is read whole, and its slot is this editor's from then on.
    // A declined one is forgotten, the others stay kept. True when one replaced
    // the map. One whose status cannot be read is skipped and then thrown.
    bool OfferKept(KeptMaps& kept);

    // Snimi into the file the host chooses, or into fileName, reporting a failed
    // save to the author. Throws InOutError as SaveRooms does. Not a step.
    void Save();
    void Save(const std::string& fileName);
    // Snimi ponovo: Snimi into File() without asking; nothing while there is none.
    void SaveAgain();

    // The room chooser: FindRoom(n) becomes current. Nothing while there are no rooms.
    void Pick(std::int64_t n);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // Each gives back or does again one step; nothing when there is none.
    void Undo();
    void Redo();

private:
    // Tells every viewer, in the order they were added.
    class Viewers final : public DocumentViewer {
    public:
        std::vector<DocumentViewer*> List;

        void RoomChanged(std::int64_t room, RoomChange change) override;
        void RoomAdded(std::int64_t room, Renumbering renumbering) override;
        void RoomDeleted(std::int64_t room, Renumbering renumbering) override;
        void RoomsReplaced() override;
        void CurrentRoomMoved(std::int64_t room, Shown shown) override;
        void FileChanged(const std::optional<std::string>& fileName, FileHolds holds) override;
        void SavedStateChanged(bool asSaved) override;
        void UndoStateChanged(bool canUndo, bool canRedo) override;
    };

    // Load's work: once fileName is read whole, the map's file is file, holding
    // the map or not. False when nothing was read and nothing changed.
    bool LoadFrom(const std::string& fileName, const std::optional<std::string>& file, FileHolds holds);
    void Record(Step step);
    // Tells the viewers whether the map is as saved, and whether CanUndo or
    // CanRedo are, when they differ from what they were told last.
    void TellUndoState();
    void TellSavedState();

    EditorHost& host_;
    Viewers viewers_;
    HeldMap map_;
    std::vector<Step> steps_;
    std::size_t done_ = 0;        // steps_[0, done_) are done, the rest can be redone
    std::size_t loadsKept_ = 0;   // the LoadSteps among steps_
    // The done_ at which the map is as its file holds it (with no file, the empty
    // map of the start); none once no undo or redo can come back to it.
    std::optional<std::size_t> savedAt_ = 0;
    bool couldUndo_ = false;      // what the viewers were told last
    bool couldRedo_ = false;
    bool wasSaved_ = true;
};

} // namespace editor
