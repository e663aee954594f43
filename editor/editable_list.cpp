#include "editor/editable_list.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListView>

namespace editor {

namespace {

// Room numbers of a big map fit; the lists' geometry is fixed by the form anyway.
constexpr int ContentsLength = 6;

bool IsUndoOrRedo(const QKeyEvent& key)
{
    const QKeyCombination chord = key.keyCombination();
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo)
        || chord == QKeyCombination(Qt::CTRL | Qt::Key_Y) || chord == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

} // namespace

EditableList::EditableList(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The default policy measures the text of every entry when the list is first shown.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(ContentsLength);
    // Qt's completer searches every entry whenever entries come or go; the lists
    // complete through their model's own search instead.
    setCompleter(nullptr);
    // Without uniform sizes the popup lays out every entry when it opens.
    auto* popup = new QListView(this);
    popup->setUniformItemSizes(true);
    setView(popup);

    // When its edit box finishes editing (the focus leaves it, or the popup opens),
    // the combo box selects the entry that the text names and reports it as
    // activated; the design's list runs its change only for a pick or a keystroke.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(this, &QComboBox::activated, this, &EditableList::Change);
    connect(lineEdit(), &QLineEdit::textEdited, this, &EditableList::FollowTyping);
    lineEdit()->installEventFilter(this);
}

bool EditableList::eventFilter(QObject* watched, QEvent* event)
{
    // The box's undo and redo would change its text; with no shortcut to take them
    // (nothing to undo or redo) the keys do nothing.
    if (watched == lineEdit() && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && IsUndoOrRedo(static_cast<const QKeyEvent&>(*event))) {
        event->ignore();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

bool EditableList::event(QEvent* event)
{
    // The combo box hands a shortcut override to its box, which would take the keys;
    // left unaccepted, the window's Ponisti and Ponovi run.
    if (event->type() == QEvent::ShortcutOverride && IsUndoOrRedo(static_cast<const QKeyEvent&>(*event))) {
        event->ignore();
        return true;
    }
    return QComboBox::event(event);
}

void EditableList::SetEntries(QAbstractItemModel& entries)
{
    setModel(&entries);
    // Connected after the combo box's own handlers, so that these see what it made of the change.
    connect(&entries, &QAbstractItemModel::rowsAboutToBeInserted, this, &EditableList::RememberSelection);
    connect(&entries, &QAbstractItemModel::rowsAboutToBeRemoved, this, &EditableList::RememberSelection);
    connect(&entries, &QAbstractItemModel::modelAboutToBeReset, this, &EditableList::RememberSelection);
    connect(&entries, &QAbstractItemModel::rowsInserted, this, &EditableList::RestoreSelection);
    connect(&entries, &QAbstractItemModel::rowsRemoved, this, &EditableList::RestoreSelection);
    connect(&entries, &QAbstractItemModel::modelReset, this, &EditableList::RestoreSelection);
}

void EditableList::FollowTyping(const QString& text)
{
    int row = -1;
    if (!text.isEmpty() && count() > 0) {
        const QModelIndexList found = model()->match(model()->index(0, modelColumn(), rootModelIndex()),
                                                     Qt::DisplayRole, text, 1, Qt::MatchStartsWith);
        if (!found.isEmpty())
            row = found.front().row();
    }
    const bool grew = text.size() > typed_.size();
    typed_ = text;
    Select(row, text, lineEdit()->cursorPosition());
    if (row >= 0 && grew && lineEdit()->cursorPosition() == text.size())
        Complete(row, text);
    emit Change();
}

void EditableList::Complete(int row, const QString& text)
{
    const QString entry = itemText(row);
    if (entry.size() <= text.size())
        return;
    lineEdit()->setText(text + entry.mid(text.size()));
    lineEdit()->setSelection(static_cast<int>(text.size()), static_cast<int>(entry.size() - text.size()));
}

void EditableList::RememberSelection()
{
    selected_ = model()->index(currentIndex(), modelColumn(), rootModelIndex());
    text_ = lineEdit()->text();
    cursor_ = lineEdit()->cursorPosition();
}

void EditableList::RestoreSelection()
{
    // The combo box moves the selection off a removed entry, and onto the first
    // entry of a list that was empty; the design's list does neither.
    const int row = selected_.isValid() ? selected_.row() : -1;
    if (count() == 0)
        text_.clear();
    Select(row, text_, cursor_);
}

void EditableList::Select(int row, const QString& text, int cursor)
{
    // Selecting an entry writes its text into the box, and selecting none empties it.
    setCurrentIndex(row);
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
    lineEdit()->setCursorPosition(cursor);
    typed_ = text;
}

} // namespace editor
