#pragma once
// The editable drop-down list of the editor's design. Its change event fires when
// the author picks an entry and when the author types; typing selects the first
// entry that begins with the text and completes the text to it inline, or
// selects none, the text staying as typed. Entries added or removed by the program keep
// the selection and the text and run no change event; an entry removed from
// under the selection leaves none selected. Leaving the list, or closing its
// popup without a pick, changes nothing and runs no change event. The undo and
// redo keys are never the box's own: they reach the window's Uredi items, so that
// they cannot change, unseen, which room the list names.

#include <QComboBox>
#include <QPersistentModelIndex>
#include <QString>

class QAbstractItemModel;

namespace editor {

class EditableList final : public QComboBox {
    Q_OBJECT

public:
    explicit EditableList(QWidget* parent = nullptr);

    // The entries, set once; the model must outlive the list.
    void SetEntries(QAbstractItemModel& entries);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The author picked an entry or typed; currentIndex() is the entry selected, or -1.
    void Change();

private:
    void FollowTyping(const QString& text);
    // Completes the text to the entry at row, the added part selected so that typing on replaces it.
    void Complete(int row, const QString& text);
    void RememberSelection();
    void RestoreSelection();
    // Selects row (-1 for none) and shows text with the cursor where it was.
    void Select(int row, const QString& text, int cursor);

    // The text as the author typed it, without what completion added; erasing
    // (the text no longer than this) is not completed again.
    QString typed_;
    QPersistentModelIndex selected_;
    QString text_;
    int cursor_ = 0;
};

} // namespace editor
