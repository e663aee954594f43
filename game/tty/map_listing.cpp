#include "game/tty/map_listing.h"

#include "game/core/player_map_text.h"
#include "game/tty/terminal_text.h"

namespace game::tty {

std::string MapListing(const Game& game, const char* charset)
{
    const std::string lines = game.WhyNoGame() ? game.WhyNoGame()->Line + "\r\n"
                                               : SeenRoomLines(game.SeenRooms(), game.Rooms());
    if (!charset)
        return lines;
    // A text of its own: the transcript's keeps where its lines stand.
    TerminalText text(charset);
    std::string shown;
    text.FromGame(lines, [&](std::string_view piece) { shown += piece; });
    return shown;
}

} // namespace game::tty
