/*
 * Shows replay results in one list with a passed count above, and the coverage rows in a second
 * list backed by a model. Clicking or activating a coverage row ends in RowChosen, which passes
 * its room on as a signal.
 */
#include "editor/walkthrough_form.h"

#include "editor/current_row_teller.h"
#include "ui_walkthrough_form.h"
#include "widgets/close_on_escape.h"

#include <QFile>

#include <algorithm>

namespace editor {

TWalkthroughForm::TWalkthroughForm(QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::TWalkthroughForm>())
{
    ui_->setupUi(this);
    widgets::CloseOnEscape(*this);
    ui_->ListBox2->setModel(&coverage_);
    connect(ui_->ListBox2, &QListView::clicked, this, &TWalkthroughForm::RowChosen);
    connect(ui_->ListBox2, &QListView::activated, this, &TWalkthroughForm::RowChosen);
    new CurrentRowTeller(*ui_->ListBox2);
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
TWalkthroughForm::~TWalkthroughForm() = default;

void TWalkthroughForm::ShowResults(const std::vector<std::string>& lines, std::vector<MapFinding> coverage)
{
    ui_->ListBox1->clear();
    // The blank belongs to the prefix, so a line starting with "okay" is not counted. Two such
    // lines out of three show as "2 od 3".
    const auto passed = std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("ok "); });
    ui_->Label1->setText(QStringLiteral("Prolazi u redu: %1 od %2").arg(passed).arg(lines.size()));
    // File names are the system's bytes; shown as the system names them.
    for (const std::string& line : lines)
        ui_->ListBox1->addItem(QFile::decodeName(QByteArray::fromStdString(line)));
    ReplaceKeepingTheChosen(*ui_->ListBox2, coverage_, std::move(coverage));
}

void TWalkthroughForm::RowChosen(const QModelIndex& index)
{
    // A row that names no room, such as a summary, emits nothing.
    if (const std::int64_t room = RoomOfRow(index); room > 0)
        emit RoomChosen(room);
}

} // namespace editor
