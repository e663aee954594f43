#pragma once
// Text for a terminal broken into lines at word boundaries, so that no line is
// wider than the terminal: at its edge the terminal itself would cut a word in
// two. Where a line may break, and how wide each character is, is libunistring's
// (the Unicode line breaking rules); the width is asked again for each piece, so
// that lines printed after a resize follow it.

#include <functional>
#include <string>
#include <string_view>

namespace game::tty {

class WordWrap {
public:
    // encoding: the character set the text is in, the locale's; columns: the
    // terminal's width now, 0 or less when it is not known (nothing is broken).
    WordWrap(std::string encoding, std::function<int()> columns);

    // The text with a line feed before each word that would not fit; the blanks
    // before such a break are left out. The text goes on from where the last one ended.
    std::string Wrapped(std::string_view text);

    // The terminal went on to a new line of its own accord (a typed line ended).
    void AtLineStart();

private:
    std::string encoding_;
    std::function<int()> columns_;
    int column_ = 0;
};

// The width of the terminal at descriptor, in columns; 0 when it is no terminal.
int TerminalColumns(int descriptor);

} // namespace game::tty
