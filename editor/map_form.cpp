/*
 * Shows the whole map as a picture in its own window and keeps it in step with the document. While
 * the window is visible, a change goes first to the live layout, which places the rooms, and then
 * to the picture, which takes the places from it. While it is hidden, a change to the rooms only
 * discards the layout, and Open builds both anew. Coverage marks are held apart from the picture,
 * so they outlast a rebuild but not a change of rooms or exits.
 */
#include "editor/map_form.h"

#include "editor/document/map_document.h"
#include "editor/map_view.h"
#include "mapcheck/map_graph.h"
#include "mappicture/map_layout.h"
#include "mappicture/map_picture.h"
#include "ui_map_form.h"
#include "widgets/close_on_escape.h"

namespace editor {

// Qt::Window makes this a window of its own although it has a parent. The view's RoomChosen is
// passed on as the form's own signal, and the document is watched only once the widgets exist.
TMapForm::TMapForm(MapDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document), ui_(std::make_unique<Ui::TMapForm>())
{
    ui_->setupUi(this);
    widgets::CloseOnEscape(*this);
    connect(ui_->MapView1, &MapView::RoomChosen, this, &TMapForm::RoomChosen);
    document_.AddViewer(this);
}

TMapForm::~TMapForm()
{
    // The document outlives this window, so it must stop notifying it here.
    document_.RemoveViewer(this);
}

void TMapForm::Open()
{
    // Lays out and draws the whole map on each call, even in a window already visible, and before
    // show(), so no stale picture appears.
    ShowMap();
    show();
    raise();
}

MapView& TMapForm::View()
{
    return *ui_->MapView1;
}

// The marks are stored even when there is no picture yet; ShowPicture puts them on the next one.
// An empty list takes the marks away.
void TMapForm::ShowCoverage(std::vector<mappicture::RoomCoverage> coverage)
{
    coverage_ = std::move(coverage);
    if (mappicture::MapPicture* picture = ui_->MapView1->Picture()) {
        picture->ShowCoverage(coverage_);
        ShowCaption();
        ui_->MapView1->PictureChanged();
    }
}

// Changes the marks only. The caption and the repaint are left to the FollowLayout or ShowMap that
// follows in a visible window.
void TMapForm::DropCoverage()
{
    if (coverage_.empty())
        return;
    coverage_.clear();
    if (mappicture::MapPicture* picture = ui_->MapView1->Picture())
        picture->ShowCoverage({});
}

// Needs a picture in the view: the callers have either tested for one or just set it.
void TMapForm::ShowCaption()
{
    const mappicture::MapPicture& picture = *ui_->MapView1->Picture();
    const mappicture::MapLayout& layout = picture.Layout();
    ui_->Label1->setText(MapCaption(picture.RoomCount(), layout.Blocks, layout.InRows, picture.HasFarExits(),
                                    picture.ShowsCoverage()));
}

const rooms::TNizSoba* TMapForm::Room(std::int64_t room) const
{
    // The current room and the last one are at hand, so they are tried before a search: in a map
    // of 500 rooms, 500 is taken from LastRoom. The result may be null, which RoomChanged tests
    // for.
    const rooms::TNizSoba* node = document_.CurrentRoom();
    if (!node || node->Id != room)
        node = room == document_.Rooms().RoomCount ? document_.Rooms().LastRoom : rooms::FindRoom(document_.Rooms(), room);
    return node;
}

// More than a question: in a hidden window it also throws the layout away, so it belongs only in
// handlers of changes to the rooms.
bool TMapForm::Following()
{
    // Unseen changes make the layout stale; Open lays the map out anew.
    if (!isVisible())
        layout_.reset();
    return isVisible();
}

namespace {

// Up to 1024 moved rooms are followed one by one; from 1025 the picture is made again.
constexpr std::size_t MostFollowed = 1024;

} // namespace

void TMapForm::RoomChanged(std::int64_t room, RoomChange change)
{
    // Comes before the test for visibility, so that a hidden window does not keep marks of the old
    // exits for its next Open.
    if (change.Exits)
        DropCoverage();
    if (!Following())
        return;
    const rooms::TNizSoba* node = Room(room);
    if (!node)
        return;
    if (change.Exits)
        FollowLayout([&](mappicture::LiveLayout& layout, mappicture::MapPicture& picture) {
            // The layout goes first, because the picture needs the new places and the list of
            // rooms that moved.
            const std::vector<std::int64_t> moved = layout.ExitsChanged(room, rooms::ExitsOf(node->Room));
            picture.ExitsChanged(room, node->Room, layout, moved);
            return true;
        });
    // A new description changes one box: no layout, one room repainted.
    if (change.Description)
        ui_->MapView1->SetDescription(room, node->Room.Description);
}

void TMapForm::RoomAdded(std::int64_t room, Renumbering renumbering)
{
    DropCoverage();
    // The arguments are the room removed and the room added, 0 standing for none. This too is done
    // while hidden, so the selection keeps up with the numbers.
    ui_->MapView1->RenumberSelection(0, room);
    if (!Following())
        return;
    // Without renumbering the new room is the last one, so it is read from LastRoom and appended.
    // Otherwise it was put back among the others, and the later rooms have new numbers.
    if (renumbering == Renumbering::None)
        FollowLayout([&](mappicture::LiveLayout& layout, mappicture::MapPicture& picture) {
            const rooms::Tsoba& added = document_.Rooms().LastRoom->Room;
            layout.Appended(rooms::ExitsOf(added));
            picture.Appended(added, layout);
            return true;
        });
    else
        FollowLayout([&](mappicture::LiveLayout& layout, mappicture::MapPicture& picture) {
            const std::vector<const rooms::Tsoba*> maze = mapcheck::RoomsInOrder(document_.Rooms());
            const std::vector<std::int64_t> moved = layout.PutBack(room, maze);
            // A layout made whole again moves too much to follow room by room.
            if (moved.size() > MostFollowed)
                return false;
            picture.PutBack(room, maze, layout, moved);
            return true;
        });
}

void TMapForm::RoomDeleted(std::int64_t room, Renumbering renumbering)
{
    DropCoverage();
    ui_->MapView1->RenumberSelection(room, 0);
    if (!Following())
        return;
    if (renumbering == Renumbering::None)
        FollowLayout([&](mappicture::LiveLayout& layout, mappicture::MapPicture& picture) {
            // Asked before the layout loses the room; the picture needs these rooms afterwards,
            // since their exits led to it. The same order holds in the other case below.
            const std::vector<std::int64_t> leading = layout.RoomsLeadingTo(room);
            layout.LastRemoved();
            picture.LastRemoved(layout, leading);
            return true;
        });
    else
        FollowLayout([&](mappicture::LiveLayout& layout, mappicture::MapPicture& picture) {
            const std::vector<std::int64_t> leading = layout.RoomsLeadingTo(room);
            layout.Deleted(room);
            picture.Deleted(room, layout, leading);
            return true;
        });
}

void TMapForm::RoomsReplaced()
{
    DropCoverage();
    // The old selection means nothing in a new set of rooms, so it is dropped, not renumbered.
    ui_->MapView1->DropSelection();
    if (Following())
        ShowMap();
}

void TMapForm::CurrentRoomMoved(std::int64_t room, Shown /*shown*/)
{
    // Tests isVisible and not Following, because a move of the current room changes no places and
    // must not discard the layout. A hidden window gets the current room from ShowPicture when
    // opened.
    if (isVisible())
        ui_->MapView1->SetCurrent(room);
}

void TMapForm::ShowMap()
{
    layout_ = std::make_unique<mappicture::LiveLayout>(mapcheck::RoomsInOrder(document_.Rooms()));
    ShowPicture(std::make_unique<mappicture::MapPicture>(document_.Rooms(), layout_->Layout()));
}

// change tells the layout and the picture, or only the layout when the picture is better made again at its places.
template <typename Change>
void TMapForm::FollowLayout(Change change)
{
    // A missing layout or picture is built from the document, which already holds the change, so
    // change is not applied on top of it. When change returns false, it has already updated the
    // layout, and only the picture is made again.
    mappicture::MapPicture* picture = ui_->MapView1->Picture();
    if (!layout_ || !picture) {
        ShowMap();
        return;
    }
    if (!change(*layout_, *picture)) {
        ShowPicture(std::make_unique<mappicture::MapPicture>(document_.Rooms(), layout_->Layout()));
        return;
    }
    ShowCaption();
    ui_->MapView1->PictureChanged();
}

void TMapForm::ShowPicture(std::unique_ptr<mappicture::MapPicture> picture)
{
    // The marks go on before the view gets the picture. SetPicture must come before ShowCaption,
    // which reads the picture back from the view.
    picture->ShowCoverage(coverage_);
    ui_->MapView1->SetPicture(std::move(picture));
    ShowCaption();
    const rooms::TNizSoba* current = document_.CurrentRoom();
    ui_->MapView1->SetCurrent(current ? current->Id : 0);
}

// An empty map gets a single sentence without the legend. Otherwise far exits and coverage are
// explained only when the picture has them. With 12 rooms the text starts "Sobe: 12."; a layout in
// rows gives the number of blocks in place of the number of rooms.
QString MapCaption(std::int64_t rooms, std::size_t blocks, bool inRows, bool farExits, bool coverage)
{
    if (rooms == 0)
        return QStringLiteral("Mapa nema soba.");
    QString marks = QStringLiteral(
        "Zeleni okvir: prva soba. Crveni dvostruki okvir: poslednja soba, izlaz. Sivo: soba do koje se ne "
        "stize iz sobe 1. Isprekidana strelica: nema puta nazad. Crveno: izlaz u sobu koja ne postoji.");
    if (farExits)
        marks += QStringLiteral(" Ljubicasto: izlaz u daleku sobu, s njenim brojem; strelica ka sobi nosi broj "
                                "sobe iz koje se u nju dolazi bez puta nazad.");
    if (coverage)
        marks += QStringLiteral(" Srafirano: soba u koju nijedan proveren prolaz nije usao. Sivo isprekidano: "
                                "izlaz kroz koji nijedan nije prosao.");
    if (inRows)
        return QStringLiteral("Mapa je prevelika za raspored u razumnom vremenu (%1 delova koji se ne slazu po "
                              "stranama sveta): delovi su poredjani u redove. ")
                   .arg(blocks)
            + marks;
    return QStringLiteral("Sobe: %1. ").arg(rooms) + marks;
}

} // namespace editor
