#pragma once
// Gives a screen reader a text to speak at once while the focus stays where it
// is: a notification in a status bar that is never drawn. Orca speaks a
// notification as it appears (a text inserted into a widget without the focus
// it drops), and leaves out the word "notification" inside a status bar.
// Nothing is shown, and without assistive technology nothing is sent.

#include <QString>
#include <QWidget>

class QAccessibleEvent;

namespace widgets {

class SpokenNotice final : public QWidget {
    Q_OBJECT

public:
    // A hidden child of window, which it lives and dies with.
    static SpokenNotice& AddTo(QWidget& window);

    // The text to speak, now. Line breaks are pauses.
    void Say(const QString& text);
    const QString& Text() const { return text_; }

    // Where the notices go: Qt's accessibility update (which passes them on only
    // while assistive technology listens), or, for a test, its own listener;
    // nullptr restores Qt's.
    using Listener = void (*)(QAccessibleEvent* event);
    static void SendTo(Listener listener);

private:
    explicit SpokenNotice(QWidget& bar);

    QString text_;
};

} // namespace widgets
