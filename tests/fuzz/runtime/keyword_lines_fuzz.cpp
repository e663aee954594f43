// Arbitrary bytes read as keyword lines under a small limit, taken from the first
// byte: each line is what its bytes give by the rules (cut at a Ctrl-Z, lone CRs
// dropped), and no line takes more bytes than the limit allows, so no scan of a
// keyword file is without end.
#include "runtime/block_input.h"
#include "runtime/text_lines.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

using fuzzing::Check;

namespace {

// What the bytes of one line, its LF included when it has one, read as.
std::string ByTheRules(std::string_view bytes)
{
    if (bytes.ends_with('\n'))
        bytes.remove_suffix(1);
    bytes = bytes.substr(0, bytes.find('\x1A'));
    std::string line(bytes);
    std::erase(line, '\r');
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t limit = 1 + data[0] % 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    runtime::MemoryInput input(bytes);
    runtime::LineReader reader(input, limit);
    std::size_t position = 0;
    for (int lines = 0; lines < 12; ++lines) {
        std::string line;
        bool tooLong = false;
        try {
            reader.ReadLine(line);
        } catch (const runtime::LineTooLong& error) {
            tooLong = true;
            Check(error.Kept() == line.size() && line.size() <= limit);
        }
        const std::size_t now = bytes.size() - static_cast<std::size_t>(*input.BytesLeft());
        const std::string_view taken = bytes.substr(position, now - position);
        // The limit, a CR that may close a CR LF, and the line feed or the byte that broke the limit.
        Check(taken.size() <= limit + 2);
        Check(line.find_first_of("\r\n\x1A") == std::string::npos);
        if (tooLong)
            return 0;
        Check(line == ByTheRules(taken));
        position = now;
    }
    return 0;
}
