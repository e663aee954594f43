/*
 * Keeps two parallel arrays with one entry for each line, its start and the number of pieces
 * before it, and answers questions about positions by binary search in them. A change cuts both
 * arrays back to the first line it touches and scans the text from there. Each change has to be
 * reported before the next question, and the text passed in has to be the one last reported, as
 * the stored offsets are used on it unchecked.
 */
#include "game/window/log_pieces.h"

#include "game/core/log_lines.h"
#include "widgets/display_pieces.h"

#include <algorithm>

namespace game::window {

void LogPieces::Cleared()
{
    // Even an empty text has one line, so back() and the searches below always find an entry.
    starts_ = {0};
    piecesBefore_ = {0};
}

void LogPieces::Appended(std::string_view text, std::size_t oldSize)
{
    // A CR at the old end may be half of a line break now.
    const std::size_t last = starts_.size() - 1;
    // After "ab\r", appending "\n" scans from offset 2, finds the break there and starts a line at
    // 4. The maximum keeps the scan from going back before the last line.
    ScanFrom(text, last, std::max(starts_[last], oldSize > 0 ? oldSize - 1 : 0));
}

void LogPieces::ChangedFrom(std::string_view text, std::size_t offset)
{
    const std::size_t line = LineHolding(offset);
    ScanFrom(text, line, starts_[line]);
}

void LogPieces::ScanFrom(std::string_view text, std::size_t line, std::size_t from)
{
    starts_.resize(line + 1);
    piecesBefore_.resize(line + 1);
    for (std::size_t found = text.find(LineBreak, from); found != std::string_view::npos;
         found = text.find(LineBreak, found + LineBreak.size())) {
        // This has to come before the new start is pushed, as starts_.back() is still the start of
        // the line that ends here.
        piecesBefore_.push_back(piecesBefore_.back() + widgets::PieceCount(found - starts_.back()));
        starts_.push_back(found + LineBreak.size());
    }
}

std::size_t LogPieces::LineEnd(std::string_view text, std::size_t line) const
{
    return line + 1 < starts_.size() ? starts_[line + 1] - LineBreak.size() : text.size();
}

std::size_t LogPieces::LineHolding(std::size_t offset) const
{
    // A line starts after its CR LF: the offsets up to that start, less one, are the line before's.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<std::size_t>(after - starts_.begin()) - 1;
}

std::size_t LogPieces::PiecesOf(std::string_view text, std::size_t line) const
{
    return widgets::PieceCount(LineEnd(text, line) - starts_[line]);
}

std::size_t LogPieces::PieceCount(std::string_view text) const
{
    return piecesBefore_.back() + PiecesOf(text, starts_.size() - 1);
}

LogPieces::Piece LogPieces::PieceAt(std::string_view text, std::size_t index) const
{
    const auto after = std::upper_bound(piecesBefore_.begin(), piecesBefore_.end(), index);
    const auto line = static_cast<std::size_t>(after - piecesBefore_.begin()) - 1;
    const std::size_t start = starts_[line];
    const std::string_view content = text.substr(start, LineEnd(text, line) - start);
    const std::size_t k = index - piecesBefore_[line];
    return {start + widgets::PieceStart(content, k), start + widgets::PieceStart(content, k + 1), line};
}

std::size_t LogPieces::PieceHolding(std::string_view text, std::size_t offset) const
{
    const std::size_t line = LineHolding(offset);
    const std::size_t start = starts_[line];
    const std::size_t end = LineEnd(text, line);
    return piecesBefore_[line] + widgets::PieceHolding(text.substr(start, end - start), std::min(offset, end) - start);
}

std::size_t LogPieces::CharacterAt(std::size_t offset) const
{
    const std::size_t line = LineHolding(offset);
    // Inside a CR LF, its one character; the last line has none.
    const std::size_t end = line + 1 < starts_.size() ? starts_[line + 1] - LineBreak.size() : offset;
    // Each earlier line break counts one less than its bytes, hence the subtraction. In
    // "ab\r\ncd", offset 4 is character 3, and offset 3, between CR and LF, is character 2.
    return std::min(offset, end) - line;
}

std::size_t LogPieces::OffsetOf(std::size_t character) const
{
    // Line k starts at character starts_[k] - k, an increasing number.
    std::size_t low = 0;
    std::size_t high = starts_.size();
    // Line low starts at or before the character and line high, if there is one, after it. In
    // "ab\r\ncd", character 3 ends with low at 1 and gives offset 4.
    while (high - low > 1) {
        const std::size_t middle = (low + high) / 2;
        if (starts_[middle] - middle <= character)
            low = middle;
        else
            high = middle;
    }
    return character + low;
}

} // namespace game::window
