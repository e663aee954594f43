/*
 * Splits requests by size between the heap and private mappings aligned to huge pages. The size
 * alone decides which, so a block must be freed with the same byte count it was asked for.
 */
#include "runtime/huge_pages.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace runtime {

namespace {

std::size_t RoundUp(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

char* AllocateBlock(std::size_t bytes, bool huge)
{
    if (bytes < HugePageBytes) {
        // malloc(0) may return null, which would look like exhausted memory.
        if (void* block = std::malloc(bytes == 0 ? 1 : bytes))
            return static_cast<char*>(block);
        throw std::bad_alloc();
    }
    const std::size_t size = RoundUp(bytes, HugePageBytes);
    // Either sum can wrap for sizes near the top of the range.
    if (size < bytes || size + HugePageBytes < size)
        throw std::bad_alloc();
    // One huge page extra leaves room to align. For 3 MiB, size is 4 and 6 are mapped; a start 1
    // MiB past a boundary loses 1 MiB at each end.
    void* mapped = ::mmap(nullptr, size + HugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = RoundUp(start, HugePageBytes);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::size_t tail = start + HugePageBytes - aligned; tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    if (huge)
        PreferHugePages(reinterpret_cast<void*>(aligned), size);
    return reinterpret_cast<char*>(aligned);
}

void FreeBlock(char* block, std::size_t bytes) noexcept
{
    if (bytes < HugePageBytes)
        std::free(block);
    else
        ::munmap(block, RoundUp(bytes, HugePageBytes));
}

void PreferHugePages(void* block, std::size_t bytes) noexcept
{
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = RoundUp(start, HugePageBytes);
    const std::uintptr_t end = (start + bytes) / HugePageBytes * HugePageBytes;
    // A block without a whole huge page can put end below first.
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

} // namespace runtime
