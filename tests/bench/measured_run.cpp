/*
 * Starts a child program and waits for it, with the clock running from before the launch until
 * after the wait.
 */
#include "tests/bench/measured_run.h"

#include <chrono>
#include <sys/resource.h>

namespace bench {

MeasuredRun RunMeasured(const test_support::ChildProgram& program)
{
    const auto start = std::chrono::steady_clock::now();
    struct rusage usage {};
    const int status = test_support::WaitForChild(test_support::StartChild(program), &usage);
    // Linux gives ru_maxrss in kibibytes, so 2048 becomes 2,097,152 bytes.
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            static_cast<std::uint64_t>(usage.ru_maxrss) * 1024, status};
}

} // namespace bench
