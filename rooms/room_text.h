#pragma once
// A room's description: a byte string of the ANSI code page, used as the
// standard string is. The bytes of a description read from a map file stay in
// the arena of the list that read it; every other description owns its bytes
// (set by the editor, copied, or read in pieces).

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace rooms {

class RoomText {
public:
    RoomText() = default;
    RoomText(const char* text) : RoomText(std::string_view(text)) {}
    RoomText(const std::string& text) : RoomText(std::string_view(text)) {}
    RoomText(std::string_view text) { Own(text); }
    RoomText(const RoomText& other) : RoomText(other.View()) {}
    RoomText(RoomText&& other) noexcept;
    ~RoomText() { Free(); }

    RoomText& operator=(const RoomText& other);
    RoomText& operator=(RoomText&& other) noexcept;
    RoomText& operator=(std::string_view text);
    RoomText& operator=(const std::string& text) { return *this = std::string_view(text); }
    RoomText& operator=(const char* text) { return *this = std::string_view(text); }
    RoomText& assign(std::size_t count, char byte) { return *this = std::string(count, byte); }
    // Makes the text own count bytes whose content the caller then writes, and
    // returns them (nullptr for none): a long text made in place, never copied.
    char* Overwrite(std::size_t count);
    // Keeps the first count bytes, when it has more.
    void Shorten(std::size_t count)
    {
        if (count < size())
            bits_ = (bits_ & ~SizeMask) | count;
    }

    const char* data() const { return size() ? data_ : ""; }
    std::size_t size() const { return static_cast<std::size_t>(bits_ & SizeMask); }
    bool empty() const { return size() == 0; }

    std::string_view View() const { return {data(), size()}; }
    operator std::string_view() const { return View(); }
    operator std::string() const { return std::string(View()); }

    friend bool operator==(const RoomText& text, std::string_view other) { return text.View() == other; }
    friend std::ostream& operator<<(std::ostream& out, const RoomText& text);

private:
    // A store reaches a text of its nodes only through this door.
    friend class TextInStore;

    // data_ is this text's own heap block.
    static constexpr std::uint64_t Owned = std::uint64_t{1} << 63;
    // This text lies in a node of a RoomStore, in one of its small or large blocks.
    // Where a text lies stays with it through every assignment.
    static constexpr std::uint64_t InSmallBlock = std::uint64_t{1} << 62;
    static constexpr std::uint64_t InLargeBlock = std::uint64_t{1} << 61;
    static constexpr std::uint64_t Place = InSmallBlock | InLargeBlock;
    static constexpr std::uint64_t SizeMask = InLargeBlock - 1;

    // Points at bytes that outlive this text (a store's arena).
    void Borrow(const char* bytes, std::size_t count)
    {
        Free();
        data_ = bytes;
        bits_ = (bits_ & Place) | count;
    }
    void Own(std::string_view text);
    void NoteOwned() const;
    void Free()
    {
        if (bits_ & Owned)
            delete[] data_;
        data_ = nullptr;
        bits_ &= Place;
    }

    const char* data_ = nullptr;
    std::uint64_t bits_ = 0; // the size, with the flags above
};

} // namespace rooms
