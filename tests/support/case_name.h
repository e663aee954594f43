#pragma once
// Table tests are named after their rows' Name, and their rows shown by it, so a
// failure says which case it was rather than its index or its raw bytes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace test_support {

struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return std::string(info.param.Name);
    }
};

// Brought into a test's namespace (using test_support::PrintTo), GoogleTest finds it
// for the rows of that namespace's tables.
template <typename Case>
    requires requires(const Case& testCase) { testCase.Name; }
void PrintTo(const Case& testCase, std::ostream* out)
{
    *out << testCase.Name;
}

} // namespace test_support
