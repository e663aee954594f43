/*
 * Builds the English sentences spoken for rooms, exits and refused moves. The functions are pure:
 * they take numbers, texts and coverage and return a new string, sharing the helpers above them
 * for numbers, direction names, the exit list and the shortened description.
 */
#include "editor/spoken_rooms.h"

#include "rooms/room.h"
#include "runtime/conversions.h"

#include <QStringList>


namespace editor {

namespace {

// As much of a description as is read before the exits: a listener reads on in the memo.
constexpr qsizetype SpokenStart = 60;

QString Decimal(std::int64_t value)
{
    return QString::fromStdString(runtime::IntToStr(value));
}

QLatin1String NameOf(rooms::Direction direction)
{
    const std::string_view name = rooms::DirectionName(direction);
    // Only views the bytes of the name without copying them, so the result is for use at once.
    return QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
}

// neverTaken: a bit for each exit no walkthrough took, north the lowest.
QString ExitsText(const rooms::RoomExits& exits, std::uint8_t neverTaken = 0)
{
    QStringList named;
    for (rooms::Direction direction : rooms::Directions) {
        const std::size_t index = rooms::DirectionIndex(direction);
        // The bit tested is the direction's index: with neverTaken 5, bits 0 and 2 are set, so
        // north and south get the suffix.
        named << QStringLiteral("%1 %2").arg(NameOf(direction), Decimal(exits[index]))
                + ((neverTaken & (1u << index)) ? QStringLiteral(" never taken") : QString());
    }
    return named.join(QStringLiteral(", ")) + u'.';
}

// The description's start as a sentence of its own, cut after a whole word.
QString StartOf(const QString& description)
{
    // Line breaks and runs of blanks become single spaces, so the length is counted on what is
    // spoken; a description of blanks alone ends up empty.
    QString start = description.simplified();
    if (start.size() > SpokenStart) {
        // The search starts at index 60, so a word that ends exactly there stays whole. Without a
        // space the text is cut at 60 characters, even inside a word.
        const qsizetype space = start.lastIndexOf(u' ', SpokenStart);
        start = start.left(space > 0 ? space : SpokenStart) + u'\u2026';
    }
    // A cut text already ends in the ellipsis and gets no full stop after it.
    if (!start.isEmpty() && !QStringLiteral(".!?\u2026").contains(start.back()))
        start += u'.';
    return start;
}

} // namespace

QString CompassText(std::int64_t room, const rooms::RoomExits& exits)
{
    return QStringLiteral("Room %1. %2").arg(Decimal(room), ExitsText(exits));
}

QString CompassText(const rooms::TNizSoba& room)
{
    return CompassText(room.Id, rooms::ExitsOf(room.Room));
}

QString PictureRoomText(std::int64_t room, const QString& description, const rooms::RoomExits& exits,
                        mappicture::RoomCoverage coverage)
{
    QString start = StartOf(description);
    if (!start.isEmpty())
        start += u' ';
    if (coverage.NeverEntered)
        start += QStringLiteral("Never entered. ");
    // The three values go in with one call, so a "%2" typed in a description is not taken for a
    // placeholder.
    return QStringLiteral("Room %1. %2%3").arg(Decimal(room), start, ExitsText(exits, coverage.ExitsNeverTaken));
}

QString ExitDescription(rooms::Direction direction, const QString& room, const QString& exit)
{
    if (room.isEmpty())
        return {};
    // The exit arrives as label text, hence the comparison with "0" as a string.
    return QStringLiteral("%1 exit of room %2: %3")
        .arg(NameOf(direction), room, exit == u"0" ? QStringLiteral("none") : QStringLiteral("room ") + exit);
}

QString NoWayText(rooms::Direction direction, std::int64_t exit)
{
    if (exit == 0)
        return QStringLiteral("No exit %1.").arg(NameOf(direction));
    return QStringLiteral("The exit %1 leads to room %2, which the map does not have.").arg(NameOf(direction), Decimal(exit));
}

} // namespace editor
