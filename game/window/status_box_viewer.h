#pragma once
// Shows the status log in the window's status box (a QPlainTextEdit) change by
// change, so that a long game never costs more per command than what it wrote.
//
// Each line of the log is one block of the document: a CR LF is a block break.
// A lone CR or LF inside a line is drawn as a line break within its block
// (U+2028), so blocks and log lines stay one to one whatever bytes come.

#include "game/core/status_log.h"

#include <QObject>
#include <QString>

#include <string_view>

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

private:
    // Brings the newest line into view once the running handler is done, so a
    // command that writes ten lines lays out and scrolls once, before the paint.
    void ShowNewestLater();
    void ShowNewest();

    QPlainTextEdit& view_;
    // The log ends with a CR whose LF may still come in the next append; it is
    // drawn as U+2028 until then.
    bool pendingCr_ = false;
    bool showNewestQueued_ = false;
    // Receives the queued scroll, so that it is dropped with the viewer.
    QObject scrollReceiver_;
};

} // namespace game::window
