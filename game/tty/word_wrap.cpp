/*
 * Cuts the text at its line feeds, has libunistring find the breaks in each line, and rebuilds the
 * line with a line feed at each of them. The column reached is kept from call to call, so text
 * printed in several parts wraps as one line, and AtLineStart has to be called when the cursor
 * returns to the left edge by other means.
 */
#include "game/tty/word_wrap.h"

#include <sys/ioctl.h>
#include <unilbrk.h>

#include <utility>
#include <vector>

namespace game::tty {

WordWrap::WordWrap(std::string encoding, std::function<int()> columns)
    : encoding_(std::move(encoding)), columns_(std::move(columns))
{
}

std::string WordWrap::Wrapped(std::string_view text)
{
    std::string wrapped;
    wrapped.reserve(text.size());
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t lineFeed = text.find('\n', start);
        const std::size_t end = lineFeed == std::string_view::npos ? text.size() : lineFeed;
        const std::string_view line = text.substr(start, end - start);
        const int columns = columns_();
        if (columns > 0 && !line.empty()) {
            std::vector<char> breaks(line.size());
            // The result is the column after the line's last character, which the next call starts
            // from.
            column_ = ulc_width_linebreaks(line.data(), line.size(), columns, column_, 0, nullptr, encoding_.c_str(),
                                           breaks.data());
            std::size_t from = 0;
            for (std::size_t i = 0; i < line.size(); ++i) {
                if (breaks[i] != UC_BREAK_POSSIBLE)
                    continue;
                const std::string_view piece = line.substr(from, i - from);
                const std::size_t lastShown = piece.find_last_not_of(' ');
                // A break is marked at the character that begins the next row. With 10 columns,
                // "the dark cave" breaks at index 9, and the piece "the dark " loses its last
                // blank; a piece of blanks alone becomes empty.
                wrapped += piece.substr(0, lastShown == std::string_view::npos ? 0 : lastShown + 1);
                wrapped += '\n';
                from = i;
            }
            wrapped += line.substr(from);
        } else {
            wrapped += line;
        }
        if (lineFeed == std::string_view::npos)
            break;
        wrapped += '\n';
        column_ = 0;
        start = lineFeed + 1;
    }
    return wrapped;
}

void WordWrap::AtLineStart()
{
    column_ = 0;
}

int TerminalColumns(int descriptor)
{
    winsize size{};
    return ::ioctl(descriptor, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

} // namespace game::tty
