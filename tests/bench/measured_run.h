#pragma once
// A program run from a benchmark to its end, as a user runs it: its wall time,
// its peak resident memory and its exit status. A child counts the peak of the
// process it was started from until it runs its program, so a benchmark starts
// its children while it is small itself.

#include "tests/support/child_process.h"

#include <cstdint>

namespace bench {

struct MeasuredRun {
    double Seconds = 0;
    std::uint64_t PeakBytes = 0;
    int Status = 0;
};

MeasuredRun RunMeasured(const test_support::ChildProgram& program);

} // namespace bench
