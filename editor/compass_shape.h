#pragma once
// The backdrop of the compass: a rectangle with a black outline and a silver
// cross-hatch fill through which the window's colour shows.

#include <QWidget>

namespace editor {

class CompassShape final : public QWidget {
    Q_OBJECT

public:
    explicit CompassShape(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace editor
