#pragma once
// Block transfers from a file or from memory: each read asks for a number of
// bytes and reports how many moved, fewer only at the end of the data.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

class BlockInput {
public:
    virtual ~BlockInput() = default;

    // Moves up to count bytes into buffer and returns how many moved; fewer than
    // asked means the data ended. Throws InOutError when the system fails the read.
    virtual std::size_t BlockRead(void* buffer, std::size_t count) = 0;

    // The same transfer, its bytes handed over where the input holds them in
    // one piece already (its buffer, its memory) instead of copied, and read
    // into scratch (room for count bytes) otherwise: a view that lasts until
    // the next transfer. A reader that parses what it reads copies each byte once.
    virtual std::string_view BlockReadInPlace(std::size_t count, char* scratch)
    {
        return {scratch, BlockRead(scratch, count)};
    }

    // Bytes between the position and the end, when the source knows its size.
    virtual std::optional<std::uint64_t> BytesLeft() const = 0;
};

// An input that holds a file open until it is closed.
class InputFile : public BlockInput {
public:
    // Closes the file; throws InOutError when the system reports a failure.
    virtual void Close() = 0;
};

class MemoryInput final : public BlockInput {
public:
    explicit MemoryInput(std::string_view bytes) : bytes_(bytes) {}

    std::size_t BlockRead(void* buffer, std::size_t count) override;
    std::string_view BlockReadInPlace(std::size_t count, char* scratch) override;
    std::optional<std::uint64_t> BytesLeft() const override { return bytes_.size() - position_; }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

// An existing file opened for reading, with a buffer so that small transfers
// do not each cost a system call.
class FileInput final : public InputFile {
public:
    // Throws InOutError ("Cannot open file ...") when the file cannot be opened, and
    // "... is not a regular file" for a FIFO or device: those are read only when
    // the user hands them over as a descriptor (standard input).
    explicit FileInput(std::string fileName);
    // Reads a descriptor that is already open, of any kind (standard input is a
    // pipe or a terminal as often as a file); it stays open afterwards.
    FileInput(int descriptor, std::string name);
    ~FileInput() override;
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;

    std::size_t BlockRead(void* buffer, std::size_t count) override;
    std::string_view BlockReadInPlace(std::size_t count, char* scratch) override;
    std::optional<std::uint64_t> BytesLeft() const override;

    void Close() override;

    const std::string& FileName() const { return fileName_; }

private:
    std::size_t Fill(char* target, std::size_t count);

    std::string fileName_;
    int descriptor_ = -1;
    bool ownsDescriptor_ = true;
    std::optional<std::uint64_t> size_;
    std::uint64_t consumed_ = 0;
    // Held inline, so that opening a file costs no heap block.
    std::array<char, 64 * 1024> buffer_;
    std::size_t bufferStart_ = 0;
    std::size_t bufferEnd_ = 0;
};

} // namespace runtime
