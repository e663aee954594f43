#pragma once
// Lines typed at a terminal, edited with history (Up, Down, Ctrl+R searches back)
// through libedit.

#include <optional>
#include <string>

namespace game::tty {

class LineEditor {
public:
    LineEditor();
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // Shows prompt (terminal text, one line) and returns the line typed, which joins
    // the history when remembered and not empty; nothing at the end of input.
    std::optional<std::string> ReadLine(const std::string& prompt, bool remembered = true);
};

} // namespace game::tty
