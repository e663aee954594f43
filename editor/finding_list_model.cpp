/*
 * Swaps a new set of check findings into a Qt list model by touching just the rows that differ, so
 * a view keeps its place on the rest. ReplaceKeepingTheChosen wraps that swap: it notes the
 * selected finding's text, lets Replace signal the row changes, then selects that text again if
 * the selection did not survive. RoomOfRow reads back the room number that data gives out under
 * RoomRole.
 */
#include "editor/finding_list_model.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace editor {

namespace {

bool Same(const MapFinding& one, const MapFinding& other)
{
    return one.Room == other.Room && one.Summary == other.Summary && one.Text == other.Text;
}

} // namespace

void FindingListModel::Replace(std::vector<MapFinding> findings)
{
    const auto [oldEnd, newEnd] = std::mismatch(findings_.begin(), findings_.end(), findings.begin(), findings.end(), Same);
    const auto kept = oldEnd - findings_.begin();
    // The common tail is sought just beyond the common head, so the two cannot overlap when
    // findings repeat. From A B C to A X C, kept is 1, tail 2 and sameTail 1: row 1 is removed,
    // then a new row 1 inserted.
    const auto tail = std::min(findings_.end() - oldEnd, findings.end() - newEnd);
    const auto sameTail = std::mismatch(findings_.rbegin(), findings_.rbegin() + tail, findings.rbegin(), Same).first
        - findings_.rbegin();
    const auto removedEnd = findings_.end() - sameTail;
    const auto insertedEnd = findings.end() - sameTail;
    if (removedEnd > oldEnd) {
        beginRemoveRows(QModelIndex(), static_cast<int>(kept), static_cast<int>(removedEnd - findings_.begin() - 1));
        findings_.erase(oldEnd, removedEnd);
        endRemoveRows();
    }
    if (insertedEnd > newEnd) {
        beginInsertRows(QModelIndex(), static_cast<int>(kept), static_cast<int>(kept + (insertedEnd - newEnd) - 1));
        // The erase invalidated oldEnd, so the place is counted from begin() again.
        findings_.insert(findings_.begin() + kept, std::make_move_iterator(newEnd), std::make_move_iterator(insertedEnd));
        endInsertRows();
    }
}

std::optional<int> FindingListModel::RowOf(std::string_view text) const
{
    const auto found
        = std::find_if(findings_.begin(), findings_.end(), [&](const MapFinding& finding) { return finding.Text == text; });
    if (found == findings_.end())
        return std::nullopt;
    return static_cast<int>(found - findings_.begin());
}

int FindingListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(findings_.size());
}

QVariant FindingListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const MapFinding& finding = findings_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(finding.Text);
    case RoomRole: return QVariant::fromValue<qint64>(finding.Room);
    default: return {};
    }
}

void ReplaceKeepingTheChosen(QAbstractItemView& list, FindingListModel& model, std::vector<MapFinding> findings)
{
    QItemSelectionModel& selection = *list.selectionModel();
    const QModelIndex chosen = selection.currentIndex();
    // A copy, because Replace may destroy the finding it comes from.
    std::optional<std::string> chosenText;
    if (chosen.isValid() && selection.isSelected(chosen))
        chosenText = model.Findings()[static_cast<std::size_t>(chosen.row())].Text;

    model.Replace(std::move(findings));
    if (!chosenText)
        return;
    // Removing the current row makes Qt move the current index to a neighbour, so the text is
    // compared again. With equal texts, RowOf takes the first.
    const QModelIndex now = selection.currentIndex();
    if (now.isValid() && model.Findings()[static_cast<std::size_t>(now.row())].Text == *chosenText
        && selection.isSelected(now))
        return;
    if (const std::optional<int> row = model.RowOf(*chosenText))
        selection.setCurrentIndex(model.index(*row), QItemSelectionModel::ClearAndSelect);
    else
        selection.clear();
}

std::int64_t RoomOfRow(const QModelIndex& row)
{
    // An invalid index gives 0, as does a finding about the whole map.
    return row.data(FindingListModel::RoomRole).toLongLong();
}

} // namespace editor
