#include "tests/widgets/game/game_fixture.h"

#include "rooms/room.h"
#include "rooms/room_editing.h"
#include "rooms/room_file.h"

#include <QDir>
#include <QTest>

#include <algorithm>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace game_window::testing {

void WriteMap(const std::string& path, const std::vector<RoomSpec>& rooms)
{
    rooms::RoomList list;
    for (const RoomSpec& spec : rooms) {
        rooms::AddRoom(list);
        rooms::Tsoba& room = list.LastRoom->Room;
        room.Description = spec.Description;
        room.North = spec.North;
        room.West = spec.West;
        room.South = spec.South;
        room.East = spec.East;
    }
    if (rooms::SaveRooms(path, list) != static_cast<std::int32_t>(rooms.size()))
        throw std::runtime_error("could not write the map " + path);
}

std::vector<RoomSpec> SmallMaze()
{
    return {
        {"A dusty hall.", 2, 0, 0, 0},
        {"A cold cellar.", 0, 0, 1, 3},
        {"The garden gate.", 0, 0, 0, 0},
    };
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    if (!file)
        throw std::runtime_error("could not write " + path);
}

void TypeText(QLineEdit& edit, const QString& text)
{
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
    if (ascii)
        QTest::keyClicks(&edit, text);
    else
        edit.insert(text);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

PlayFolder::PlayFolder(const std::vector<RoomSpec>& rooms) : previous_(QDir::currentPath())
{
    if (!dir_.isValid() || !QDir::setCurrent(dir_.path()))
        throw std::runtime_error("no temporary folder");
    WriteMap(MapPath(), rooms);
    WriteFile(Path("Controls.txt"), kControls);
}

PlayFolder::~PlayFolder()
{
    QDir::setCurrent(previous_);
}

std::string PlayFolder::Path(const std::string& name) const
{
    return QDir(dir_.path()).filePath(QString::fromStdString(name)).toStdString();
}

GameSession::GameSession(const std::string& mapPath)
    : mainForm(dialogs, GameFiles{mapPath}), controlsForm(dialogs, "Controls.txt", &mainForm)
{
    mainForm.SetControlsForm(controlsForm);
}

bool ScriptedDialogs::Confirm(QWidget*, const QString& question)
{
    questions << question;
    if (answers.empty())
        return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void ScriptedDialogs::ShowMessage(QWidget*, const QString& message)
{
    messages << message;
}

void ScriptedDialogs::ShowError(QWidget*, const QString& message)
{
    errors << message;
}

std::optional<std::string> ScriptedDialogs::ChooseFileToOpen(QWidget*)
{
    if (files.empty())
        return std::nullopt;
    auto file = files.front();
    files.pop_front();
    return file;
}

std::optional<std::string> ScriptedDialogs::ChooseFileToSave(QWidget* parent)
{
    return ChooseFileToOpen(parent);
}

} // namespace game_window::testing
