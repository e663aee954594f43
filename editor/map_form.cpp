#include "editor/map_form.h"

#include "editor/map_view.h"
#include "editor/picture/map_picture.h"
#include "ui_map_form.h"

namespace editor {

TMapForm::TMapForm(QWidget* parent) : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::TMapForm>())
{
    ui_->setupUi(this);
    connect(ui_->MapView1, &MapView::RoomClicked, this, &TMapForm::RoomChosen);
}

TMapForm::~TMapForm() = default;

MapView& TMapForm::View()
{
    return *ui_->MapView1;
}

void TMapForm::ShowMap(const rooms::RoomList& list, std::int64_t current)
{
    auto picture = std::make_unique<MapPicture>(list);
    const MapLayout& layout = picture->Layout();
    ui_->Label1->setText(MapCaption(picture->RoomCount(), layout.Blocks, layout.InRows));
    ui_->MapView1->SetPicture(std::move(picture));
    ui_->MapView1->SetCurrent(current);
}

void TMapForm::ShowCurrent(std::int64_t current)
{
    ui_->MapView1->SetCurrent(current);
}

QString MapCaption(std::int64_t rooms, std::size_t blocks, bool inRows)
{
    if (rooms == 0)
        return QStringLiteral("Mapa nema soba.");
    const QString marks = QStringLiteral(
        "Zeleni okvir: prva soba. Crveni dvostruki okvir: poslednja soba, izlaz. Sivo: soba do koje se ne "
        "stize iz sobe 1. Isprekidana strelica: nema puta nazad. Crveno: izlaz u sobu koja ne postoji.");
    if (inRows)
        return QStringLiteral("Mapa je prevelika za raspored u razumnom vremenu (%1 delova koji se ne slazu po "
                              "stranama sveta): delovi su poredjani u redove. ")
                   .arg(blocks)
            + marks;
    return QStringLiteral("Sobe: %1. ").arg(rooms) + marks;
}

} // namespace editor
