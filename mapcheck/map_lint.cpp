#include "mapcheck/map_lint.h"

#include "mapcheck/map_graph.h"
#include "mapcheck/map_walks.h"
#include "rooms/room.h"

#include <algorithm>
#include <functional>

namespace mapcheck {

namespace {

std::string Rooms(std::size_t count)
{
    return RoomCountText(static_cast<std::int64_t>(count));
}

std::string RoomName(std::int64_t k)
{
    return "room " + std::to_string(k);
}

// "room 3 north: ", built only for a finding.
std::string Place(std::int64_t k, rooms::Direction direction)
{
    return RoomName(k) + " " + std::string(rooms::DirectionName(direction)) + ": ";
}

// Walks the map once and hands each finding to report as it is found; no text
// is made for what is in order.
class Lint {
public:
    // file: what was read from the map's file; none for a complete map held in memory.
    Lint(const rooms::RoomList& rooms, const LoadedMap* file, const std::function<void(const Finding&)>& report)
        : file_(file)
        , read_(ReadLinks(rooms))
        , links_(read_.Links)
        , walks_(links_)
        , into_(links_, std::move(read_.IntoCounts))
        , leadsToFinal_(LeadsToFinal(into_))
        , report_(report)
    {
    }

    void Run()
    {
        CheckFile();
        // The links, not the list: the rooms themselves are read again only for their stray exits.
        const std::vector<StrayExits>& strays = read_.Strays;
        auto stray = strays.begin();
        for (std::int64_t k = 1; k <= RoomCount(); ++k) {
            const bool hasStrays = stray != strays.end() && stray->Room == k;
            CheckRoom(k, hasStrays ? (stray++)->Exits : nullptr);
        }
        if (!links_.empty())
            report_({Finding::Severity::Summary, SummaryText({walks_.StepsTo(links_.size()), deadEnds_})});
    }

private:
    void Error(std::string text) { report_({Finding::Severity::Error, std::move(text)}); }
    void Warning(std::string text) { report_({Finding::Severity::Warning, std::move(text)}); }
    std::int64_t RoomCount() const { return static_cast<std::int64_t>(links_.size()); }

    void CheckFile()
    {
        if (file_ && IsDamaged(*file_)) {
            Error(DamageText(*file_));
            return;
        }
        if (file_ && file_->Report.Header != file_->Report.RoomsRead)
            Error("header: room count " + std::to_string(file_->Report.Header) + " is not the number of rooms read ("
                + std::to_string(links_.size()) + ")");
        if (file_ && file_->BytesAfter.value_or(0) > 0)
            Error("header: " + std::to_string(*file_->BytesAfter) + " more bytes follow the " + Rooms(links_.size())
                + " that the header counts");
        if (links_.empty())
            Error("the map has no rooms");
    }

    // strays: the room's exits when some exit names no room of the map.
    void CheckRoom(std::int64_t k, const rooms::Tsoba* strays)
    {
        const auto index = static_cast<std::size_t>(k - 1);
        const RoomLinks& links = links_[index];
        const std::int64_t finalRoom = RoomCount();
        // The other rooms the exits lead to, told apart up to two: enough to know
        // whether the room leads out and whether it can be a dead end.
        std::uint32_t other = 0;
        bool twoOthers = false;
        for (std::size_t way = 0; way < links.size(); ++way) {
            const std::uint32_t exit = links[way];
            const rooms::Direction direction = rooms::Directions[way];
            if (exit == 0) {
                if (strays)
                    CheckStray(k, direction, rooms::Exit(*strays, direction));
                continue;
            }
            if (exit == k) {
                if (k != finalRoom)
                    SelfExit(k, direction);
                continue;
            }
            twoOthers = twoOthers || (other != 0 && other != exit);
            other = exit;
            if (IsOneWay(links_, k, exit))
                OneWay(k, direction, exit);
        }
        const bool reached = walks_.Reached(index + 1);
        if (k == finalRoom) {
            if (!reached)
                Error(RoomName(k) + ": the final room, the way out, cannot be reached from room 1");
            return;
        }
        if (!reached)
            Warning(RoomName(k) + ": cannot be reached from room 1");
        if (other == 0)
            Warning(RoomName(k) + ": no way out, no exit leads to another room");
        // When the final room is out of reach every room reached is a trap; its error says so once.
        if (IsTrap(reached, leadsToFinal_[index] != 0, walks_.Reached(links_.size())))
            Warning(RoomName(k) + ": a trap, the final room cannot be reached from it");
        if (reached && !twoOthers && IsDeadEnd(links_, into_, index + 1))
            ++deadEnds_;
    }

    // The findings' texts, apart from the walk over every room, which rarely needs one.
    // Going that way shows the same room again, which the author rarely means.
    [[gnu::noinline]] void SelfExit(std::int64_t k, rooms::Direction direction)
    {
        Warning(Place(k, direction) + "exit into the room itself (going " + std::string(rooms::DirectionName(direction))
            + " stays in room " + std::to_string(k) + ")");
    }
    [[gnu::noinline]] void OneWay(std::int64_t k, rooms::Direction direction, std::uint32_t exit)
    {
        Warning(Place(k, direction) + "one-way exit to room " + std::to_string(exit) + " (room "
            + std::to_string(exit) + " has no exit back)");
    }

    // An exit of room k that is not 0 and names no room: it is negative or beyond the final room.
    [[gnu::noinline]] void CheckStray(std::int64_t k, rooms::Direction direction, std::int64_t exit)
    {
        if (exit < 0)
            Error(Place(k, direction) + "exit " + std::to_string(exit) + " is negative");
        else if (exit != 0)
            Error(Place(k, direction) + "exit " + std::to_string(exit) + " names no room (the map has "
                + Rooms(links_.size()) + ")");
    }

    const LoadedMap* file_;
    ListLinks read_;
    const LinkTable& links_;
    WalksFromFirst walks_;
    ExitsInto into_;
    std::vector<std::uint8_t> leadsToFinal_;
    std::size_t deadEnds_ = 0;
    const std::function<void(const Finding&)>& report_;
};

} // namespace

void CheckMap(const LoadedMap& map, const std::function<void(const Finding&)>& report)
{
    Lint(map.Rooms, &map, report).Run();
}

void CheckMap(const rooms::RoomList& rooms, const std::function<void(const Finding&)>& report)
{
    Lint(rooms, nullptr, report).Run();
}

std::vector<Finding> CheckMap(const LoadedMap& map)
{
    std::vector<Finding> findings;
    CheckMap(map, [&](const Finding& finding) { findings.push_back(finding); });
    return findings;
}

std::string SummaryText(const WalkSummary& summary)
{
    const std::string walk = summary.ShortestWalk
        ? "the shortest walk from room 1 to the final room takes " + std::to_string(*summary.ShortestWalk)
            + (*summary.ShortestWalk == 1 ? " step" : " steps")
        : std::string("no walk from room 1 reaches the final room");
    return walk + "; " + std::to_string(summary.DeadEnds) + (summary.DeadEnds == 1 ? " dead end" : " dead ends");
}

std::string FormatFinding(const Finding& finding)
{
    switch (finding.Level) {
    case Finding::Severity::Error: return "error: " + finding.Text;
    case Finding::Severity::Warning: return "warning: " + finding.Text;
    case Finding::Severity::Summary: break;
    }
    return "summary: " + finding.Text;
}

bool HasErrors(const std::vector<Finding>& findings)
{
    return std::any_of(findings.begin(), findings.end(),
        [](const Finding& finding) { return finding.Level == Finding::Severity::Error; });
}

} // namespace mapcheck
