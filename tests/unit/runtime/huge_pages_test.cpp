// Tables in huge pages: a block of a huge page or more starts on one and takes
// every byte asked for; smaller ones come from the heap; a count no memory
// could hold is refused before anything is mapped.

#include "runtime/huge_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace runtime {
namespace {

TEST(HugePages, LargeBlocksStartOnAHugePageAndHoldEveryByte)
{
    for (const std::size_t bytes : {HugePageBytes, HugePageBytes + 1, 3 * HugePageBytes - 7}) {
        char* block = AllocateBlock(bytes, true);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % HugePageBytes, 0u) << bytes;
        std::memset(block, 0x5a, bytes);
        EXPECT_EQ(block[bytes - 1], 0x5a);
        FreeBlock(block, bytes);
    }
    char* small = AllocateBlock(100, true);
    std::memset(small, 1, 100);
    FreeBlock(small, 100);
}

TEST(HugePages, AVectorOfThemKeepsItsValuesAsItGrows)
{
    std::vector<std::uint32_t, HugePageAllocator<std::uint32_t>> table;
    for (std::uint32_t k = 0; k < 1'500'000; ++k)
        table.push_back(k * 3);
    for (std::uint32_t k = 0; k < table.size(); k += 99'999)
        EXPECT_EQ(table[k], k * 3);
    HugePageAllocator<std::uint64_t> allocator;
    EXPECT_THROW(static_cast<void>(allocator.allocate(std::numeric_limits<std::size_t>::max() / 4)),
                 std::bad_array_new_length);
    EXPECT_THROW(static_cast<void>(allocator.allocate(std::numeric_limits<std::size_t>::max() / 16)), std::bad_alloc);
}

} // namespace
} // namespace runtime
