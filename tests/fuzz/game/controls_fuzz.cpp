// Random keyword files through the reader: keywords never hold a line break or
// Ctrl-Z, and what SaveControls would write reads back as the same keywords.
#include "tests/fuzz/game/harnesses.h"

#include "game/core/controls.h"
#include "runtime/block_input.h"

#include <cstdint>

namespace game::fuzzing {

void FuzzControls(std::string_view bytes)
{
    runtime::MemoryInput input(bytes);
    TKontrole read;
    ReadControls(input, read);

    std::string written;
    for (const std::string* keyword : {&read.Help, &read.Quit, &read.Look, &read.Go, &read.West, &read.East,
                                       &read.North, &read.South}) {
        if (keyword->find_first_of("\r\n\x1A") != std::string::npos)
            Fail("a keyword holds a CR, an LF or a Ctrl-Z");
        written += *keyword + "\r\n";
    }
    runtime::MemoryInput again(written);
    TKontrole reread;
    ReadControls(again, reread);
    if (BuildDirectionNames(reread) != BuildDirectionNames(read) || reread.Help != read.Help || reread.Quit != read.Quit
        || reread.Look != read.Look || reread.Go != read.Go)
        Fail("written keywords read back differently");
}

} // namespace game::fuzzing
