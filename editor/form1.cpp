#include "editor/form1.h"

#include "editor/check_form.h"
#include "editor/editable_list.h"
#include "editor/map_form.h"
#include "editor/memo_text.h"
#include "runtime/conversions.h"
#include "ui_form1.h"
#include "widgets/design_font.h"
#include "widgets/dialogs.h"
#include "widgets/guarded.h"
#include "widgets/spoken_notice.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QStringList>

namespace editor {

namespace {

const QString SaveFailed = QStringLiteral("Doslo je do greske!!!");
const QString LoadFailed = QStringLiteral("Greska u ucitavanju!!!");
const QString NoRoomChosen = QStringLiteral("Nije izabrana nijedna soba!!!");
const QString OfferKept = QStringLiteral("Vrati nesnimljenu mapu?");
const QString KeptFrom = QStringLiteral("Mapa je iz fajla %1.");
const QString KeptFromNoFile = QStringLiteral("Mapa nije bila snimljena ni ucitana.");
const QString UnheldInDescription
    = QStringLiteral("Opis je sacuvan, ali ovih znakova nema u kodnoj strani mape, pa su sacuvani kao \"?\": %1");

// The design places the window by its outer edge; Qt moves the frame but sizes the inside.
constexpr QPoint WindowPosition(428, 119);

QString Decimal(std::int64_t value)
{
    return QString::fromStdString(runtime::IntToStr(value));
}

void ShowNumber(QLabel& label, std::int64_t value)
{
    label.setText(Decimal(value));
    // Sized to the text, the left edge staying where it is.
    label.adjustSize();
}

// The compass as it is read out: the room, then its exits in the record's order.
QString CompassText(const rooms::TNizSoba& room)
{
    static constexpr std::array<const char*, 4> Names{"north", "west", "south", "east"};
    QStringList exits;
    for (rooms::Direction direction : rooms::Directions)
        exits << QStringLiteral("%1 %2").arg(QLatin1String(Names[rooms::DirectionIndex(direction)]),
                                             Decimal(rooms::Exit(room.Room, direction)));
    return QStringLiteral("Room %1. %2.").arg(Decimal(room.Id), exits.join(QStringLiteral(", ")));
}

void ClearNumber(QLabel& label)
{
    label.clear();
    label.adjustSize();
}

} // namespace

TForm1::TForm1(widgets::Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()), dialogs_(dialogs), roomNumbers_(1, 0),
      exitNumbers_(0, 0), recent_(RecentMapsFile()),
      keeper_(document_.Rooms(), KeptMap(KeptMapFolder()),
              [this](const std::string& message) { dialogs_.ShowError(this, widgets::ErrorText(message)); }),
      notice_(widgets::SpokenNotice::AddTo(*this))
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
    connect(ui_->SnimiPonovo1, &QAction::triggered, this, &TForm1::SnimiPonovo1Click);
    ShowRecentMaps();
    ui_->Ponovi1->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(ui_->Ponisti1, &QAction::triggered, this, &TForm1::Ponisti1Click);
    connect(ui_->Ponovi1, &QAction::triggered, this, &TForm1::Ponovi1Click);
    connect(ui_->ProveriMapu1, &QAction::triggered, this, &TForm1::ProveriMapu1Click);
    connect(ui_->PrikaziMapu1, &QAction::triggered, this, &TForm1::PrikaziMapu1Click);
}

TForm1::~TForm1() = default;

const TForm1::ExitControls& TForm1::ExitOf(rooms::Direction direction) const
{
    return exits_[rooms::DirectionIndex(direction)];
}

void TForm1::ComboBox1Change()
{
    widgets::RunGuarded(dialogs_, this,
                        [this] { Follow(document_.Pick(std::int64_t{ui_->ComboBox1->currentIndex()} + 1)); });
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
    // The memo keeps the description shown before; Potvrdi gives it to the new room.
    widgets::RunGuarded(dialogs_, this, [this] { Follow(document_.Add()); });
}

void TForm1::Button2Click()
{
    widgets::RunGuarded(dialogs_, this,
                        [this] { Follow(document_.Delete(std::int64_t{ui_->ComboBox1->currentIndex()} + 1)); });
}

void TForm1::Button3Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        std::array<std::string, 4> exits;
        for (rooms::Direction direction : rooms::Directions)
            exits[rooms::DirectionIndex(direction)] = ExitOf(direction).Label->text().toStdString();
        const std::optional<Update> update = document_.Confirm(exits, TypedDescription(*ui_->Memo1));
        if (!update) {
            dialogs_.ShowMessage(this, NoRoomChosen);
            return;
        }
        Follow(*update);
        if (const QString unheld = UnheldCharacters(*ui_->Memo1); !unheld.isEmpty())
            dialogs_.ShowMessage(this, UnheldInDescription.arg(unheld));
    });
}

void TForm1::Snimi1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        if (const std::optional<std::string> fileName = dialogs_.ChooseFileToSave(this))
            Save(*fileName);
    });
}

void TForm1::SnimiPonovo1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        if (lastFile_)
            Save(*lastFile_);
    });
}

void TForm1::Save(const std::string& fileName)
{
    if (document_.Save(fileName) == -1) {
        dialogs_.ShowMessage(this, SaveFailed);
        return;
    }
    MapIsFile(fileName);
}

void TForm1::Ucitaj1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        if (const std::optional<std::string> fileName = dialogs_.ChooseFileToOpen(this))
            Load(*fileName);
    });
}

void TForm1::OpenMap(const std::string& fileName)
{
    widgets::RunGuarded(dialogs_, this, [this, &fileName] { Load(fileName); });
}

void TForm1::Load(const std::string& fileName)
{
    const LoadOutcome outcome = document_.Load(fileName);
    if (outcome.Error) {
        Follow(outcome.Changes);
        std::rethrow_exception(outcome.Error);
    }
    if (outcome.Result == -1)
        dialogs_.ShowMessage(this, LoadFailed);
    Follow(outcome.Changes);
    if (outcome.Result != -1)
        MapIsFile(fileName);
    else if (outcome.Changes.MapChanged)
        // Part of another file: saving it again must not overwrite the file before.
        lastFile_.reset();
    ui_->SnimiPonovo1->setEnabled(lastFile_.has_value());
}

void TForm1::MapIsFile(const std::string& fileName)
{
    lastFile_ = fileName;
    ui_->SnimiPonovo1->setEnabled(true);
    keeper_.Saved(fileName);
    try {
        recent_.Used(fileName);
    } catch (const std::exception&) {
        // The list of recent maps is a convenience; the map itself is saved or loaded.
    }
    ShowRecentMaps();
}

void TForm1::ShowRecentMaps()
{
    QMenu& menu = *ui_->SkorasnjeMape1;
    menu.clear();
    for (const std::string& name : recent_.Names()) {
        QString shown = QString::fromStdString(name);
        QAction* item = menu.addAction(shown.replace(u'&', u"&&"_qs));
        connect(item, &QAction::triggered, this, [this, name] { RecentMapClick(name); });
    }
    menu.setEnabled(!recent_.Names().empty());
}

void TForm1::RecentMapClick(const std::string& fileName)
{
    widgets::RunGuarded(dialogs_, this, [this, &fileName] { Load(fileName); });
}

void TForm1::OfferUnsavedMap()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        const KeptMap kept(KeptMapFolder());
        const std::optional<std::string> origin = kept.Origin();
        if (!origin)
            return;
        const QString from = origin->empty() ? KeptFromNoFile : KeptFrom.arg(QString::fromStdString(*origin));
        if (!dialogs_.Ask(this, OfferKept + u'\n' + from, QStringLiteral("Da"), QStringLiteral("Ne"))) {
            kept.Forget();
            return;
        }
        const LoadOutcome outcome = document_.Load(kept.MapFile());
        Follow(outcome.Changes);
        if (outcome.Error)
            std::rethrow_exception(outcome.Error);
        if (outcome.Result == -1)
            dialogs_.ShowMessage(this, LoadFailed);
        if (!origin->empty())
            lastFile_ = *origin;
        ui_->SnimiPonovo1->setEnabled(lastFile_.has_value());
        keeper_.Restored(*origin);
    });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    keeper_.Closing();
    QMainWindow::closeEvent(event);
}

void TForm1::Izadji1Click()
{
    close();
}

void TForm1::Ponisti1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] { Follow(document_.Undo()); });
}

void TForm1::Ponovi1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] { Follow(document_.Redo()); });
}

void TForm1::ProveriMapu1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        if (!checkForm_) {
            checkForm_ = new TCheckForm(this);
            connect(checkForm_, &TCheckForm::RoomChosen, this, &TForm1::ShowChosenRoom);
        }
        checkForm_->ShowFindings(document_.Check());
        checkForm_->show();
        checkForm_->raise();
    });
}

void TForm1::PrikaziMapu1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        if (!mapForm_) {
            mapForm_ = new TMapForm(this);
            connect(mapForm_, &TMapForm::RoomChosen, this, &TForm1::ShowChosenRoom);
        }
        mapForm_->ShowMap(Rooms(), CurrentNumber());
        mapForm_->show();
        mapForm_->raise();
    });
}

void TForm1::ShowChosenRoom(std::int64_t room)
{
    widgets::RunGuarded(dialogs_, this, [this, room] {
        if (room < 1 || room > Rooms().RoomCount)
            return;
        ui_->ComboBox1->setCurrentIndex(static_cast<int>(room - 1));
        Follow(document_.Pick(room));
    });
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

void TForm1::ShowNoRoom()
{
    ClearNumber(*ui_->Label3);
    for (const ExitControls& exit : exits_)
        ClearNumber(*exit.Label);
    ui_->Memo1->clear();
}

void TForm1::SpeakCompass(const rooms::TNizSoba& room)
{
    notice_.Say(CompassText(room));
}

void TForm1::SetLastEntry(std::int64_t last)
{
    roomNumbers_.SetLast(last);
    exitNumbers_.SetLast(last);
}

void TForm1::Follow(const Update& update)
{
    switch (update.ListChange) {
    case Update::Lists::Keep: break;
    case Update::Lists::Rebuild:
        // Cut back to their design and refilled, as the author would see them rebuilt.
        SetLastEntry(0);
        [[fallthrough]];
    case Update::Lists::Follow: SetLastEntry(Rooms().RoomCount); break;
    }
    switch (update.Show) {
    case Update::Display::Keep: break;
    case Update::Display::Numbers:
        ShowNumbers(*Rooms().CurrentRoom);
        SpeakCompass(*Rooms().CurrentRoom);
        break;
    case Update::Display::Room:
        ShowRoom(*Rooms().CurrentRoom);
        SpeakCompass(*Rooms().CurrentRoom);
        break;
    case Update::Display::Clear: ShowNoRoom(); break;
    }
    ui_->Ponisti1->setEnabled(document_.CanUndo());
    ui_->Ponovi1->setEnabled(document_.CanRedo());
    if (update.MapChanged)
        keeper_.Changed();
    if (update.MapChanged && checkForm_ && checkForm_->isVisible())
        checkForm_->ShowFindings(document_.Check());
    if (mapForm_ && mapForm_->isVisible()) {
        if (update.MapChanged)
            mapForm_->ShowMap(Rooms(), CurrentNumber());
        else if (update.Show != Update::Display::Keep)
            mapForm_->ShowCurrent(CurrentNumber());
    }
}

std::int64_t TForm1::CurrentNumber() const
{
    return Rooms().CurrentRoom ? Rooms().CurrentRoom->Id : 0;
}

} // namespace editor
