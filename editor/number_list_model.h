#pragma once
// The entries of the editor's lists: the decimal numbers First..Last in order,
// made when they are asked for, so that a map of any size costs the lists nothing.

#include <QAbstractListModel>

#include <cstdint>
#include <optional>

namespace editor {

class NumberListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    // The entries first..last; none when last is below first.
    NumberListModel(std::int64_t first, std::int64_t last, QObject* parent = nullptr);

    std::int64_t First() const { return first_; }
    std::int64_t Last() const { return last_; }

    // Adds or removes entries at the end so that the last one is last
    // (First - 1 leaves none), telling the views row by row.
    void SetLast(std::int64_t last);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The lists search their entries on every keystroke; a number list answers
    // the searches they make (first entry equal to or beginning with a text)
    // without walking the entries.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

private:
    // The row whose text is exactly text, if any.
    std::optional<int> RowOf(const QString& text) const;

    std::int64_t first_;
    std::int64_t last_;
};

} // namespace editor
