#pragma once
// Never losing a map: while the map has changes not saved, it is kept in the
// author's state folder once the author pauses (Pause after a change), and at
// the latest Longest after the first change not yet kept, so a killed editor
// loses at most about half a minute of work. Closing keeps it at once; a map
// saved or loaded whole has nothing to keep, and the map this run kept (or took
// back) is forgotten. It is kept in this editor's own slot, so that editors at
// work side by side never touch each other's; one kept by an earlier run stays
// until it is offered.

#include "editor/document/kept_map.h"
#include "rooms/room.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>

namespace editor {

// How long the author pauses before a change is kept, and the longest a change
// goes unkept while the author keeps working.
struct KeepingTiming {
    std::chrono::milliseconds Pause{2000};
    std::chrono::milliseconds Longest{25000};
};

class UnsavedMapKeeper final : public QObject {
public:
    // report hears the first failure to keep the map of a row of failures;
    // kept must outlive the keeper.
    UnsavedMapKeeper(const rooms::RoomList& rooms, KeptMaps& kept, std::function<void(const std::string&)> report,
                     QObject* parent = nullptr, KeepingTiming timing = {});

    // The map changed.
    void Changed();
    // The map is now that of fileName, saved or loaded whole.
    void Saved(const std::string& fileName);
    // The map is as its file holds it again (undo or redo came back to it): nothing to keep.
    void Unchanged();
    // The map is now of the file origin (empty: none) but may differ from it.
    void CameFrom(const std::string& origin);
    // The map came back from the kept one, which is this run's to keep from now on.
    void Restored();
    // The editor closes: a map with unsaved changes is kept now, and left for
    // the next start.
    void Closing();

    bool HasUnsavedChanges() const { return unsaved_; }

private:
    void KeepNow();
    void ForgetOurs();

    const rooms::RoomList& rooms_;
    KeptMaps& kept_;
    std::function<void(const std::string&)> report_;
    KeepingTiming timing_;
    QTimer pause_;
    QElapsedTimer sinceUnkept_; // valid while a change is not kept
    std::string origin_;
    bool unsaved_ = false;
    bool failing_ = false;
    bool ours_ = false; // the kept map is this run's

};

} // namespace editor
