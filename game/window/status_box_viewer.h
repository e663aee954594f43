#pragma once
// Shows the status log in the window's status box (a QPlainTextEdit) change by
// change, so that a long game never costs more per command than what it wrote.
//
// Each line of the log is one block of the document: a CR LF is a block break.
// A lone CR or LF inside a line is drawn as a line break within its block
// (U+2028), so blocks and log lines stay one to one whatever bytes come.
//
// What each handler added is announced to assistive technology once it is
// done, as one inserted text, so that a screen reader speaks the game's reply.

#include "game/core/status_log.h"

#include <QObject>
#include <QString>

#include <string_view>

class QAccessibleEvent;
class QPlainTextEdit;

namespace game::window {

class StatusBoxViewer final : public game::LogViewer {
public:
    // The view must outlive the viewer.
    explicit StatusBoxViewer(QPlainTextEdit& view);

    void LogCleared() override;
    void LogAppended(std::string_view bytes) override;
    void LastLineReplaced(std::string_view line) override;

    // How bytes of the log are drawn: CR LF becomes '\n' (a block break when
    // inserted), a lone CR or LF becomes U+2028.
    static QString TextForView(std::string_view bytes);

    // Where the announcements go: Qt's accessibility update (which passes them on
    // only while assistive technology listens), or, for a test, its own
    // listener; nullptr restores Qt's.
    using Announcer = void (*)(QAccessibleEvent* event);
    static void AnnounceThrough(Announcer announcer);

private:
    // Brings the newest line into view once the running handler is done, so a
    // command that writes ten lines lays out and scrolls once, before the paint.
    void ShowNewestLater();
    void ShowNewest();
    // Tells assistive technology of the text from newTextFrom_ to the end.
    void AnnounceNewText();

    QPlainTextEdit& view_;
    // The log ends with a CR whose LF may still come in the next append; it is
    // drawn as U+2028 until then.
    bool pendingCr_ = false;
    bool showNewestQueued_ = false;
    // Where the text not yet announced starts; -1 when there is none.
    int newTextFrom_ = -1;
    // Receives the queued scroll, so that it is dropped with the viewer.
    QObject scrollReceiver_;
};

} // namespace game::window
