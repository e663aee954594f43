#pragma once
// Lines typed at a terminal, edited with history (Up, Down, Ctrl+R searches back)
// through libedit.

#include <optional>
#include <string>

namespace game::tty {

class LineEditor {
public:
    // keysAsUtf8: the locale's character set is ASCII (the C locale), and the keys
    // are read as UTF-8 all the same, so that a letter beyond ASCII comes through
    // (as TerminalText::ToGame's one '?') instead of vanishing.
    explicit LineEditor(bool keysAsUtf8 = false);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // Shows prompt (terminal text, one line) and returns the line typed, which joins
    // the history when remembered and not empty; nothing at the end of input or
    // after Ctrl+C.
    std::optional<std::string> ReadLine(const std::string& prompt, bool remembered = true);

private:
    bool keysAsUtf8_;
};

} // namespace game::tty
