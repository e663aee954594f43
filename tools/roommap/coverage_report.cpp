#include "tools/roommap/coverage_report.h"

#include "mapcheck/directions.h"

#include <cstdio>
#include <utility>

namespace roommap {

void WriteCoverage(const game::WalkthroughCoverage& coverage, std::ostream& out)
{
    out << "rooms: " << coverage.RoomsEntered() << " of " << coverage.Rooms() << " entered";
    const char* separator = "; never entered: ";
    for (const std::int64_t room : coverage.NeverEntered())
        out << std::exchange(separator, ", ") << room;
    out << "\nexits: " << coverage.ExitsTaken() << " of " << coverage.Exits() << " taken";
    separator = "; never taken: ";
    for (const game::WalkthroughCoverage::RoomExit& exit : coverage.NeverTaken())
        out << std::exchange(separator, ", ") << "room " << exit.Room << ' ' << mapcheck::DirectionName(exit.Way);
    out << '\n';
}

void WriteCoverageJson(const game::WalkthroughCoverage& coverage, std::ostream& out)
{
    out << "{\"rooms\": " << coverage.Rooms() << ", \"rooms_entered\": " << coverage.RoomsEntered()
        << ", \"never_entered\": [";
    const char* separator = "";
    for (const std::int64_t room : coverage.NeverEntered())
        out << std::exchange(separator, ", ") << room;
    out << "], \"exits\": " << coverage.Exits() << ", \"exits_taken\": " << coverage.ExitsTaken()
        << ", \"never_taken\": [";
    separator = "";
    for (const game::WalkthroughCoverage::RoomExit& exit : coverage.NeverTaken())
        out << std::exchange(separator, ", ") << "{\"room\": " << exit.Room << ", \"direction\": \""
            << mapcheck::DirectionName(exit.Way) << "\"}";
    out << "]}\n";
}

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
