#pragma once
// The play-test: the game's own window (TMainForm, as Game shows it) on a copy
// of the map as it stands in the editor, with the keywords the installed game
// would use for this user. Nothing is written and the editor's map is not
// touched. What is played is recorded, as a walkthrough that roommap test and
// "Proveri prolaze..." replay.

#include "game/core/controls.h"
#include "game/core/player_keywords.h"
#include "game/core/transcript_stream.h"
#include "game/core/walkthrough_coverage.h"
#include "rooms/room.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace widgets {
class Dialogs;
}

namespace game::window {
class TMainForm;
}

namespace editor {

// The keywords a play-test uses: the player's file when it can be read, else the
// shipped sample keywords with a note that says why.
struct PlayKeywords {
    std::optional<std::string> File; // the player's keyword file, read
    game::TKontrole Keywords;
    std::string Note; // empty when the player's file was read
};
PlayKeywords ChoosePlayKeywords(const std::string& playerFile = game::PlayerKeywordFile());

// The line of a walkthrough's result, for the list of "Proveri prolaze...":
// the file is read and replayed on a copy of map, adding to coverage (of map) what it entered and took.
std::string CheckWalkthrough(const std::string& fileName, const rooms::RoomList& map, const game::TKontrole& keywords,
                             game::WalkthroughCoverage& coverage);

class PlayTest {
public:
    explicit PlayTest(widgets::Dialogs& dialogs);
    ~PlayTest();
    PlayTest(const PlayTest&) = delete;
    PlayTest& operator=(const PlayTest&) = delete;

    // Opens the game window on a copy of map, starting in room startRoom; a
    // play-test still open is closed first, and a new recording begins.
    void Start(const rooms::RoomList& map, std::int64_t startRoom);

    // What was played since the last Start, as a walkthrough (UTF-8); empty when nothing was.
    std::string Walkthrough() const;

    // Writes the walkthrough into the file, replacing it whole. Throws InOutError.
    void SaveWalkthrough(const std::string& fileName) const;

    // The window while it is open, else nullptr.
    game::window::TMainForm* Window() const;

private:
    widgets::Dialogs& dialogs_;
    std::string recorded_;
    std::unique_ptr<game::TranscriptStream> recorder_;
    QPointer<game::window::TMainForm> window_;
};

} // namespace editor
