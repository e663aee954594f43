#pragma once
// A scrollable view of a map's picture that paints only what is in sight, and
// reports the room the author clicks. From the keyboard a selection walks the
// exits (Up north, Left west, Down south, Right east) and Enter chooses the
// room selected; a screen reader hears the room the selection comes to in
// words, and reads the same words as the view's description.

#include "mappicture/map_picture.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <memory>

namespace widgets {
class SpokenNotice;
}

namespace editor {

class MapView final : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit MapView(QWidget* parent = nullptr);

    void SetPicture(std::unique_ptr<mappicture::MapPicture> picture);
    const mappicture::MapPicture* Picture() const { return picture_.get(); }
    // The picture to change in place; PictureChanged repaints what changed.
    mappicture::MapPicture* Picture() { return picture_.get(); }
    void PictureChanged();
    // A room's new description, repainting its box alone.
    void SetDescription(std::int64_t room, const std::string& description);
    // The room shown in the editor, highlighted and scrolled into sight; 0 for none.
    void SetCurrent(std::int64_t room);
    std::int64_t Current() const { return current_; }
    // The room under the keyboard selection; 0 until a key or Tab first selects one.
    std::int64_t Selected() const { return selected_; }
    // The selection stays on its room as rooms are renumbered: room deleted left
    // the list (rooms above it one lower), room added was put in (rooms from it
    // on one higher); 0 for neither. The room deleted takes the selection along.
    void RenumberSelection(std::int64_t deleted, std::int64_t added);
    // Another map: nothing is selected until a key selects again.
    void DropSelection() { selected_ = 0; }
    // The room the keyboard starts from or stands on, in words; empty without rooms.
    QString SelectionText() const;
    // Where a room's box is in the viewport, for a click.
    QPoint ViewportPointOf(std::int64_t room) const;

signals:
    // Clicked, or chosen with Enter.
    void RoomChosen(std::int64_t room);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The picture's edits are noted in the font the viewport paints in.
    void NoteChanges();
    void FollowSize();
    QPointF Origin() const; // the picture's point at the viewport's left top
    bool HasRoom(std::int64_t room) const;
    // The room shown in the editor, or room 1.
    std::int64_t StartRoom() const;
    // Scrolls the room's box into sight; false when it was in sight already.
    bool ScrollTo(std::int64_t room);
    // Repaints the marks of rooms whose look changed, or all of it after a scroll.
    void Repaint(bool scrolled, std::int64_t before, std::int64_t now);
    void Select(std::int64_t room);
    void Follow(rooms::Direction direction);

    std::unique_ptr<mappicture::MapPicture> picture_;
    std::int64_t current_ = 0;
    std::int64_t selected_ = 0;
    widgets::SpokenNotice& notice_;
};

} // namespace editor
