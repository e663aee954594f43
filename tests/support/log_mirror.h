#pragma once
// A plain mirror of the game's status log: the viewer's events replayed onto a
// string by the log's line rules, worked out afresh from the whole text each time.

#include "game/core/status_log.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace test_support {

// Where the last line of text starts, worked out from the whole text.
std::size_t LastLineStartOf(std::string_view text);

class LogMirror final : public game::LogViewer {
public:
    void LogCleared() override;
    void LogAppended(std::string_view bytes) override;
    void LastLineReplaced(std::string_view line) override;

    std::string Text;
};

} // namespace test_support
