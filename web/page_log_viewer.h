#pragma once
// Draws the status log in the page change by change, as UTF-8: the page keeps
// one element a line, so a long game costs no more per command than it wrote.

#include "game/core/status_log.h"

namespace web {

class PageLogViewer final : public game::LogViewer {
public:
    // The log must outlive the viewer; the viewer adds and removes itself.
    explicit PageLogViewer(game::StatusLog& log);
    ~PageLogViewer() override;
    PageLogViewer(const PageLogViewer&) = delete;
    PageLogViewer& operator=(const PageLogViewer&) = delete;

    void LogCleared() override;
    void LogAppended(std::string_view bytes) override;
    void LastLineReplaced(std::string_view line) override;

private:
    game::StatusLog& log_;
};

} // namespace web
