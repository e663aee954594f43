#pragma once
// Block transfers into a file: each write hands over a number of bytes and
// reports how many were taken.

#include <cstddef>
#include <string>

namespace runtime {

class BlockOutput {
public:
    virtual ~BlockOutput() = default;

    // Takes up to count bytes and returns how many it took; fewer than asked is a
    // short write. Throws InOutError when the system fails the write.
    virtual std::size_t BlockWrite(const void* data, std::size_t count) = 0;
};

// An output whose bytes become a file's content only at Commit; without it the
// file stays as it was.
class OutputFile : public BlockOutput {
public:
    // Throws InOutError when the bytes cannot be put in place.
    virtual void Commit() = 0;
};

// Collects everything written in memory; it takes every byte.
class MemoryOutput final : public BlockOutput {
public:
    std::size_t BlockWrite(const void* data, std::size_t count) override
    {
        bytes_.append(static_cast<const char*>(data), count);
        return count;
    }

    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

} // namespace runtime
