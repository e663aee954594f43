#pragma once
// What a fuzz target promises of any input: a promise broken aborts, which
// libFuzzer reports as a crash, keeping the input that broke it.

#include <cstdlib>

namespace fuzzing {

inline void Check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace fuzzing
