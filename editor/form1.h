#pragma once
// The editor's window: one room at a time as a compass of room numbers with its
// description below, the lists that choose a room and its exits, and the
// commands that add, delete and confirm rooms and save and load maps. It only
// translates between the widgets and the map document, which holds the map and
// decides; the window is the document's host, and its lists, compass and other
// windows follow the document as its viewers.

#include "editor/document/map_document.h"
#include "editor/document/recent_maps.h"
#include "editor/room_number_lists.h"
#include "editor/unsaved_map_keeper.h"
#include "game/core/walkthrough_coverage.h"
#include "rooms/room.h"
#include "runtime/file_system.h"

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
}

namespace editor {

class EditableList;
class PlayTest;
class RoomDisplay;
class TCheckForm;
class TCompareForm;
class TMapForm;
class TWalkthroughForm;

class TForm1 final : public QMainWindow, private EditorHost, private DocumentViewer {
    Q_OBJECT

public:
    // dialogs shows the messages and the file dialogs; maps are loaded from files.
    // Both must outlive the window.
    explicit TForm1(widgets::Dialogs& dialogs, const runtime::FileSystem& files = runtime::SystemFiles(),
                    QWidget* parent = nullptr);
    ~TForm1() override;

    const rooms::RoomList& Rooms() const { return document_.Rooms(); }

    // Ucitaj of the named file, as if the author had chosen it; run guarded.
    void OpenMap(const std::string& fileName);

    // The room chosen in another window (a finding, the picture), shown as if picked in the room chooser.
    void ShowChosenRoom(std::int64_t room);

    // At start: the maps kept unsaved by editors that closed (or were killed)
    // are offered back, newest first, each once ("Vrati nesnimljenu mapu?",
    // Da/Ne), naming its file and when it was kept, until one is taken.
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
    void UporediSa1Click();
    void Ponisti1Click();
    void Ponovi1Click();
    void ProveriMapu1Click();
    void PrikaziMapu1Click();
    void Igraj1Click();
    void IgrajOdavde1Click();
    void SnimiProlaz1Click();
    void ProveriProlaze1Click();
    void PrikaziPokrivenost1Click();
    void ObjaviKaoVebStranu1Click();
    void IzveziKaoPricu1Click();

    // EditorHost
    void ShowMessage(const std::string& message) override;
    bool Ask(const std::string& question) override;
    std::optional<std::string> ChooseFileToOpen() override;
    std::optional<std::string> ChooseFileToSave() override;
    const runtime::FileSystem& MapFiles() const override { return files_; }

    // DocumentViewer: the unsaved map's keeper, the file Snimi ponovo writes, the
    // recent maps and the Uredi items.
    void RoomChanged(std::int64_t room, RoomChange change) override;
    void RoomAdded(std::int64_t room, Renumbering renumbering) override;
    void RoomDeleted(std::int64_t room, Renumbering renumbering) override;
    void RoomsReplaced() override;
    void FileChanged(const std::optional<std::string>& fileName, FileHolds holds) override;
    void SavedStateChanged(bool asSaved) override;
    void UndoStateChanged(bool canUndo, bool canRedo) override;

    // The chooser and the number label of one direction.
    struct ExitControls {
        EditableList* Chooser;
        QLabel* Label;
    };

    void ExitChooserChange(rooms::Direction direction);
    // The map window, made when first asked for.
    TMapForm& MapWindow();
    // The map changed since the walkthroughs were checked: "Prikazi pokrivenost" waits for the next check.
    void ForgetCoverage();
    // The play-test on the map as it stands, from room k.
    void PlayFrom(std::int64_t k);
    void ShowRecentMaps();
    const ExitControls& ExitOf(rooms::Direction direction) const;

    std::unique_ptr<Ui::TForm1> ui_;
    widgets::Dialogs& dialogs_;
    const runtime::FileSystem& files_;
    RecentMaps recent_;
    MapDocument document_;
    KeptMaps keptMaps_;
    UnsavedMapKeeper keeper_;
    RoomNumberLists lists_;
    std::unique_ptr<RoomDisplay> display_;
    // Made when first asked for; windows of their own, going before the document.
    std::unique_ptr<TCheckForm> checkForm_;
    std::unique_ptr<TCompareForm> compareForm_;
    std::unique_ptr<TMapForm> mapForm_;
    std::unique_ptr<TWalkthroughForm> walkthroughForm_;
    std::unique_ptr<PlayTest> playTest_;
    // What the walkthroughs "Proveri prolaze…" last checked covered, while the map is as they were checked on.
    std::optional<game::WalkthroughCoverage> coverage_;
    std::array<ExitControls, 4> exits_;
};

} // namespace editor
