#pragma once
// The editor's window: one room at a time as a compass of room numbers with its
// description below, the lists that choose a room and its exits, and the
// commands that add, delete and confirm rooms and save and load maps. It only
// translates between the widgets and the map document, which holds the map.

#include "editor/document/map_document.h"
#include "editor/document/recent_maps.h"
#include "editor/number_list_model.h"
#include "editor/unsaved_map_keeper.h"
#include "rooms/room.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QLabel;

namespace Ui {
class TForm1;
}

namespace widgets {
class Dialogs;
class SpokenNotice;
}

namespace editor {

class EditableList;
class TCheckForm;
class TMapForm;

class TForm1 final : public QMainWindow {
    Q_OBJECT

public:
    // dialogs shows the messages and the file dialogs; it must outlive the window.
    explicit TForm1(widgets::Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    const rooms::RoomList& Rooms() const { return document_.Rooms(); }

    // Ucitaj of the named file, as if the author had chosen it; run guarded.
    void OpenMap(const std::string& fileName);

    // The room chosen in another window (a finding, the picture), shown as if picked in the room chooser.
    void ShowChosenRoom(std::int64_t room);

    // At start: a map kept unsaved when the editor last closed (or was killed) is
    // offered back, once ("Vrati nesnimljenu mapu?", Da/Ne), naming its file.
    void OfferUnsavedMap();

protected:
    // Izadji and the close box close at once, as designed; a map with unsaved
    // changes is kept for the next start.
    void closeEvent(QCloseEvent* event) override;

private:
    // The handlers, each run guarded: an error is shown and ends the handler.
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox3Change();
    void ComboBox4Change();
    void ComboBox5Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Snimi1Click();
    void Ucitaj1Click();
    void Izadji1Click();
    void SnimiPonovo1Click();
    void RecentMapClick(const std::string& fileName);
    void Ponisti1Click();
    void Ponovi1Click();
    void ProveriMapu1Click();
    void PrikaziMapu1Click();

    // The chooser and the number label of one direction.
    struct ExitControls {
        EditableList* Chooser;
        QLabel* Label;
    };

    void ExitChooserChange(rooms::Direction direction);
    // Ucitaj's work once the file is chosen.
    void Load(const std::string& fileName);
    // Snimi's work once the file is chosen.
    void Save(const std::string& fileName);
    // The map is now that of the file, saved or loaded whole: Snimi ponovo's
    // file, the newest recent map, nothing unsaved.
    void MapIsFile(const std::string& fileName);
    void ShowRecentMaps();
    const ExitControls& ExitOf(rooms::Direction direction) const;

    // The room's number and exits into the compass, and with ShowRoom its description into the memo.
    void ShowNumbers(const rooms::TNizSoba& room);
    void ShowRoom(const rooms::TNizSoba& room);
    // An empty compass and memo.
    void ShowNoRoom();
    // Tells a screen reader the compass just shown: the room's number and exits.
    void SpeakCompass(const rooms::TNizSoba& room);

    // The lists hold the entries up to last: "1".."last" and "0".."last".
    void SetLastEntry(std::int64_t last);
    // The lists, the display and the Uredi items after an operation of the document.
    void Follow(const Update& update);
    std::int64_t CurrentNumber() const; // 0 for none

    std::unique_ptr<Ui::TForm1> ui_;
    widgets::Dialogs& dialogs_;
    MapDocument document_;
    // Made when first asked for; children of the window.
    TCheckForm* checkForm_ = nullptr;
    TMapForm* mapForm_ = nullptr;
    NumberListModel roomNumbers_;
    NumberListModel exitNumbers_;
    std::array<ExitControls, 4> exits_;
    std::optional<std::string> lastFile_; // saved to or loaded from last
    RecentMaps recent_;
    UnsavedMapKeeper keeper_;
    widgets::SpokenNotice& notice_;
};

} // namespace editor
