#pragma once
// The editor's window: one room at a time as a compass of room numbers with its
// description below, the lists that choose a room and its exits, and the
// commands that add, delete and confirm rooms and save and load maps. It only
// translates between the widgets and the room map library; the map is rooms_.

#include "editor/number_list_model.h"
#include "rooms/room.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <memory>

class QLabel;

namespace Ui {
class TForm1;
}

namespace widgets {
class Dialogs;
}

namespace editor {

class EditableList;

class TForm1 final : public QMainWindow {
    Q_OBJECT

public:
    // dialogs shows the messages and the file dialogs; it must outlive the window.
    explicit TForm1(widgets::Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    const rooms::RoomList& Rooms() const { return rooms_; }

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

private:
    // The chooser and the number label of one direction.
    struct ExitControls {
        EditableList* Chooser;
        QLabel* Label;
    };

    void ExitChooserChange(rooms::Direction direction);
    const ExitControls& ExitOf(rooms::Direction direction) const;

    // The room's number and exits into the compass, and with ShowRoom its description into the memo.
    void ShowNumbers(const rooms::TNizSoba& room);
    void ShowRoom(const rooms::TNizSoba& room);
    // The current room, or an empty compass and memo when there is none.
    void ShowCurrentRoom();

    // The lists hold the entries up to last: "1".."last" and "0".."last".
    void SetLastEntry(std::int64_t last);
    // After a load: the lists rebuilt for the list the library left, its last room shown and current.
    // heldRooms: the map had rooms before the load, so an empty result clears the display.
    void FollowLoadedList(bool heldRooms);

    std::unique_ptr<Ui::TForm1> ui_;
    widgets::Dialogs& dialogs_;
    rooms::RoomList rooms_;
    NumberListModel roomNumbers_;
    NumberListModel exitNumbers_;
    std::array<ExitControls, 4> exits_;
};

} // namespace editor
