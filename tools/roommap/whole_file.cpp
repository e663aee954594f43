#include "tools/roommap/whole_file.h"

#include "mapcheck/map_reading.h"
#include "runtime/block_input.h"

#include <array>
#include <unistd.h>

namespace roommap {

namespace {

constexpr std::size_t ReadPiece = 1 << 16;

// Anything past the known size (a pipe, a file that grew) is appended.
std::string ReadWhole(runtime::FileInput& input)
{
    std::string text;
    if (const auto left = input.BytesLeft()) {
        text.resize(static_cast<std::size_t>(*left));
        text.resize(input.BlockRead(text.data(), text.size()));
    }
    std::array<char, ReadPiece> piece;
    while (const std::size_t moved = input.BlockRead(piece.data(), piece.size()))
        text.append(piece.data(), moved);
    input.Close();
    return text;
}

} // namespace

std::string ReadWholeFile(const std::string& fileName)
{
    if (fileName == mapcheck::StandardInputName) {
        runtime::FileInput input(STDIN_FILENO, "standard input");
        return ReadWhole(input);
    }
    runtime::FileInput input(fileName);
    return ReadWhole(input);
}

} // namespace roommap
