#pragma once
// What the game's tests share: room maps written into a temporary folder, a
// host that records what the game asked of it, and a plain mirror of the log.

#include "game/core/game.h"
#include "game/core/status_log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {

inline std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

template <typename T>
std::string LittleEndian(T value)
{
    std::string bytes;
    auto raw = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes += static_cast<char>((raw >> (8 * i)) & 0xFF);
    return bytes;
}

struct RoomSpec {
    std::string Description;
    std::int64_t North = 0;
    std::int64_t West = 0;
    std::int64_t South = 0;
    std::int64_t East = 0;
};

inline std::string RoomBytes(const RoomSpec& room)
{
    return LittleEndian(static_cast<std::int32_t>(room.Description.size())) + room.Description
        + LittleEndian(room.North) + LittleEndian(room.West) + LittleEndian(room.South) + LittleEndian(room.East);
}

inline std::string MapBytes(const std::vector<RoomSpec>& rooms)
{
    std::string bytes = LittleEndian(static_cast<std::int64_t>(rooms.size()));
    for (const RoomSpec& room : rooms)
        bytes += RoomBytes(room);
    return bytes;
}

// Lines of a log, each followed by CR LF.
inline std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

inline const std::string StandardKeywords = Lines({"HELP", "QUIT", "LOOK", "GO", "WEST", "EAST", "NORTH", "SOUTH"});

// Hall -east-> Cellar -south-> Exit; the cellar's north exit is -1 and its east
// exit names a room the map does not have.
inline const std::vector<RoomSpec> ThreeRooms = {
    {"Hall", 0, 0, 0, 2},
    {"Cellar\r\nDark", -1, 1, 3, 9},
    {"Exit", 1, 1, 1, 1},
};

inline const std::string Prompt = "Waiting for command: ";

inline std::string Opening(const std::string& roomLines)
{
    return Lines({"Quorrin V1.0", ""}) + roomLines;
}

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorrin-game-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::string& fileName, const std::string& bytes)
{
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class FakeHost final : public GameHost {
public:
    bool AskYesNo(const std::string& question) override
    {
        Questions.push_back(question);
        if (Answers.empty())
            return false;
        bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    void EndApplication() override { ++EndRequests; }
    std::optional<std::string> ChooseFileToOpen() override { return Chosen(); }
    std::optional<std::string> ChooseFileToSave() override { return Chosen(); }
    void ReportError(const std::string& message) override { Errors.push_back(message); }

    std::deque<bool> Answers;
    std::vector<std::string> Questions;
    std::vector<std::string> Errors;
    std::optional<std::string> FileToChoose;
    int ChooserCalls = 0;
    int EndRequests = 0;

private:
    std::optional<std::string> Chosen()
    {
        ++ChooserCalls;
        return FileToChoose;
    }
};

// Where the last line of text starts, worked out from the whole text.
inline std::size_t LastLineStartOf(const std::string& text)
{
    std::size_t end = text.ends_with("\r\n") ? text.size() - 2 : text.size();
    std::size_t start = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos && at + 2 <= end; at = text.find("\r\n", at + 2))
        start = at + 2;
    return start;
}

// Replays the viewer's events onto a string by the log's line rules, worked out
// afresh from the whole text each time.
class LogMirror final : public LogViewer {
public:
    void LogCleared() override { Text.clear(); }
    void LogAppended(std::string_view bytes) override { Text += bytes; }
    void LastLineReplaced(std::string_view line) override
    {
        std::size_t end = Text.ends_with("\r\n") ? Text.size() - 2 : Text.size();
        std::size_t start = LastLineStartOf(Text);
        Text.replace(start, end - start, line);
    }

    std::string Text;
};

// A folder with a map and a keyword file, and a game on them.
class GameTest : public ::testing::Test {
protected:
    void WriteMap(const std::vector<RoomSpec>& rooms) { WriteFile(MapFile(), MapBytes(rooms)); }
    void WriteControls(const std::string& text) { WriteFile(ControlsFile(), text); }
    std::string MapFile() const { return folder.File("Sobe"); }
    std::string ControlsFile() const { return folder.File("Controls.txt"); }

    Game& Start()
    {
        game = std::make_unique<Game>(host, MapFile(), ControlsFile());
        game->Log().SetViewer(&mirror);
        game->Start();
        return *game;
    }

    // A map and the standard keywords, started.
    Game& Play(const std::vector<RoomSpec>& rooms, const std::string& keywords = StandardKeywords)
    {
        WriteMap(rooms);
        WriteControls(keywords);
        return Start();
    }

    // A command line as the window's button runs it.
    void Type(const std::string& line)
    {
        if (game->EnterCommand(line))
            game->EndOfGameCheck();
    }

    const std::string& LogText() const { return game->Log().GetLogText(); }
    std::int64_t CurrentId() const
    {
        const rooms::TNizSoba* room = game->Rooms().CurrentRoom;
        return room ? room->Id : 0;
    }

    TempFolder folder;
    FakeHost host;
    LogMirror mirror;
    std::unique_ptr<Game> game;
};

} // namespace game::testing
