/*
 * Reads an input to its end in one string, taking the size it reports as a first guess only.
 */
#include "runtime/whole_file.h"

#include <array>

namespace runtime {

namespace {
constexpr std::size_t ReadPiece = 1 << 16;
} // namespace

std::string ReadWhole(InputFile& input)
{
    std::string text;
    if (const auto left = input.BytesLeft()) {
        text.resize(static_cast<std::size_t>(*left));
        // Cuts the string to what was really read, should the file have shrunk.
        text.resize(input.BlockRead(text.data(), text.size()));
    }
    std::array<char, ReadPiece> piece;
    // Runs until a read moves nothing, whether or not the size was known.
    while (const std::size_t moved = input.BlockRead(piece.data(), piece.size()))
        text.append(piece.data(), moved);
    input.Close();
    return text;
}

std::string ReadWholeFile(const std::string& fileName)
{
    FileInput input(fileName);
    return ReadWhole(input);
}

} // namespace runtime
