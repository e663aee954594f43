#pragma once
// Standard input read line by line, with a cap on the length of a line so that
// input without line breaks cannot exhaust memory.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace game::tty {

class StandardInputLines {
public:
    static constexpr std::size_t DefaultLineLimit = std::size_t{1} << 20;

    explicit StandardInputLines(int descriptor, std::size_t lineLimit = DefaultLineLimit);

    // The next line without its LF and without a CR before it; nothing at the end
    // of input, or once Ctrl+C ended the wait for it. A line longer than the limit
    // keeps its first bytes, the rest of it is skipped and a note goes to standard
    // error. A last line without LF counts.
    std::optional<std::string> ReadLine();

private:
    // Refills the buffer; false at the end of input or on a read error.
    bool Fill();

    int descriptor_;
    std::size_t lineLimit_;
    std::vector<char> buffer_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
};

} // namespace game::tty
