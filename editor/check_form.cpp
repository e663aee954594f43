#include "editor/check_form.h"

#include "ui_check_form.h"

#include <algorithm>

namespace editor {

namespace {

constexpr int RoomRole = Qt::UserRole;

} // namespace

TCheckForm::TCheckForm(QWidget* parent) : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::TCheckForm>())
{
    ui_->setupUi(this);
    connect(ui_->ListBox1, &QListWidget::itemClicked, this, &TCheckForm::ListBox1Click);
    connect(ui_->ListBox1, &QListWidget::itemActivated, this, &TCheckForm::ListBox1Click);
}

TCheckForm::~TCheckForm() = default;

void TCheckForm::ShowFindings(const std::vector<MapFinding>& findings)
{
    ui_->ListBox1->clear();
    const auto count = std::count_if(findings.begin(), findings.end(), [](const MapFinding& f) { return !f.Summary; });
    ui_->Label1->setText(count == 0 ? QStringLiteral("Mapa nema gresaka ni upozorenja.")
                                    : QStringLiteral("Nalazi: %1").arg(count));
    for (const MapFinding& finding : findings) {
        auto* item = new QListWidgetItem(QString::fromStdString(finding.Text), ui_->ListBox1);
        item->setData(RoomRole, QVariant::fromValue<qint64>(finding.Room));
    }
}

void TCheckForm::ListBox1Click()
{
    const QListWidgetItem* item = ui_->ListBox1->currentItem();
    if (!item)
        return;
    const qint64 room = item->data(RoomRole).toLongLong();
    if (room > 0)
        emit RoomChosen(room);
}

} // namespace editor
