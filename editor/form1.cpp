/*
 * Turns clicks, list choices and menu items into calls on the map document, and turns the
 * document's notifications back into enabled items, the recent maps menu and the keeping of
 * unsaved changes. Apart from closing, the handlers do their work inside RunGuarded. The other
 * windows and the play-test are made on first use and then kept; a room chosen in one of those
 * windows comes back through ShowChosenRoom. Coverage from checked walkthroughs stays in coverage_
 * until the rooms or exits change, which the notifications report.
 */
#include "editor/form1.h"

#include "editor/check_form.h"
#include "editor/compare_form.h"
#include "editor/coverage_rows.h"
#include "editor/editable_list.h"
#include "editor/map_form.h"
#include "editor/memo_text.h"
#include "editor/play_test.h"
#include "editor/room_display.h"
#include "editor/walkthrough_form.h"
#include "game/core/controls.h"
#include "game/core/walkthrough.h"
#include "rooms/room_file.h"
#include "storyfile/story_date.h"
#include "storyfile/story_export.h"
#include "runtime/block_input.h"
#include "runtime/block_output.h"
#include "ui_form1.h"
#include "publishing/page_maker.h"
#include "widgets/design_font.h"
#include "widgets/dialogs.h"
#include "widgets/guarded.h"
#include "widgets/spoken_notice.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

namespace editor {

namespace {

const QString NothingToPlay = QStringLiteral("Mapa nema nijednu sobu: dodajte sobe pa igrajte.");
const QString NothingPlayed = QStringLiteral("Nema prolaza za snimanje: prvo igrajte (Mapa, Igraj) i otkucajte komande.");
const QString NothingToExport = QStringLiteral("Mapa nema nijednu sobu: dodajte sobe pa izvezite pricu.");
// The story's file types, the format each asks for by its extension.
const QStringList StoryTypes{QStringLiteral("Z-machine prica (*.z5)"), QStringLiteral("Velika Z-machine prica (*.z8)"),
                             QStringLiteral("Inform 6 izvorni kod (*.inf)")};

// The design places the window by its outer edge; Qt moves the frame but sizes the inside.
constexpr QPoint WindowPosition(428, 119);

} // namespace

// Members are made in the order the class declares them, not the order written here. keeper_ needs
// document_ and keptMaps_, and lists_ needs document_, so those two must stay declared first. The
// document gets this window as its host while ui_ is still without widgets.
TForm1::TForm1(widgets::Dialogs& dialogs, const runtime::FileSystem& files, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()), dialogs_(dialogs), files_(files), recent_(RecentMapsFile()),
      document_(*this), keptMaps_(KeptMapFolder()),
      keeper_(document_.Rooms(), keptMaps_,
              [this](const std::string& message) { dialogs_.ShowError(this, widgets::ErrorText(message)); }),
      lists_(document_)
{
    // Comes before setupUi, so the substitution is in place when the widgets are made.
    widgets::SubstituteDesignFont();
    ui_->setupUi(this);
    move(WindowPosition);
    // The order must match rooms::DirectionIndex. The change handlers pair ComboBox2 to ComboBox5
    // with north, west, south and east, so the labels run 4, 6, 5, 7 and not in number order.
    exits_ = {{{ui_->ComboBox2, ui_->Label4},
               {ui_->ComboBox3, ui_->Label6},
               {ui_->ComboBox4, ui_->Label5},
               {ui_->ComboBox5, ui_->Label7}}};
    // Needs the widgets made by setupUi, and takes the labels and choosers in the same direction
    // order as exits_.
    display_ = std::make_unique<RoomDisplay>(
        document_, RoomDisplay::Controls{ui_->Label3,
                                         {ui_->Label4, ui_->Label6, ui_->Label5, ui_->Label7},
                                         {ui_->ComboBox2, ui_->ComboBox3, ui_->ComboBox4, ui_->ComboBox5},
                                         ui_->Memo1,
                                         &widgets::SpokenNotice::AddTo(*this)});
    // Registered only now that the widgets exist, because notifications such as FileChanged and
    // UndoStateChanged use them.
    document_.AddViewer(this);

    // The choosers are filled before their Change signals are connected, so filling them cannot
    // run the handlers below.
    ui_->ComboBox1->SetEntries(lists_.RoomNumbers());
    for (const ExitControls& exit : exits_)
        exit.Chooser->SetEntries(lists_.ExitNumbers());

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
    connect(ui_->UporediSa1, &QAction::triggered, this, &TForm1::UporediSa1Click);
    // Fills the submenu for the start; FileChanged fills it again after a map is saved or loaded.
    ShowRecentMaps();
    // Redo answers to both key sequences; Qt treats the first in the list as the primary one.
    ui_->Ponovi1->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(ui_->Ponisti1, &QAction::triggered, this, &TForm1::Ponisti1Click);
    connect(ui_->Ponovi1, &QAction::triggered, this, &TForm1::Ponovi1Click);
    connect(ui_->ProveriMapu1, &QAction::triggered, this, &TForm1::ProveriMapu1Click);
    connect(ui_->PrikaziMapu1, &QAction::triggered, this, &TForm1::PrikaziMapu1Click);
    connect(ui_->Igraj1, &QAction::triggered, this, &TForm1::Igraj1Click);
    connect(ui_->IgrajOdavde1, &QAction::triggered, this, &TForm1::IgrajOdavde1Click);
    connect(ui_->SnimiProlaz1, &QAction::triggered, this, &TForm1::SnimiProlaz1Click);
    connect(ui_->ProveriProlaze1, &QAction::triggered, this, &TForm1::ProveriProlaze1Click);
    connect(ui_->PrikaziPokrivenost1, &QAction::triggered, this, &TForm1::PrikaziPokrivenost1Click);
    connect(ui_->ObjaviKaoVebStranu1, &QAction::triggered, this, &TForm1::ObjaviKaoVebStranu1Click);
    connect(ui_->IzveziKaoPricu1, &QAction::triggered, this, &TForm1::IzveziKaoPricu1Click);
}

// Runs before the members are destroyed, so the document no longer notifies a window that is being
// taken apart. The members then go in reverse order of declaration: the other windows, which were
// given the document, go before it, and the unique_ptrs delete them before Qt would delete them as
// children.
TForm1::~TForm1()
{
    document_.RemoveViewer(this);
}

const TForm1::ExitControls& TForm1::ExitOf(rooms::Direction direction) const
{
    return exits_[rooms::DirectionIndex(direction)];
}

void TForm1::ComboBox1Change()
{
    // Rows count from 0 and rooms from 1, so row 0 picks room 1 and row 4 picks room 5. With no
    // row chosen, an index of -1 passes 0.
    widgets::RunGuarded(dialogs_, this, [this] { document_.Pick(std::int64_t{ui_->ComboBox1->currentIndex()} + 1); });
}

void TForm1::ComboBox2Change() { ExitChooserChange(rooms::North); }
void TForm1::ComboBox3Change() { ExitChooserChange(rooms::West); }
void TForm1::ComboBox4Change() { ExitChooserChange(rooms::South); }
void TForm1::ComboBox5Change() { ExitChooserChange(rooms::East); }

// The row is passed on as it is, without the 1 that ComboBox1Change adds: row 0 passes 0 and row 3
// passes 3. Button3Click later reads the exit labels, not the choosers, so a choice counts only as
// far as the display has put it in a label.
void TForm1::ExitChooserChange(rooms::Direction direction)
{
    widgets::RunGuarded(dialogs_, this,
                        [this, direction] { display_->ShowPendingExit(direction, ExitOf(direction).Chooser->currentIndex()); });
}

void TForm1::Button1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] { document_.Add(); });
}

void TForm1::Button2Click()
{
    // The room to delete is the one in the chooser, by the same row plus 1 as in ComboBox1Change,
    // and not the document's current room.
    widgets::RunGuarded(dialogs_, this,
                        [this] { document_.Delete(std::int64_t{ui_->ComboBox1->currentIndex()} + 1); });
}

void TForm1::Button3Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        std::array<std::string, 4> exits;
        // The exits go to the document as the text of the labels, each stored at its
        // DirectionIndex, so the array has the same order as exits_. The description is read from
        // the memo at the same moment, and Confirm gets both in one call.
        for (rooms::Direction direction : rooms::Directions)
            exits[rooms::DirectionIndex(direction)] = ExitOf(direction).Label->text().toStdString();
        document_.Confirm(exits, TypedText(*ui_->Memo1));
    });
}

void TForm1::Snimi1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] { document_.Save(); });
}

void TForm1::SnimiPonovo1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] { document_.SaveAgain(); });
}

void TForm1::Ucitaj1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] { document_.Load(); });
}

void TForm1::OpenMap(const std::string& fileName)
{
    widgets::RunGuarded(dialogs_, this, [this, &fileName] { document_.Load(fileName); });
}

void TForm1::RecentMapClick(const std::string& fileName)
{
    widgets::RunGuarded(dialogs_, this, [this, &fileName] { document_.Load(fileName); });
}

void TForm1::ShowRecentMaps()
{
    QMenu& menu = *ui_->SkorasnjeMape1;
    // The menu is built anew each time, so names that have moved or dropped out of the list leave
    // no old items behind.
    menu.clear();
    for (const std::string& name : recent_.Names()) {
        QString shown = QString::fromStdString(name);
        // Qt takes a single & in an item's text as the mark of a shortcut letter. Doubling it
        // shows the name as it is: "a&b" becomes "a&&b" in the menu, while name itself stays
        // unchanged for loading.
        QAction* item = menu.addAction(shown.replace(u'&', u"&&"_qs));
        // The lambda holds its own copy of name, because the loop's reference is gone by the time
        // the item is clicked.
        connect(item, &QAction::triggered, this, [this, name] { RecentMapClick(name); });
    }
    menu.setEnabled(!recent_.Names().empty());
}

// The file's map is the old one, so the lines name the file's rooms as roommap diff FILE MAP does.
void TForm1::UporediSa1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        const std::optional<std::string> file = dialogs_.ChooseFileToOpen(this);
        // A cancelled dialog ends here, before the compare window is made or an earlier comparison
        // replaced.
        if (!file)
            return;
        // Made and connected once, then used again for later comparisons. Connecting on each click
        // would run ShowChosenRoom several times for one chosen room.
        if (!compareForm_) {
            compareForm_ = std::make_unique<TCompareForm>(document_, this);
            connect(compareForm_.get(), &TCompareForm::RoomChosen, this, &TForm1::ShowChosenRoom);
        }
        compareForm_->CompareWith(*file, files_);
    });
}

void TForm1::OfferUnsavedMap()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        // The keeper hears of a restored map only when OfferKept reports that one was taken;
        // refusing them all leaves it as it was.
        if (document_.OfferKept(keptMaps_))
            keeper_.Restored();
    });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Reached from the close box and from Izadji1Click alike, since close() sends this event. The
    // keeper is told first, while the document and its rooms are still whole.
    keeper_.Closing();
    QMainWindow::closeEvent(event);
}

void TForm1::Izadji1Click()
{
    close();
}

void TForm1::Ponisti1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] { document_.Undo(); });
}

void TForm1::Ponovi1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] { document_.Redo(); });
}

void TForm1::ProveriMapu1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        // As with the compare window, the connection is made only along with the window; Open runs
        // on each click.
        if (!checkForm_) {
            checkForm_ = std::make_unique<TCheckForm>(document_, this);
            connect(checkForm_.get(), &TCheckForm::RoomChosen, this, &TForm1::ShowChosenRoom);
        }
        checkForm_->Open();
    });
}

void TForm1::PrikaziMapu1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] { MapWindow().Open(); });
}

// Both the picture item and the coverage item come through here, so whichever is used first makes
// the window and connects it once.
TMapForm& TForm1::MapWindow()
{
    if (!mapForm_) {
        mapForm_ = std::make_unique<TMapForm>(document_, this);
        connect(mapForm_.get(), &TMapForm::RoomChosen, this, &TForm1::ShowChosenRoom);
    }
    return *mapForm_;
}

// The picture shows the coverage of the walkthroughs last checked while the item is checked.
void TForm1::PrikaziPokrivenost1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        // Unchecking the item clears the marks, an empty list meaning none, but only in a map
        // window that already exists: there is no need to make one just to clear it.
        if (!ui_->PrikaziPokrivenost1->isChecked() || !coverage_) {
            if (mapForm_)
                mapForm_->ShowCoverage({});
            return;
        }
        // The marks are handed over before Open, which builds a new picture and puts the stored
        // marks on it. The window may have no picture yet at this point.
        MapWindow().ShowCoverage(CoverageMarks(*coverage_));
        mapForm_->Open();
    });
}

// Called for changes that make the counts wrong for the present map. setChecked does not send
// triggered, so PrikaziPokrivenost1Click does not run here; the map window drops its own marks on
// the same notifications.
void TForm1::ForgetCoverage()
{
    if (!coverage_)
        return;
    coverage_.reset();
    ui_->PrikaziPokrivenost1->setChecked(false);
    ui_->PrikaziPokrivenost1->setEnabled(false);
}

void TForm1::Igraj1Click()
{
    PlayFrom(1);
}

void TForm1::IgrajOdavde1Click()
{
    // The room the editor shows is its document's current room.
    const rooms::TNizSoba* shown = document_.CurrentRoom();
    // With no current room the play-test is asked for room 1; PlayFrom still refuses a map without
    // rooms.
    PlayFrom(shown ? shown->Id : 1);
}

void TForm1::PlayFrom(std::int64_t k)
{
    widgets::RunGuarded(dialogs_, this, [this, k] {
        // Without a first room the map is empty. This is tested before the play-test is made, so a
        // refused start leaves playTest_ as it was.
        if (!Rooms().FirstRoom) {
            dialogs_.ShowMessage(this, NothingToPlay);
            return;
        }
        // One play-test is kept and started again each time, so that SnimiProlaz1Click can still
        // ask it for the walkthrough afterwards.
        if (!playTest_)
            playTest_ = std::make_unique<PlayTest>(dialogs_);
        playTest_->Start(Rooms(), k > 0 ? k : 1);
    });
}

void TForm1::SnimiProlaz1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        // Covers both a play-test never started and one started without a command typed. It comes
        // before the dialog, so no file name is asked for when there is nothing to write.
        if (!playTest_ || game::WalkthroughCommands(playTest_->Walkthrough()).empty()) {
            dialogs_.ShowMessage(this, NothingPlayed);
            return;
        }
        if (const std::optional<std::string> file = dialogs_.ChooseFileToSave(this))
            playTest_->SaveWalkthrough(*file);
    });
}

void TForm1::ProveriProlaze1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        const std::vector<std::string> files = dialogs_.ChooseFilesToOpen(this);
        if (files.empty())
            return;
        // The keywords are chosen once, so the files picked together are all checked with the same
        // ones.
        const game::TKontrole keywords = ChoosePlayKeywords().Keywords;
        std::vector<std::string> results;
        // One coverage object goes through the checks of all the files, so the rows and marks show
        // what the walkthroughs covered together. It stays local until the results are shown: an
        // exception on the way leaves the earlier coverage_ in place.
        game::WalkthroughCoverage coverage(Rooms());
        for (const std::string& file : files)
            results.push_back(CheckWalkthrough(file, Rooms(), keywords, coverage));
        if (!walkthroughForm_) {
            walkthroughForm_ = std::make_unique<TWalkthroughForm>(this);
            connect(walkthroughForm_.get(), &TWalkthroughForm::RoomChosen, this, &TForm1::ShowChosenRoom);
        }
        walkthroughForm_->ShowResults(results, CoverageRows(coverage));
        // Moved only after CoverageRows has read it; from here on coverage_ is the one to use.
        coverage_ = std::move(coverage);
        ui_->PrikaziPokrivenost1->setEnabled(true);
        // The item can still be checked from an earlier run. Its map window then gets the new
        // marks at once, without being raised over the results.
        if (ui_->PrikaziPokrivenost1->isChecked() && mapForm_)
            mapForm_->ShowCoverage(CoverageMarks(*coverage_));
        walkthroughForm_->show();
        walkthroughForm_->raise();
        walkthroughForm_->activateWindow();
    });
}

// The map as it is being edited, with the keywords the game would read here, titled by the page's name.
void TForm1::ObjaviKaoVebStranu1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        const auto pageFile = dialogs_.ChooseFileToSave(this, QStringLiteral("Objavi kao veb stranu"));
        if (!pageFile)
            return;
        // The map is written to memory and read back from there, so the page gets the rooms as
        // they stand in the editor, without a map file being saved first.
        runtime::MemoryOutput map;
        rooms::WriteRooms(map, Rooms());
        runtime::MemoryInput mapBytes(map.Bytes());
        game::TKontrole keywords;
        game::LoadControls("Controls.txt", keywords);
        // Only the last extension is dropped and the folder is left out: "mape/kula.v2.html" gives
        // the title "kula.v2".
        const std::string title = QFileInfo(QString::fromStdString(*pageFile)).completeBaseName().toStdString();
        publishing::SavePage(*pageFile, {mapBytes, game::ControlsFileBytes(keywords), title});
    });
}

// The map as it is being edited, with the keywords a play-test uses, titled by the story's name.
void TForm1::IzveziKaoPricu1Click()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        // An empty map is refused before the dialog opens, so no name is asked for in vain.
        if (!Rooms().FirstRoom) {
            dialogs_.ShowMessage(this, NothingToExport);
            return;
        }
        // The chosen name decides the format through FormatOf; a name it finds no format for is
        // exported as Z5.
        const auto storyFile = dialogs_.ChooseFileToSaveAs(this, QStringLiteral("Izvezi kao pricu"), StoryTypes);
        if (!storyFile)
            return;
        // The dialog has given the name the extension of the type chosen.
        storyfile::StoryExport story(storyfile::FormatOf(*storyFile).value_or(storyfile::StoryFormat::Z5));
        story.WebPage = "\"Objavi kao veb stranu…\"";
        const std::string title = QFileInfo(QString::fromStdString(*storyFile)).completeBaseName().toStdString();
        story.Save(Rooms(), ChoosePlayKeywords().Keywords,
                   {.Title = title, .Author = "", .Serial = storyfile::SerialNumber(storyfile::StoryTime(std::nullopt))},
                   *storyFile, files_);
    });
}

void TForm1::ShowChosenRoom(std::int64_t room)
{
    widgets::RunGuarded(dialogs_, this, [this, room] {
        // Rows in the other windows can name no room, given as 0, or a room the map does not have.
        // In a map of 5 rooms, 0 and 6 are ignored and 1 to 5 are shown.
        if (room < 1 || room > Rooms().RoomCount)
            return;
        // Room 1 is row 0, the reverse of ComboBox1Change. Pick is also called directly, so the
        // document moves to the room without relying on the chooser to send Change.
        ui_->ComboBox1->setCurrentIndex(static_cast<int>(room - 1));
        document_.Pick(room);
    });
}

void TForm1::ShowMessage(const std::string& message)
{
    dialogs_.ShowMessage(this, QString::fromStdString(message));
}

bool TForm1::Ask(const std::string& question)
{
    return dialogs_.Ask(this, QString::fromStdString(question), QStringLiteral("Da"), QStringLiteral("Ne"));
}

std::optional<std::string> TForm1::ChooseFileToOpen()
{
    return dialogs_.ChooseFileToOpen(this);
}

std::optional<std::string> TForm1::ChooseFileToSave()
{
    return dialogs_.ChooseFileToSave(this);
}

// The coverage is of the rooms and exits the walkthroughs were checked on.
void TForm1::RoomChanged(std::int64_t /*room*/, RoomChange change)
{
    // The keeper hears of each change, but a new description alone keeps the coverage, which
    // concerns only rooms and exits.
    keeper_.Changed();
    if (change.Exits)
        ForgetCoverage();
}

void TForm1::RoomAdded(std::int64_t /*room*/, Renumbering /*renumbering*/)
{
    // Coverage is forgotten even when no room is renumbered, since the walkthroughs were checked
    // on a map without this room.
    keeper_.Changed();
    ForgetCoverage();
}

void TForm1::RoomDeleted(std::int64_t /*room*/, Renumbering /*renumbering*/)
{
    keeper_.Changed();
    ForgetCoverage();
}

void TForm1::RoomsReplaced()
{
    keeper_.Changed();
    ForgetCoverage();
}

void TForm1::FileChanged(const std::optional<std::string>& fileName, FileHolds holds)
{
    ui_->SnimiPonovo1->setEnabled(fileName.has_value());
    // In this case the keeper gets the name, or an empty one when there is none, and the recent
    // maps stay as they are.
    if (holds == FileHolds::MaybeAnother) {
        keeper_.CameFrom(fileName.value_or(std::string()));
        return;
    }
    // For the other values of holds the name is dereferenced, so the document must pass one. The
    // keeper is told before the recent list is touched, so a failure there cannot keep it from
    // hearing of the save.
    keeper_.Saved(*fileName);
    try {
        recent_.Used(*fileName);
    } catch (const std::exception&) {
        // The list of recent maps is a convenience; the map itself is saved or loaded.
    }
    // Runs after a failure too, so the menu shows whatever names recent_ holds.
    ShowRecentMaps();
}

void TForm1::SavedStateChanged(bool asSaved)
{
    // Only the return to the saved state is passed on; changes away from it reach the keeper
    // through the room notifications above.
    if (asSaved)
        keeper_.Unchanged();
}

void TForm1::UndoStateChanged(bool canUndo, bool canRedo)
{
    ui_->Ponisti1->setEnabled(canUndo);
    ui_->Ponovi1->setEnabled(canRedo);
}

} // namespace editor
