/*
 * Converts room numbers between OLD and NEW, and builds the two tables this rests on from a list
 * of deleted rooms. Both ways, a number is passed through, looked up or shifted by the count of
 * deletions, depending on its range.
 */
#include "mapdiff/explanation.h"

#include <algorithm>
#include <limits>

namespace mapdiff {

std::int64_t Explanation::Renumbered(std::int64_t oldExit) const
{
    if (oldExit < 1)
        return oldExit;
    // With 5 rooms and room 2 deleted, exit 7 becomes 6, while exit 4 is looked up as 3 and exit 2
    // as 0.
    if (oldExit > OldRooms())
        return oldExit - Deleted();
    return NewNumber[static_cast<std::size_t>(oldExit - 1)];
}

std::int64_t Explanation::InOldNumbers(std::int64_t newExit) const
{
    if (newExit < 1)
        return newExit;
    if (newExit > Kept())
        return NumberedOn(newExit, Deleted());
    return OldNumber[static_cast<std::size_t>(newExit - 1)];
}

std::int64_t NumberedOn(std::int64_t number, std::int64_t offset)
{
    // Compares against max - offset because the sum itself could overflow, which is undefined for
    // signed integers.
    return number > std::numeric_limits<std::int64_t>::max() - offset ? std::numeric_limits<std::int64_t>::max()
                                                                       : number + offset;
}

Explanation ExplanationDeleting(std::int64_t oldRooms, std::int64_t newRooms, const std::vector<std::int64_t>& deleted)
{
    Explanation explanation;
    explanation.NewNumber.assign(static_cast<std::size_t>(oldRooms), 0);
    explanation.OldNumber.reserve(static_cast<std::size_t>(oldRooms) - deleted.size());
    auto next = deleted.begin();
    for (std::int64_t room = 1; room <= oldRooms; ++room) {
        // A single pass with one cursor, hence the ascending order: a number already passed would
        // never match, and the deletions after it would be missed.
        if (next != deleted.end() && *next == room) {
            ++next;
            continue;
        }
        explanation.OldNumber.push_back(room);
        // Read after the push_back, so Kept() already counts this room and is its 1-based number
        // in NEW.
        explanation.NewNumber[static_cast<std::size_t>(room - 1)] = explanation.Kept();
    }
    explanation.Appended = newRooms - explanation.Kept();
    return explanation;
}

Explanation PositionalExplanation(std::int64_t oldRooms, std::int64_t newRooms)
{
    std::vector<std::int64_t> tail;
    for (std::int64_t room = std::min(oldRooms, newRooms) + 1; room <= oldRooms; ++room)
        tail.push_back(room);
    Explanation explanation = ExplanationDeleting(oldRooms, newRooms, tail);
    explanation.Positional = true;
    return explanation;
}

} // namespace mapdiff
