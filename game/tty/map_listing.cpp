/*
 * Builds the text of \map from the list of seen rooms, or from the reason there is no game, and
 * puts the drawing before it where charset and width allow.
 */
#include "game/tty/map_listing.h"

#include "game/core/player_map_text.h"
#include "game/tty/map_drawing.h"
#include "game/tty/terminal_text.h"

#include <string_view>

namespace game::tty {

std::string MapListing(const Game& game, const char* charset, int columns)
{
    const std::string lines = game.WhyNoGame() ? game.WhyNoGame()->Line + "\r\n"
                                               : SeenRoomLines(game.SeenRooms(), game.Rooms());
    if (!charset)
        return lines;
    // A text of its own: the transcript's keeps where its lines stand.
    TerminalText text(charset);
    std::string shown;
    // The drawing is UTF-8 already, so it bypasses TerminalText, which expects the game's bytes.
    if (!game.WhyNoGame() && columns > 0 && std::string_view(charset) == "UTF-8")
        shown = MapDrawing(game.SeenRooms(), game.Rooms(), columns);
    text.FromGame(lines, [&](std::string_view piece) { shown += piece; });
    return shown;
}

} // namespace game::tty
