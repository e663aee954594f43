#pragma once
// The fixture of the tests that compile and play stories: Debian's Inform 6 and
// dfrotz found, or the test skipped saying why, and a folder of its own.

#include "tests/support/story_player.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace storyfile::fixtures {

class StoryToolsTest : public testing::Test {
protected:
    void SetUp() override
    {
        tools_ = test_support::FindStoryTools();
        if (!tools_.WhyMissing.empty())
            GTEST_SKIP() << tools_.WhyMissing;
    }

    test_support::StoryTools tools_;
    test_support::TempFolder folder_;
};

} // namespace storyfile::fixtures
