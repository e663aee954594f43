// Save Game and Open Game: a saved game is the current room's Id, 8 bytes
// little-endian. Save Transcript chooses its file the same way.
#include "game/core/game.h"

#include "game/core/last_game.h"
#include "game/core/reporting_errors.h"
#include "game/core/texts.h"
#include "game/core/transcript_file.h"
#include "runtime/ansi.h"
#include "runtime/block_input.h"
#include "runtime/errors.h"
#include "runtime/same_file.h"
#include "runtime/write_all.h"

#include <array>
#include <memory>

namespace game {

namespace {

// Only the first four bytes of a saved game are read back, the low half of the number; what
// follows them is not looked at.
constexpr std::size_t RoomNumberRead = 4;

} // namespace

void Game::SaveGameChosen()
{
    // The file dialog and the save both run inside the handler, so an exception from either is
    // reported by the host and goes no further. No file name chosen means nothing is done.
    ReportingErrors(host_, [&] {
        if (LoggedWhyNoGame())
            return;
        if (auto fileName = host_.ChooseFileToSave())
            SaveGame(*fileName);
    });
}

void Game::OpenGameChosen()
{
    ReportingErrors(host_, [&] {
        if (LoggedWhyNoGame())
            return;
        if (auto fileName = host_.ChooseFileToOpen())
            OpenGame(*fileName);
    });
}

void Game::SaveTranscriptChosen()
{
    ReportingErrors(host_, [&] {
        if (auto fileName = host_.ChooseTranscriptFile()) {
            // Checked before the file is opened for replacing, so that a transcript does not
            // overwrite a file the game reads from.
            runtime::RefuseOutputThatIsAnInput(*fileName, FilesRead());
            SaveTranscript(*fileName, log_, host_.Files());
        }
    });
}

void Game::SaveGame(const std::string& fileName)
{
    runtime::RefuseOutputThatIsAnInput(fileName, FilesRead());
    const std::unique_ptr<runtime::OutputFile> file = host_.Files().OpenToReplace(fileName);
    runtime::WriteWhole(*file, fileName, SavedGameBytes(rooms_.CurrentRoom->Id));
    // Last on purpose: when the write throws, this is not reached and the old file is not
    // replaced.
    file->Commit();
}

rooms::TNizSoba* Game::SavedRoom(const std::string& fileName) const
{
    std::array<unsigned char, RoomNumberRead> bytes{};
    runtime::FileInput input(fileName);
    std::size_t got = input.BlockRead(bytes.data(), bytes.size());
    input.Close();
    if (got != RoomNumberRead)
        return nullptr;
    std::uint32_t raw = 0;
    // The lowest byte comes first, whatever the machine's byte order: 2C 01 00 00 gives 44 + 1 *
    // 256 = 300.
    for (std::size_t i = 0; i < RoomNumberRead; ++i)
        raw |= std::uint32_t{bytes[i]} << (8 * i);
    return roomIndex_.Find(static_cast<std::int32_t>(raw));
}

void Game::OpenGame(const std::string& fileName)
{
    // Looked up before anything in the running game changes, so an exception while reading leaves
    // the game as it was.
    rooms::TNizSoba* room = SavedRoom(fileName);
    if (!room) {
        // Too short, or a room this map does not have: the game goes on where it was.
        log_.AddLogLine(texts::NotASavedGame(runtime::Utf8ToAnsiMarkingTheRest(runtime::FullPath(fileName))));
        log_.AddLogLine("");
        ShowPromptUnlessWon();
        return;
    }
    PlayFrom(*room, SeenBefore::Kept);
}

} // namespace game
