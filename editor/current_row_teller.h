#pragma once
// A list of lines that a screen reader hears from the row the keys start on.
// The list makes its first row current as it takes the focus, and tells a
// reader so before it tells it the list has the focus, which then drowns it:
// without this the first line is never heard, and a lone line not at all.

#include <QObject>

class QAbstractItemView;
class QEvent;

namespace editor {

class CurrentRowTeller final : public QObject {
public:
    // Watches list, which owns the teller.
    explicit CurrentRowTeller(QAbstractItemView& list);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tells a reader the current row, once the list has the focus.
    void TellCurrentRow();

    QAbstractItemView& list_;
};

} // namespace editor
