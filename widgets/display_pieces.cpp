/*
 * Computes cuts from the line's length and the bytes just before each multiple of PieceLength.
 */
#include "widgets/display_pieces.h"

namespace widgets {

std::size_t PieceCount(std::size_t length)
{
    return length == 0 ? 1 : (length + PieceLength - 1) / PieceLength;
}

std::size_t PieceStart(std::string_view line, std::size_t k)
{
    if (k == 0)
        return 0;
    if (k >= PieceCount(line.size()))
        return line.size();
    const std::size_t limit = k * PieceLength;
    // k below PieceCount keeps limit inside the line, so substr cannot throw.
    const std::size_t near = limit - PieceSlack;
    const std::size_t blank = line.substr(near, PieceSlack).find_last_of(' ');
    return blank == std::string_view::npos ? limit : near + blank + 1;
}

std::size_t PieceHolding(std::string_view line, std::size_t offset)
{
    const std::size_t last = PieceCount(line.size()) - 1;
    std::size_t k = offset / PieceLength;
    if (k > last)
        return last;
    // A cut may precede its multiple: offset 4000 divides to piece 0, but belongs to piece 1 if
    // that starts at 3900.
    if (k < last && offset >= PieceStart(line, k + 1))
        return k + 1;
    return offset < PieceStart(line, k) ? k - 1 : k;
}

} // namespace widgets
