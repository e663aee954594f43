#include "rooms/room_text.h"

#include "rooms/text_in_store.h"

#include <cstring>
#include <ostream>
#include <utility>

namespace rooms {

RoomText::RoomText(RoomText&& other) noexcept
{
    if (other.bits_ & Owned) {
        data_ = std::exchange(other.data_, nullptr);
        bits_ = other.bits_ & ~Place;
        other.bits_ &= Place;
    } else {
        // Borrowed bytes are copied: the new text may outlive the arena.
        Own(other.View());
    }
}

RoomText& RoomText::operator=(const RoomText& other)
{
    if (this != &other)
        *this = other.View();
    return *this;
}

RoomText& RoomText::operator=(RoomText&& other) noexcept
{
    if (this == &other)
        return *this;
    if (!(other.bits_ & Owned))
        return *this = other.View();
    Free();
    data_ = std::exchange(other.data_, nullptr);
    bits_ = (bits_ & Place) | (other.bits_ & ~Place);
    other.bits_ &= Place;
    NoteOwned();
    return *this;
}

RoomText& RoomText::operator=(std::string_view text)
{
    if (text.data() >= data_ && text.data() < data_ + size()) {
        // A piece of this text itself: copy it out before the bytes go.
        const std::string copy(text);
        return *this = std::string_view(copy);
    }
    Free();
    Own(text);
    return *this;
}

void RoomText::Own(std::string_view text)
{
    bits_ &= Place;
    data_ = nullptr;
    if (text.empty())
        return;
    char* bytes = new char[text.size()];
    std::memcpy(bytes, text.data(), text.size());
    data_ = bytes;
    bits_ |= Owned | text.size();
    NoteOwned();
}

char* RoomText::Overwrite(std::size_t count)
{
    Free();
    if (count == 0)
        return nullptr;
    char* bytes = new char[count];
    data_ = bytes;
    bits_ |= Owned | count;
    NoteOwned();
    return bytes;
}

// A text in a store's node that comes to own heap bytes tells its block, so that
// releasing the store frees them.
void RoomText::NoteOwned() const
{
    if (bits_ & Place)
        TextInStore::NoteOwned(*this);
}

std::ostream& operator<<(std::ostream& out, const RoomText& text)
{
    return out << text.View();
}

} // namespace rooms
