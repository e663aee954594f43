#pragma once
// What the window benchmarks time with: a change's cost includes everything it
// posts (layouts, repaints), so each measurement settles the event queue.

#include <QCoreApplication>

#include <chrono>

namespace editor::fixtures {

inline void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// How long f takes, in seconds times Period (std::milli: milliseconds).
template <typename Period, typename F>
double Elapsed(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, Period>(std::chrono::steady_clock::now() - start).count();
}

template <typename F>
double Milliseconds(F&& f)
{
    return Elapsed<std::milli>(f);
}

template <typename F>
double Microseconds(F&& f)
{
    return Elapsed<std::micro>(f);
}

} // namespace editor::fixtures
