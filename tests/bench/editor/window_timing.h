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

// Milliseconds that f takes.
template <typename F>
double Milliseconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace editor::fixtures
