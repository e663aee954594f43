#include "editor/walkthrough_form.h"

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
}

TWalkthroughForm::~TWalkthroughForm() = default;

void TWalkthroughForm::ShowResults(const std::vector<std::string>& lines)
{
    ui_->ListBox1->clear();
    const auto passed = std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("ok "); });
    ui_->Label1->setText(QStringLiteral("Prolazi u redu: %1 od %2").arg(passed).arg(lines.size()));
    // File names are the system's bytes; shown as the system names them.
    for (const std::string& line : lines)
        ui_->ListBox1->addItem(QFile::decodeName(QByteArray::fromStdString(line)));
}

} // namespace editor
