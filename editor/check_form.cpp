/*
 * Runs the map check over the document's rooms, hands the findings to the base window as lines and
 * puts their number in a label.
 */
#include "editor/check_form.h"

#include "editor/document/map_document.h"
#include "editor/document/map_findings.h"
#include "ui_check_form.h"

#include <algorithm>

namespace editor {

TCheckForm::TCheckForm(MapDocument& document, QWidget* parent)
    : RoomLinesWindow(document, parent), ui_(std::make_unique<Ui::TCheckForm>())
{
    ui_->setupUi(this);
    ShowLinesIn(*ui_->ListBox1);
}

TCheckForm::~TCheckForm() = default;

void TCheckForm::MakeLines()
{
    std::vector<MapFinding> findings = CheckRooms(Document().Rooms());
    // Counted before the findings are moved away. Summary lines are listed but not counted, so
    // they alone still read as no findings.
    const auto count = std::count_if(findings.begin(), findings.end(), [](const MapFinding& f) { return !f.Summary; });
    ShowLines(std::move(findings));
    ui_->Label1->setText(count == 0 ? QStringLiteral("Mapa nema gresaka ni upozorenja.")
                                    : QStringLiteral("Nalazi: %1").arg(count));
}

} // namespace editor
