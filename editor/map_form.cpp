#include "editor/map_form.h"

#include "editor/document/map_document.h"
#include "editor/map_view.h"
#include "mappicture/map_picture.h"
#include "ui_map_form.h"

namespace editor {

TMapForm::TMapForm(MapDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document), ui_(std::make_unique<Ui::TMapForm>())
{
    ui_->setupUi(this);
    connect(ui_->MapView1, &MapView::RoomClicked, this, &TMapForm::RoomChosen);
    document_.AddViewer(this);
}

TMapForm::~TMapForm()
{
    document_.RemoveViewer(this);
}

void TMapForm::Open()
{
    ShowMap();
    show();
    raise();
}

MapView& TMapForm::View()
{
    return *ui_->MapView1;
}

void TMapForm::RoomChanged(std::int64_t room, RoomChange change)
{
    if (!isVisible())
        return;
    if (change.Exits) {
        LayOutAgain(0, 0);
        return;
    }
    // A new description changes one box: no layout, one room repainted.
    const rooms::TNizSoba* node = document_.CurrentRoom();
    if (!node || node->Id != room)
        node = rooms::FindRoom(document_.Rooms(), room);
    if (node)
        ui_->MapView1->SetDescription(room, node->Room.Description);
}

void TMapForm::RoomAdded(std::int64_t room, Renumbering /*renumbering*/)
{
    if (isVisible())
        LayOutAgain(0, room);
}

void TMapForm::RoomDeleted(std::int64_t room, Renumbering /*renumbering*/)
{
    if (isVisible())
        LayOutAgain(room, 0);
}

void TMapForm::RoomsReplaced()
{
    if (isVisible())
        ShowMap();
}

void TMapForm::CurrentRoomMoved(std::int64_t room, Shown /*shown*/)
{
    if (isVisible())
        ui_->MapView1->SetCurrent(room);
}

void TMapForm::ShowMap()
{
    ShowPicture(std::make_unique<MapPicture>(document_.Rooms()));
}

void TMapForm::LayOutAgain(std::int64_t deleted, std::int64_t added)
{
    const MapPicture* shown = ui_->MapView1->Picture();
    if (!shown) {
        ShowMap();
        return;
    }
    const EarlierLayout earlier = Renumbered(shown->Layout(), deleted, added);
    ShowPicture(std::make_unique<MapPicture>(document_.Rooms(), LayoutBudget{}, &earlier));
}

void TMapForm::ShowPicture(std::unique_ptr<MapPicture> picture)
{
    const MapLayout& layout = picture->Layout();
    ui_->Label1->setText(MapCaption(picture->RoomCount(), layout.Blocks, layout.InRows, picture->HasFarExits()));
    ui_->MapView1->SetPicture(std::move(picture));
    const rooms::TNizSoba* current = document_.CurrentRoom();
    ui_->MapView1->SetCurrent(current ? current->Id : 0);
}

QString MapCaption(std::int64_t rooms, std::size_t blocks, bool inRows, bool farExits)
{
    if (rooms == 0)
        return QStringLiteral("Mapa nema soba.");
    QString marks = QStringLiteral(
        "Zeleni okvir: prva soba. Crveni dvostruki okvir: poslednja soba, izlaz. Sivo: soba do koje se ne "
        "stize iz sobe 1. Isprekidana strelica: nema puta nazad. Crveno: izlaz u sobu koja ne postoji.");
    if (farExits)
        marks += QStringLiteral(" Ljubicasto: izlaz u daleku sobu, s njenim brojem; strelica ka sobi nosi broj "
                                "sobe iz koje se u nju dolazi bez puta nazad.");
    if (inRows)
        return QStringLiteral("Mapa je prevelika za raspored u razumnom vremenu (%1 delova koji se ne slazu po "
                              "stranama sveta): delovi su poredjani u redove. ")
                   .arg(blocks)
            + marks;
    return QStringLiteral("Sobe: %1. ").arg(rooms) + marks;
}

} // namespace editor
