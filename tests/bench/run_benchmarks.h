#pragma once
// The end of every benchmark's own main, once it has done what its program needs
// first (a child's measurement, a QApplication): runs the benchmarks the command
// line asks for, and refuses an option neither it nor Google Benchmark knows.

namespace bench {

int RunBenchmarks(int argc, char** argv);

} // namespace bench
