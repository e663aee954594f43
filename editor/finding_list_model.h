#pragma once
// The rows of "Proveri mapu" and of "Uporedi sa…": one finding (a difference,
// there) each, its text shown and the room it names under RoomRole. A new check
// replaces only the rows that differ.

#include "editor/document/map_findings.h"

#include <QAbstractListModel>

class QAbstractItemView;

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace editor {

class FindingListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int RoomRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;

    // The rows become findings: the rows before the first that differs and after
    // the last that differs stay as they are; those between are removed and the
    // new ones inserted, so that the views keep what they had on the rows that stay.
    void Replace(std::vector<MapFinding> findings);
    const std::vector<MapFinding>& Findings() const { return findings_; }
    // The first row with this text.
    std::optional<int> RowOf(std::string_view text) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<MapFinding> findings_;
};

// The room a row of such a model names; 0 for none.
std::int64_t RoomOfRow(const QModelIndex& row);

// Replaces the rows of model, which list shows, with findings; the row chosen
// in the list stays chosen while a row of its text is still there.
void ReplaceKeepingTheChosen(QAbstractItemView& list, FindingListModel& model, std::vector<MapFinding> findings);

} // namespace editor
