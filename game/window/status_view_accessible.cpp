/*
 * Answers a screen reader's questions about the status box by passing them to the StatusView,
 * keeping no text or position of its own. Offsets come in from Qt as int and go through Clamped
 * before they reach the view. The before, at and after questions share one path: Unit finds the
 * stretch around a character, and Range writes its bounds and fetches its text. Qt gets these
 * objects from the factory StatusViewInterface, so InstallStatusViewAccessible must run before a
 * view is first asked for its interface.
 */
#include "game/window/status_view_accessible.h"

#include "game/window/status_view.h"

#include <QAccessibleWidget>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace game::window {

namespace {

class StatusViewAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit StatusViewAccessible(StatusView& view) : QAccessibleWidget(&view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the text interface is the second base, so its address within the
        // object differs from that of this, and a void* can't be adjusted later.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // The role given to the constructor is that of an editable text; this flag tells the
        // reader that typing does nothing.
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    // The text is read through the text interface, never whole as a value.
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? QString() : QAccessibleWidget::text(kind);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        // Any index but 0, or an empty selection, gives the range 0 to 0.
        const auto [start, end] = View().SelectedCharacters();
        *startOffset = selectionIndex == 0 && start != end ? static_cast<int>(start) : 0;
        *endOffset = selectionIndex == 0 && start != end ? static_cast<int>(end) : 0;
    }
    int selectionCount() const override
    {
        const auto [start, end] = View().SelectedCharacters();
        return start != end ? 1 : 0;
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    // Anchor and caret both go to the present caret, so the selection vanishes and the caret
    // stays.
    void removeSelection(int /*selectionIndex*/) override { View().Select(View().CaretCharacter(), View().CaretCharacter()); }
    void setSelection(int /*selectionIndex*/, int startOffset, int endOffset) override
    {
        // The start becomes the anchor and the end the caret.
        View().Select(Clamped(startOffset), Clamped(endOffset));
    }

    int cursorPosition() const override { return static_cast<int>(View().CaretCharacter()); }
    void setCursorPosition(int position) override { View().Select(Clamped(position), Clamped(position)); }

    QString text(int startOffset, int endOffset) const override
    {
        // A negative end means the end of the text; Clamped alone would make it 0.
        return View().Characters(Clamped(startOffset), endOffset < 0 ? View().CharacterCount() : Clamped(endOffset));
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override
    {
        const auto [start, end] = Unit(Clamped(offset), boundaryType);
        if (start == 0 || boundaryType == QAccessible::NoBoundary)
            return Range(0, 0, startOffset, endOffset);
        // The character just before this unit lies in the one sought. In "go west" the word at
        // offset 4 is 3 to 7, so offset 2 is looked up and the space, 2 to 3, is the answer.
        const auto [before, beforeEnd] = Unit(start - 1, boundaryType);
        return Range(before, std::min(beforeEnd, start), startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override
    {
        const auto [start, end] = Unit(Clamped(offset), boundaryType);
        const std::size_t count = View().CharacterCount();
        // Nothing follows the last unit: the answer is an empty range at the text's end.
        if (end >= count || boundaryType == QAccessible::NoBoundary)
            return Range(count, count, startOffset, endOffset);
        const auto [after, afterEnd] = Unit(end, boundaryType);
        return Range(std::max(after, end), afterEnd, startOffset, endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override
    {
        const auto [start, end] = Unit(Clamped(offset), boundaryType);
        return Range(start, end, startOffset, endOffset);
    }

    int characterCount() const override { return static_cast<int>(View().CharacterCount()); }

    QRect characterRect(int offset) const override
    {
        const QRect rect = View().CharacterRect(Clamped(offset));
        // Qt wants screen coordinates. A null rectangle is passed on unmoved, so that a character
        // out of view gets no place on the screen.
        return rect.isNull() ? rect : QRect(View().mapToGlobal(rect.topLeft()), rect.size());
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        return static_cast<int>(View().CharacterAtPoint(View().mapFromGlobal(point)));
    }

    void scrollToSubstring(int startIndex, int /*endIndex*/) override { View().ScrollToCharacter(Clamped(startIndex)); }

    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // One font, one colour: no attributes, over the whole text.
        *startOffset = 0;
        *endOffset = std::max(offset, characterCount());
        return {};
    }

private:
    // The cast holds because the constructor takes nothing but a StatusView. The reference is not
    // const, as questions about rows and places call non-const methods of the view.
    StatusView& View() const { return *static_cast<StatusView*>(widget()); }

    std::size_t Clamped(int offset) const
    {
        // Negative offsets are raised to 0 before the cast, which would otherwise turn -1 into a
        // huge number and so into the text's end. The count itself is allowed, as the position
        // after the last character.
        return std::min(static_cast<std::size_t>(std::max(offset, 0)), View().CharacterCount());
    }

    QString Range(std::size_t start, std::size_t end, int* startOffset, int* endOffset) const
    {
        *startOffset = static_cast<int>(start);
        *endOffset = static_cast<int>(end);
        return View().Characters(start, end);
    }

    // The unit of text of that kind that holds the character.
    std::pair<std::size_t, std::size_t> Unit(std::size_t character, QAccessible::TextBoundaryType kind) const
    {
        const std::size_t count = View().CharacterCount();
        switch (kind) {
        // At the text's end this is an empty unit.
        case QAccessible::CharBoundary: return {character, std::min(character + 1, count)};
        case QAccessible::LineBoundary: return View().RowOfCharacter(character);
        case QAccessible::ParagraphBoundary: return View().PieceOfCharacter(character);
        case QAccessible::NoBoundary: return {0, count};
        case QAccessible::WordBoundary:
        case QAccessible::SentenceBoundary: break;
        }
        // Words and sentences are cut at the piece's edges, and the finder's positions count from
        // the piece's start. With "go west" as a piece starting at 100, character 104 is position
        // 4; the boundaries around it are 3 and 7, giving 103 to 107.
        const auto [start, end] = View().PieceOfCharacter(character);
        const QString text = View().Characters(start, end);
        QTextBoundaryFinder finder(kind == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                     : QTextBoundaryFinder::Sentence,
                                   text);
        finder.setPosition(static_cast<qsizetype>(character - start));
        // A character that begins a unit stays put, since stepping back from it would find the
        // unit before.
        const qsizetype after = finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary();
        const qsizetype from = after < 0 ? 0 : after;
        // Set again because a failed step back leaves the finder without a valid position to go on
        // from.
        finder.setPosition(from);
        const qsizetype to = finder.toNextBoundary();
        return {start + static_cast<std::size_t>(from), to < 0 ? end : start + static_cast<std::size_t>(to)};
    }
};

// Returning nullptr for other objects lets Qt try its other factories. The new interface belongs
// to Qt.
QAccessibleInterface* StatusViewInterface(const QString& /*className*/, QObject* object)
{
    if (auto* view = qobject_cast<StatusView*>(object))
        return new StatusViewAccessible(*view);
    return nullptr;
}

} // namespace

void InstallStatusViewAccessible()
{
    // A local static is initialized on the first call alone; the comma supplies its value, as
    // installFactory returns none.
    static const bool installed = (QAccessible::installFactory(&StatusViewInterface), true);
    (void)installed;
}

} // namespace game::window
