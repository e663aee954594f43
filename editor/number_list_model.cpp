#include "editor/number_list_model.h"

namespace editor {

NumberListModel::NumberListModel(std::int64_t first, std::int64_t last, QObject* parent)
    : QAbstractListModel(parent), first_(first), last_(last)
{
}

void NumberListModel::SetLast(std::int64_t last)
{
    const int rows = rowCount();
    const auto wanted = static_cast<int>(last - first_ + 1);
    if (wanted > rows) {
        beginInsertRows(QModelIndex(), rows, wanted - 1);
        last_ = last;
        endInsertRows();
    } else if (wanted < rows) {
        beginRemoveRows(QModelIndex(), wanted, rows - 1);
        last_ = last;
        endRemoveRows();
    }
}

int NumberListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(last_ - first_ + 1);
}

QVariant NumberListModel::data(const QModelIndex& index, int role) const
{
    // The combo box asks for the text of "no entry" as well.
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return QString::number(first_ + index.row());
}

std::optional<int> NumberListModel::RowOf(const QString& text) const
{
    bool isNumber = false;
    const qlonglong value = text.toLongLong(&isNumber);
    // "007" or "+7" are not the text of any entry.
    if (!isNumber || QString::number(value) != text || value < first_ || value > last_)
        return std::nullopt;
    return static_cast<int>(value - first_);
}

QModelIndexList NumberListModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                       Qt::MatchFlags flags) const
{
    // Digits have no case, and no entry is reached again by wrapping from row 0.
    const Qt::MatchFlags how = flags & ~Qt::MatchFlags(Qt::MatchCaseSensitive | Qt::MatchWrap);
    const bool prefix = how == Qt::MatchStartsWith;
    const bool whole = how == Qt::MatchFixedString || how == Qt::MatchExactly;
    const bool answerable = (role == Qt::DisplayRole || role == Qt::EditRole) && hits == 1
        && (prefix || whole) && start.row() == 0 && !start.parent().isValid()
        && value.userType() == QMetaType::QString;
    if (!answerable)
        return QAbstractListModel::match(start, role, value, hits, flags);

    const QString text = value.toString();
    if (prefix && text.isEmpty())
        return rowCount() > 0 ? QModelIndexList{index(0)} : QModelIndexList{};
    // Entries are ascending numbers without leading zeros: an entry that begins with
    // the text of a number is that number or a larger one, so the first is the number itself.
    if (const std::optional<int> row = RowOf(text))
        return {index(*row)};
    return {};
}

} // namespace editor
