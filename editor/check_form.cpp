#include "editor/check_form.h"

#include "editor/document/map_document.h"
#include "editor/document/map_findings.h"
#include "ui_check_form.h"
#include "widgets/close_on_escape.h"

#include <QAccessible>
#include <QLayout>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <string>

namespace editor {

TCheckForm::TCheckForm(MapDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document), ui_(std::make_unique<Ui::TCheckForm>())
{
    ui_->setupUi(this);
    widgets::CloseOnEscape(*this);
    ui_->ListBox1->setModel(&findings_);
    connect(ui_->ListBox1, &QListView::clicked, this, &TCheckForm::ListBox1Click);
    connect(ui_->ListBox1, &QListView::activated, this, &TCheckForm::ListBox1Click);
    ui_->ListBox1->installEventFilter(this);
    document_.AddViewer(this);
}

TCheckForm::~TCheckForm()
{
    document_.RemoveViewer(this);
}

void TCheckForm::Open()
{
    if (stale_)
        ShowFindings();
    show();
    raise();
    FitRows();
}

void TCheckForm::RoomChanged(std::int64_t /*room*/, RoomChange change)
{
    if (change.Exits)
        MapChanged();
}

void TCheckForm::RoomAdded(std::int64_t /*room*/, Renumbering /*renumbering*/)
{
    MapChanged();
}

void TCheckForm::RoomDeleted(std::int64_t /*room*/, Renumbering /*renumbering*/)
{
    MapChanged();
}

void TCheckForm::RoomsReplaced()
{
    MapChanged();
}

void TCheckForm::MapChanged()
{
    if (isVisible())
        ShowFindings();
    else
        stale_ = true;
}

void TCheckForm::ShowFindings()
{
    QItemSelectionModel& selection = *ui_->ListBox1->selectionModel();
    const QModelIndex chosen = selection.currentIndex();
    std::optional<std::string> chosenText;
    if (chosen.isValid() && selection.isSelected(chosen))
        chosenText = findings_.Findings()[static_cast<std::size_t>(chosen.row())].Text;

    findings_.Replace(CheckRooms(document_.Rooms()));
    stale_ = false;
    const std::vector<MapFinding>& findings = findings_.Findings();
    const auto count = std::count_if(findings.begin(), findings.end(), [](const MapFinding& f) { return !f.Summary; });
    ui_->Label1->setText(count == 0 ? QStringLiteral("Mapa nema gresaka ni upozorenja.")
                                    : QStringLiteral("Nalazi: %1").arg(count));

    if (isVisible())
        FitRows();
    if (!chosenText)
        return;
    const QModelIndex now = selection.currentIndex();
    if (now.isValid() && findings_.Findings()[static_cast<std::size_t>(now.row())].Text == *chosenText
        && selection.isSelected(now))
        return;
    if (const std::optional<int> row = findings_.RowOf(*chosenText))
        selection.setCurrentIndex(findings_.index(*row), QItemSelectionModel::ClearAndSelect);
    else
        selection.clear();
}

void TCheckForm::FitRows()
{
    QListView& list = *ui_->ListBox1;
    if (findings_.rowCount() == 0)
        return;
    layout()->activate();
    // The list gives every row the size of its last, the summary, which is the longest as a rule.
    const int needed = list.sizeHintForIndex(findings_.index(findings_.rowCount() - 1)).width() + 2 * list.spacing();
    const int missing = needed - list.viewport()->width();
    if (missing <= 0)
        return;
    const int widest = screen() ? screen()->availableGeometry().width() : width() + missing;
    resize(std::min(width() + missing, std::max(width(), widest)), height());
}

void TCheckForm::ListBox1Click(const QModelIndex& index)
{
    const qint64 room = index.data(FindingListModel::RoomRole).toLongLong();
    if (room > 0)
        emit RoomChosen(room);
}

bool TCheckForm::eventFilter(QObject* watched, QEvent* event)
{
    // The list makes its first row current as it takes the focus, and tells a
    // reader so before it tells it the list has the focus, which then drowns it:
    // without this the first finding is never heard, and a lone finding not at all.
    if (watched == ui_->ListBox1 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, this, &TCheckForm::TellCurrentFinding);
    return QWidget::eventFilter(watched, event);
}

void TCheckForm::TellCurrentFinding()
{
    const QModelIndex current = ui_->ListBox1->currentIndex();
    if (!ui_->ListBox1->hasFocus() || !current.isValid())
        return;
    QAccessibleEvent focus(ui_->ListBox1, QAccessible::Focus);
    focus.setChild(current.row());
    QAccessible::updateAccessibility(&focus);
}

} // namespace editor
