#pragma once
// Table tests are named after their rows' Name, so a failure says which case it was
// rather than its index in the table.

#include <gtest/gtest.h>

#include <string>

namespace test_support {

struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return std::string(info.param.Name);
    }
};

} // namespace test_support
