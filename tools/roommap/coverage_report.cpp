/*
 * Prints walkthrough coverage either as two lines of text or as one JSON object. Both forms walk
 * the rooms upward from 1, and each room's directions in the order of rooms::Directions, and pick
 * out the rooms not entered and the counted exits not taken. The pieces gather in a buffer that
 * goes to the stream when it runs full and once more when the writer is destroyed, so the stream
 * has the whole output only after the function returns.
 */
#include "tools/roommap/coverage_report.h"

#include "rooms/room.h"

#include <charconv>
#include <cstdio>
#include <string_view>
#include <utility>

namespace roommap {

namespace {

// The lists name every room of a big map that no walkthrough entered: written
// through a buffer of their own, numbers converted in place, not by the stream.
class ListWriter {
public:
    explicit ListWriter(std::ostream& out) : out_(out) {}
    // Writes out what is still buffered. A copy would write the same bytes a second time, so
    // copying is ruled out below.
    ~ListWriter() { Flush(); }
    ListWriter(const ListWriter&) = delete;
    ListWriter& operator=(const ListWriter&) = delete;

    ListWriter& operator<<(std::string_view text)
    {
        // used_ never exceeds Room, so the subtraction cannot wrap around.
        if (text.size() > Room - used_)
            Flush();
        // Longer than the whole buffer: the flush just done keeps the order right when this text
        // goes straight to the stream.
        if (text.size() > Room) {
            out_.write(text.data(), static_cast<std::streamsize>(text.size()));
            return *this;
        }
        text.copy(buffer_ + used_, text.size());
        used_ += text.size();
        return *this;
    }
    ListWriter& operator<<(std::int64_t number)
    {
        // The longest 64-bit number, -9223372036854775808, takes 20 characters, so with 24 free
        // to_chars cannot run out of room and its error code needs no check.
        if (Room - used_ < 24)
            Flush();
        used_ = static_cast<std::size_t>(std::to_chars(buffer_ + used_, buffer_ + Room, number).ptr - buffer_);
        return *this;
    }
    // Before each item of a list begun with BeginList: its opening the first time, then the separator.
    void BeginList() { first_ = true; }
    // Rooms 2 and 3 give "; never entered: 2, 3". A list without items writes nothing, not even
    // its opening.
    ListWriter& Item(std::string_view opening, std::string_view separator)
    {
        return *this << (std::exchange(first_, false) ? opening : separator);
    }
    void Flush()
    {
        out_.write(buffer_, static_cast<std::streamsize>(used_));
        used_ = 0;
    }

private:
    static constexpr std::size_t Room = 1 << 16;
    std::ostream& out_;
    char buffer_[Room];
    std::size_t used_ = 0;
    bool first_ = true;
};

} // namespace

void WriteCoverage(const game::WalkthroughCoverage& coverage, std::ostream& out)
{
    ListWriter writer(out);
    writer << "rooms: " << coverage.RoomsEntered() << " of " << coverage.Rooms() << " entered";
    writer.BeginList();
    for (std::int64_t room = 1; room <= coverage.Rooms(); ++room)
        if (!coverage.WasEntered(room))
            writer.Item("; never entered: ", ", ") << room;
    writer << "\nexits: " << coverage.ExitsTaken() << " of " << coverage.Exits() << " taken";
    writer.BeginList();
    for (std::int64_t room = 1; room <= coverage.Rooms(); ++room)
        for (const rooms::Direction way : rooms::Directions)
            if (coverage.Counts(room, way) && !coverage.WasTaken(room, way))
                writer.Item("; never taken: room ", ", room ") << room << " " << rooms::DirectionName(way);
    writer << "\n";
}

void WriteCoverageJson(const game::WalkthroughCoverage& coverage, std::ostream& out)
{
    ListWriter writer(out);
    writer << "{\"rooms\": " << coverage.Rooms() << ", \"rooms_entered\": " << coverage.RoomsEntered()
           << ", \"never_entered\": [";
    // The bracket is already written, so the opening is empty and a list without items still comes
    // out as [].
    writer.BeginList();
    for (std::int64_t room = 1; room <= coverage.Rooms(); ++room)
        if (!coverage.WasEntered(room))
            writer.Item("", ", ") << room;
    writer << "], \"exits\": " << coverage.Exits() << ", \"exits_taken\": " << coverage.ExitsTaken()
           << ", \"never_taken\": [";
    writer.BeginList();
    for (std::int64_t room = 1; room <= coverage.Rooms(); ++room)
        for (const rooms::Direction way : rooms::Directions)
            if (coverage.Counts(room, way) && !coverage.WasTaken(room, way))
                writer.Item("{\"room\": ", ", {\"room\": ") << room << ", \"direction\": \""
                                                           << rooms::DirectionName(way) << "\"}";
    writer << "]}\n";
}

// Rounds to one decimal, then drops a zero one: 57.14 gives "57.1%", 80 gives "80.0" and so "80%",
// and 99.96 gives "100%".
std::string Percent(double percent)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", percent);
    std::string shown = text;
    if (shown.ends_with(".0"))
        shown.resize(shown.size() - 2);
    return shown + "%";
}

} // namespace roommap
