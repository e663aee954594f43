#pragma once
// Bytes from a source that does not know its size, as a pipe; with failAt, a
// read that would go past that offset fails with a system error, as a disk can.

#include "runtime/block_input.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace test_support {

class StreamInput final : public runtime::BlockInput {
public:
    explicit StreamInput(std::string bytes, std::optional<std::size_t> failAt = std::nullopt)
        : bytes_(std::move(bytes)), failAt_(failAt)
    {
    }
    std::size_t BlockRead(void* buffer, std::size_t count) override;
    std::optional<std::uint64_t> BytesLeft() const override { return std::nullopt; }

private:
    std::string bytes_;
    std::optional<std::size_t> failAt_;
    std::size_t position_ = 0;
};

} // namespace test_support
