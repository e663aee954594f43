#include "editor/form1.h"

#include "editor/editable_list.h"
#include "editor/memo_text.h"
#include "rooms/room_editing.h"
#include "rooms/room_file.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "ui_form1.h"
#include "widgets/design_font.h"
#include "widgets/dialogs.h"
#include "widgets/guarded.h"

#include <QLabel>

namespace editor {

namespace {

const QString SaveFailed = QStringLiteral("Doslo je do greske!!!");
const QString LoadFailed = QStringLiteral("Greska u ucitavanju!!!");
const QString NoRoomChosen = QStringLiteral("Nije izabrana nijedna soba!!!");

// The design places the window by its outer edge; Qt moves the frame but sizes the inside.
constexpr QPoint WindowPosition(428, 119);

void ShowNumber(QLabel& label, std::int64_t value)
{
    label.setText(QString::fromStdString(runtime::IntToStr(value)));
    // Sized to the text, the left edge staying where it is.
    label.adjustSize();
}

void ClearNumber(QLabel& label)
{
    label.clear();
    label.adjustSize();
}

} // namespace

TForm1::TForm1(widgets::Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()), dialogs_(dialogs), roomNumbers_(1, 0),
      exitNumbers_(0, 0)
{
    widgets::SubstituteDesignFont();
    ui_->setupUi(this);
    move(WindowPosition);
    exits_ = {{{ui_->ComboBox2, ui_->Label4},
               {ui_->ComboBox3, ui_->Label6},
               {ui_->ComboBox4, ui_->Label5},
               {ui_->ComboBox5, ui_->Label7}}};

    ui_->ComboBox1->SetEntries(roomNumbers_);
    for (const ExitControls& exit : exits_)
        exit.Chooser->SetEntries(exitNumbers_);

    connect(ui_->ComboBox1, &EditableList::Change, this, &TForm1::ComboBox1Change);
    connect(ui_->ComboBox2, &EditableList::Change, this, &TForm1::ComboBox2Change);
    connect(ui_->ComboBox3, &EditableList::Change, this, &TForm1::ComboBox3Change);
    connect(ui_->ComboBox4, &EditableList::Change, this, &TForm1::ComboBox4Change);
    connect(ui_->ComboBox5, &EditableList::Change, this, &TForm1::ComboBox5Change);
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui_->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui_->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui_->Snimi1, &QAction::triggered, this, &TForm1::Snimi1Click);
    connect(ui_->Ucitaj1, &QAction::triggered, this, &TForm1::Ucitaj1Click);
    connect(ui_->Izadji1, &QAction::triggered, this, &TForm1::Izadji1Click);
}

TForm1::~TForm1() = default;

const TForm1::ExitControls& TForm1::ExitOf(rooms::Direction direction) const
{
    return exits_[rooms::DirectionIndex(direction)];
}

void TForm1::ComboBox1Change()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        const std::int64_t n = std::int64_t{ui_->ComboBox1->currentIndex()} + 1;
        // Nothing to find while the map has no rooms.
        rooms::TNizSoba* room = rooms::FindRoom(rooms_, n);
        if (!room)
            return;
        rooms_.CurrentRoom = room;
        ShowRoom(*room);
    });
}

void TForm1::ComboBox2Change() { ExitChooserChange(rooms::North); }
void TForm1::ComboBox3Change() { ExitChooserChange(rooms::West); }
void TForm1::ComboBox4Change() { ExitChooserChange(rooms::South); }
void TForm1::ComboBox5Change() { ExitChooserChange(rooms::East); }

void TForm1::ExitChooserChange(rooms::Direction direction)
{
    widgets::RunGuarded(dialogs_, this, [this, direction] {
        const ExitControls& exit = ExitOf(direction);
        ShowNumber(*exit.Label, exit.Chooser->currentIndex());
    });
}

void TForm1::Button1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        rooms::AddRoom(rooms_);
        SetLastEntry(rooms_.RoomCount);
        // The memo keeps the description shown before; Potvrdi gives it to the new room.
        ShowNumbers(*rooms_.CurrentRoom);
    });
}

void TForm1::Button2Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        rooms::TNizSoba* current = rooms_.CurrentRoom;
        if (!current)
            return;
        const std::int64_t k = std::int64_t{ui_->ComboBox1->currentIndex()} + 1;
        const rooms::TNizSoba* doomed = rooms::FindRoom(rooms_, k);
        rooms::TNizSoba* shown = current->Next ? current->Next.get() : rooms_.FirstRoom.get();
        // Never the removed room: the room that takes its number instead, or,
        // when it was the last room, the new last room (picked up below).
        if (shown == doomed)
            shown = doomed->Next.get();
        rooms_.CurrentRoom = shown;
        SetLastEntry(rooms_.RoomCount - 1);
        rooms::DeleteRoom(rooms_, k);
        if (!rooms_.CurrentRoom)
            rooms_.CurrentRoom = rooms_.LastRoom;
        ShowCurrentRoom();
    });
}

void TForm1::Button3Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        rooms::TNizSoba* target = rooms_.CurrentRoom;
        if (!target) {
            dialogs_.ShowMessage(this, NoRoomChosen);
            return;
        }
        // Every label is converted and the description measured before anything is
        // stored, so that a bad one changes nothing.
        std::array<std::int64_t, 4> exits{};
        for (rooms::Direction direction : rooms::Directions)
            exits[rooms::DirectionIndex(direction)]
                = runtime::StrToInt(ExitOf(direction).Label->text().toStdString());
        std::string description = TypedDescription(*ui_->Memo1);
        if (description.size() > rooms::MaxDescriptionLength)
            throw runtime::Error("Opis je predugacak: mapa moze da sadrzi najvise "
                + std::to_string(rooms::MaxDescriptionLength) + " bajtova opisa");
        for (rooms::Direction direction : rooms::Directions)
            rooms::Exit(target->Room, direction) = exits[rooms::DirectionIndex(direction)];
        target->Room.Description = std::move(description);
    });
}

void TForm1::Snimi1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        const std::optional<std::string> fileName = dialogs_.ChooseFileToSave(this);
        if (!fileName)
            return;
        if (rooms::SaveRooms(*fileName, rooms_) == -1)
            dialogs_.ShowMessage(this, SaveFailed);
    });
}

void TForm1::Ucitaj1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        const std::optional<std::string> fileName = dialogs_.ChooseFileToOpen(this);
        if (!fileName)
            return;
        const rooms::TNizSoba* first = rooms_.FirstRoom.get();
        rooms::TNizSoba* current = rooms_.CurrentRoom;
        // A file that could not be opened, or that failed before its first room,
        // left the map as it was: the author goes on where they were. Rooms read
        // before a later failure replaced it.
        auto followFailedRead = [&] {
            if (rooms_.FirstRoom.get() == first)
                rooms_.CurrentRoom = current;
            else
                FollowLoadedList(first != nullptr);
        };
        std::int32_t result = 0;
        try {
            result = rooms::LoadRooms(*fileName, rooms_, rooms::RoomReader::Editor);
        } catch (...) {
            followFailedRead();
            throw;
        }
        if (result == -1) {
            dialogs_.ShowMessage(this, LoadFailed);
            followFailedRead();
            return;
        }
        FollowLoadedList(first != nullptr);
    });
}

void TForm1::Izadji1Click()
{
    close();
}

void TForm1::ShowNumbers(const rooms::TNizSoba& room)
{
    ShowNumber(*ui_->Label3, room.Id);
    for (rooms::Direction direction : rooms::Directions)
        ShowNumber(*ExitOf(direction).Label, rooms::Exit(room.Room, direction));
}

void TForm1::ShowRoom(const rooms::TNizSoba& room)
{
    ShowNumbers(room);
    ShowDescription(*ui_->Memo1, room.Room.Description);
}

void TForm1::ShowCurrentRoom()
{
    if (rooms_.CurrentRoom) {
        ShowRoom(*rooms_.CurrentRoom);
        return;
    }
    ClearNumber(*ui_->Label3);
    for (const ExitControls& exit : exits_)
        ClearNumber(*exit.Label);
    ui_->Memo1->clear();
}

void TForm1::SetLastEntry(std::int64_t last)
{
    roomNumbers_.SetLast(last);
    exitNumbers_.SetLast(last);
}

void TForm1::FollowLoadedList(bool heldRooms)
{
    // The lists are cut back to their design and refilled, as the author would see
    // them rebuilt; the rooms are not shown one by one, only the last, which is current.
    SetLastEntry(0);
    SetLastEntry(rooms_.RoomCount);
    rooms_.CurrentRoom = rooms_.LastRoom;
    // With no room loaded nothing is shown: the compass and memo keep what the
    // author left in them, unless they showed a room that is now gone.
    if (rooms_.CurrentRoom || heldRooms)
        ShowCurrentRoom();
}

} // namespace editor
