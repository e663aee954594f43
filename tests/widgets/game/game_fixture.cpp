/*
 * Builds the surroundings for game window tests: a map file, a temporary folder made current, and
 * both forms joined together. A PlayFolder has to exist before a GameSession and outlast it, since
 * the session names Controls.txt without a path.
 */
#include "tests/widgets/game/game_fixture.h"

#include "tests/support/map_bytes.h"

#include <QDir>
#include <QTest>

#include <algorithm>
#include <stdexcept>

namespace game::window::fixtures {

void WriteMap(const std::string& path, const std::vector<RoomSpec>& rooms)
{
    WriteFile(path, test_support::MapFileBytes(rooms));
}

std::vector<RoomSpec> SmallMaze()
{
    return {
        {.Description = "A dusty hall.", .North = 2},
        {.Description = "A cold cellar.", .South = 1, .East = 3},
        {.Description = "The garden gate."},
    };
}

void TypeText(QLineEdit& edit, const QString& text)
{
    // Empty text counts as ASCII and sends no keys.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
    if (ascii)
        QTest::keyClicks(&edit, text);
    else
        edit.insert(text);
}

PlayFolder::PlayFolder(const std::vector<RoomSpec>& rooms) : previous_(QDir::currentPath())
{
    // previous_ was read in the initialiser list, before this switch, so it still names the old
    // folder.
    if (!QDir::setCurrent(QString::fromStdString(folder_.Path().string())))
        throw std::runtime_error("no temporary folder");
    WriteMap(MapPath(), rooms);
    WriteFile(Path("Controls.txt"), StandardKeywords);
}

PlayFolder::~PlayFolder()
{
    // Runs before folder_ is destroyed, so the process has already left it.
    QDir::setCurrent(previous_);
}

std::string PlayFolder::Path(const std::string& name) const
{
    return folder_.File(name);
}

GameSession::GameSession(const std::string& mapPath, FirstGame first)
    : mainForm(dialogs, GameFiles{mapPath}, first), controlsForm(dialogs, "Controls.txt", &mainForm)
{
    mainForm.SetControlsForm(controlsForm);
}

} // namespace game::window::fixtures
