#pragma once
// The failures that tests make the file classes meet, one set per kind, kept
// until cleared. Never set outside tests.

#include <optional>

namespace runtime {

template <typename Faults>
std::optional<Faults>& InjectedFaults()
{
    static std::optional<Faults> faults;
    return faults;
}

} // namespace runtime
