#include "mapcheck/map_lint.h"

#include "mapcheck/directions.h"
#include "mapcheck/map_graph.h"
#include "mapcheck/map_walks.h"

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
    return RoomName(k) + " " + std::string(DirectionName(direction)) + ": ";
}

// Walks the map once and hands each finding to report as it is found; no text
// is made for what is in order.
class Lint {
public:
    // file: what was read from the map's file; none for a complete map held in memory.
    Lint(const rooms::RoomList& rooms, const LoadedMap* file, const std::function<void(const Finding&)>& report)
        : file_(file)
        , maze_(RoomsInOrder(rooms))
        , links_(LinksOf(maze_))
        , walks_(links_)
        , into_(links_)
        , leadsToFinal_(LeadsToFinal(maze_, into_))
        , report_(report)
    {
    }

    void Run()
    {
        CheckFile();
        for (std::size_t k = 1; k <= maze_.size(); ++k)
            CheckRoom(static_cast<std::int64_t>(k));
        if (!maze_.empty())
            report_({Finding::Severity::Summary, SummaryText(SummarizeWalks(links_, walks_, into_))});
    }

private:
    void Error(std::string text) { report_({Finding::Severity::Error, std::move(text)}); }
    void Warning(std::string text) { report_({Finding::Severity::Warning, std::move(text)}); }

    void CheckFile()
    {
        if (file_ && IsDamaged(*file_)) {
            Error(DamageText(*file_));
            return;
        }
        if (file_ && file_->Report.Header != file_->Report.RoomsRead)
            Error("header: room count " + std::to_string(file_->Report.Header) + " is not the number of rooms read ("
                + std::to_string(maze_.size()) + ")");
        if (file_ && file_->BytesAfter.value_or(0) > 0)
            Error("header: " + std::to_string(*file_->BytesAfter) + " more bytes follow the " + Rooms(maze_.size())
                + " that the header counts");
        if (maze_.empty())
            Error("the map has no rooms");
    }

    void CheckRoom(std::int64_t k)
    {
        const RoomExits exits = ExitsOf(*maze_[static_cast<std::size_t>(k - 1)]);
        const auto finalRoom = static_cast<std::int64_t>(maze_.size());
        for (rooms::Direction direction : rooms::Directions) {
            const std::int64_t exit = exits[rooms::DirectionIndex(direction)];
            if (exit < 0)
                Error(Place(k, direction) + "exit " + std::to_string(exit) + " is negative");
            else if (exit > finalRoom)
                Error(Place(k, direction) + "exit " + std::to_string(exit) + " names no room (the map has "
                    + Rooms(maze_.size()) + ")");
            else if (exit == k && k != finalRoom)
                // Going that way shows the same room again, which the author rarely means.
                Warning(Place(k, direction) + "exit into the room itself (going " + std::string(DirectionName(direction))
                    + " stays in room " + std::to_string(k) + ")");
            else if (IsOneWay(links_, k, exit))
                Warning(Place(k, direction) + "one-way exit to room " + std::to_string(exit) + " (room "
                    + std::to_string(exit) + " has no exit back)");
        }
        const bool reached = walks_.Reached(static_cast<std::size_t>(k));
        if (k == finalRoom) {
            if (!reached)
                Error(RoomName(k) + ": the final room, the way out, cannot be reached from room 1");
            return;
        }
        if (!reached)
            Warning(RoomName(k) + ": cannot be reached from room 1");
        const bool leadsOut = std::any_of(exits.begin(), exits.end(),
            [&](std::int64_t exit) { return exit != k && NamesRoom(exit, maze_.size()); });
        if (!leadsOut)
            Warning(RoomName(k) + ": no way out, no exit leads to another room");
        // When the final room is out of reach every room reached is a trap; its error says so once.
        if (reached && walks_.Reached(maze_.size()) && !leadsToFinal_[static_cast<std::size_t>(k - 1)])
            Warning(RoomName(k) + ": a trap, the final room cannot be reached from it");
    }

    const LoadedMap* file_;
    // Pointers, not copies: a map of tiny rooms must stay within a few times its file.
    std::vector<const rooms::Tsoba*> maze_;
    LinkTable links_;
    WalksFromFirst walks_;
    ExitsInto into_;
    std::vector<bool> leadsToFinal_;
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

WalkSummary SummarizeWalks(const LinkTable& links, const WalksFromFirst& walks, const ExitsInto& into)
{
    WalkSummary summary;
    if (links.empty())
        return summary;
    summary.ShortestWalk = walks.StepsTo(links.size());
    for (std::size_t k = 1; k <= links.size(); ++k)
        if (walks.Reached(k) && IsDeadEnd(links, into, k))
            ++summary.DeadEnds;
    return summary;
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
