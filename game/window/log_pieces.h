#pragma once
// The status log's text as the window shows it: its lines (cut at every CR LF,
// with the empty line after a final CR LF, where the next text goes), each cut
// into the pieces it is laid out in (widgets/display_pieces.h), and the
// characters a screen reader reads, in which a CR LF is one line break.
// It follows the log change by change, each costing what changed; it holds
// only where lines start, never the text, which it is handed with each call.

#include <cstddef>
#include <string_view>
#include <vector>

namespace game::window {

class LogPieces {
public:
    struct Piece {
        std::size_t Begin;
        std::size_t End;
        std::size_t Line;
    };

    // The text became empty.
    void Cleared();
    // text is the whole text, of which bytes from oldSize on were appended.
    void Appended(std::string_view text, std::size_t oldSize);
    // text is the whole text, which changed from offset on (the last line was replaced).
    void ChangedFrom(std::string_view text, std::size_t offset);

    std::size_t LineCount() const { return starts_.size(); }
    std::size_t LineStart(std::size_t line) const { return starts_[line]; }
    std::size_t LineEnd(std::string_view text, std::size_t line) const;
    // The line that holds offset; an offset inside a CR LF belongs to the line it ends.
    std::size_t LineHolding(std::size_t offset) const;

    std::size_t PieceCount(std::string_view text) const;
    Piece PieceAt(std::string_view text, std::size_t index) const;
    // The piece that holds offset, the end of a line belonging to its last piece.
    std::size_t PieceHolding(std::string_view text, std::size_t offset) const;

    // Characters for a reader: each CR LF is one, every other byte one.
    std::size_t CharacterCount(std::string_view text) const { return text.size() - (starts_.size() - 1); }
    std::size_t CharacterAt(std::size_t offset) const;
    std::size_t OffsetOf(std::size_t character) const;

private:
    void ScanFrom(std::string_view text, std::size_t line, std::size_t from);
    std::size_t PiecesOf(std::string_view text, std::size_t line) const;

    std::vector<std::size_t> starts_{0};       // where each line starts
    std::vector<std::size_t> piecesBefore_{0}; // the pieces of the lines before each
};

} // namespace game::window
