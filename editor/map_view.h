#pragma once
// A scrollable view of a map's picture that paints only what is in sight, and
// reports the room the author clicks.

#include "mappicture/map_picture.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <memory>

namespace editor {

class MapView final : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit MapView(QWidget* parent = nullptr);

    void SetPicture(std::unique_ptr<MapPicture> picture);
    const MapPicture* Picture() const { return picture_.get(); }
    // The picture to change in place; PictureChanged shows what changed.
    MapPicture* Picture() { return picture_.get(); }
    void PictureChanged();
    // A room's new description, repainting its box alone.
    void SetDescription(std::int64_t room, const std::string& description);
    // The room shown in the editor, highlighted and scrolled into sight; 0 for none.
    void SetCurrent(std::int64_t room);
    std::int64_t Current() const { return current_; }
    // Where a room's box is in the viewport, for a click.
    QPoint ViewportPointOf(std::int64_t room) const;

signals:
    void RoomClicked(std::int64_t room);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void FollowSize();
    QPointF Origin() const; // the picture's point at the viewport's left top

    std::unique_ptr<MapPicture> picture_;
    std::int64_t current_ = 0;
};

} // namespace editor
