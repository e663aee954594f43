#pragma once
// A line longer than a text view should lay out at once is shown in pieces, for
// display only: however long the line, what is shaped and painted at a time
// stays bounded, and the text itself keeps every byte. A piece ends after the
// last blank before its limit when one stands near it, so that a cut falls
// between words where it can; where none does (one huge word), anywhere.
// Which pieces a line has follows from its bytes near each cut alone, so the
// piece of any place in a line is found without reading the rest of the line.

#include <cstddef>
#include <string_view>

namespace widgets {

// A piece holds fewer than PieceLength + PieceSlack bytes.
inline constexpr std::size_t PieceLength = 4096;
inline constexpr std::size_t PieceSlack = 512;

// How many pieces a line of length bytes is shown in: at least one.
std::size_t PieceCount(std::size_t length);

// Where piece k of line starts, for k up to PieceCount(line.size()), which gives
// the line's end.
std::size_t PieceStart(std::string_view line, std::size_t k);

// The piece that holds offset (up to line.size(), which the last piece holds).
std::size_t PieceHolding(std::string_view line, std::size_t offset);

} // namespace widgets
