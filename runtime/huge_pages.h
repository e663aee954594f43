#pragma once
// Memory for large tables that are filled at once: a block that spans a huge
// page is mapped on its own, aligned to whole huge pages, so that its release
// gives it straight back to the system, and huge pages are asked for where it
// will be filled, so that filling it takes a page fault per 2 MiB, not per 4 KiB.
// Where the kernel has none it simply gives small pages; smaller blocks come
// from the heap.

#include <cstddef>
#include <new>

namespace runtime {

// A huge page on this kind of machine.
inline constexpr std::size_t HugePageBytes = 2 << 20;

// Throws std::bad_alloc. A block of HugePageBytes or more is aligned to a huge
// page; huge says whether it will be filled, so that huge pages pay off.
char* AllocateBlock(std::size_t bytes, bool huge);
// Gives back what AllocateBlock(bytes, ...) gave.
void FreeBlock(char* block, std::size_t bytes) noexcept;

// Asks for huge pages in the whole huge pages of a block that is about to be
// filled, wherever it came from (a std::string's buffer, say); nothing else changes.
void PreferHugePages(void* block, std::size_t bytes) noexcept;

// For a std::vector that is filled from end to end, as the map checks' tables are.
template <typename T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>& /*other*/) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return reinterpret_cast<T*>(AllocateBlock(count * sizeof(T), true));
    }
    void deallocate(T* block, std::size_t count) noexcept
    {
        FreeBlock(reinterpret_cast<char*>(block), count * sizeof(T));
    }

    template <typename U>
    bool operator==(const HugePageAllocator<U>& /*other*/) const noexcept
    {
        return true;
    }
};

} // namespace runtime
