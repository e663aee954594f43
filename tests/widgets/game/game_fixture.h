#pragma once
// What the game window's tests, benchmarks and screenshot set up: a folder with a
// small map and a Controls.txt, and Dialogs that answer from a script.

#include "game/window/controls_form.h"
#include "game/window/main_form.h"
#include "tests/support/file_bytes.h"
#include "tests/support/private_user_folders.h"
#include "tests/support/room_spec.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/standard_keywords.h"
#include "tests/support/temp_folder.h"

#include <QLineEdit>
#include <QString>

#include <string>
#include <vector>

namespace game::window::fixtures {

using test_support::ReadFile;
using test_support::RoomSpec;
using test_support::ScriptedDialogs;
using test_support::StandardKeywords;
using test_support::WriteFile;

// Writes a room map file holding these rooms as rooms 1 to N.
void WriteMap(const std::string& path, const std::vector<RoomSpec>& rooms);

// Three rooms: the hall (1) leads north to the cellar (2), which leads east to
// the gate (3), the way out.
std::vector<RoomSpec> SmallMaze();

// Types text into the edit: key by key where QTest has keys for it (ASCII),
// otherwise all at once, as an input method delivers it.
void TypeText(QLineEdit& edit, const QString& text);

// A fresh folder, made the current one (where Controls.txt is looked up) for its
// lifetime, holding the map "Sobe" and Controls.txt, and the player's per-user
// folders ("state", "data", "config").
class PlayFolder {
public:
    explicit PlayFolder(const std::vector<RoomSpec>& rooms = SmallMaze());
    ~PlayFolder();
    PlayFolder(const PlayFolder&) = delete;
    PlayFolder& operator=(const PlayFolder&) = delete;

    std::string Path(const std::string& name) const;
    std::string MapPath() const { return Path("Sobe"); }

private:
    test_support::TempFolder folder_;
    test_support::PrivateUserFolders userFolders_{folder_.File("")};
    QString previous_;
};

// The two windows as the program creates them, over scripted dialogs.
struct GameSession {
    explicit GameSession(const std::string& mapPath, FirstGame first = FirstGame::New);

    ScriptedDialogs dialogs;
    TMainForm mainForm;
    TControlsForm controlsForm;
};

} // namespace game::window::fixtures
