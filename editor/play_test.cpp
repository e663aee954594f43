/*
 * Runs the game's window on a copy of the editor's rooms and keeps what is played as text that can
 * be saved, and replays such text from a file. Start picks the keywords and makes the recorder,
 * whose callback appends to recorded_, then the window. The window deletes itself on closing and
 * flushes the recorder as it goes, so the recorder has to outlive it.
 */
#include "editor/play_test.h"

#include "game/core/transcript_text.h"
#include "game/core/walkthrough.h"
#include "game/window/controls_form.h"
#include "game/window/main_form.h"
#include "rooms/room_editing.h"
#include "runtime/ansi.h"
#include "runtime/atomic_file.h"
#include "runtime/block_input.h"
#include "runtime/errors.h"
#include "runtime/user_folders.h"
#include "runtime/write_all.h"

#include <array>
#include <filesystem>

namespace editor {

PlayKeywords ChoosePlayKeywords(const std::string& playerFile)
{
    PlayKeywords chosen;
    try {
        // Keywords another user could plant are none of the player's.
        if (const auto folder = std::filesystem::path(playerFile).parent_path(); !folder.empty())
            runtime::RefuseSharedFolders(folder.string());
        game::LoadControls(playerFile, chosen.Keywords);
        // Set only once loading has succeeded, so an empty File tells Start to use Keywords
        // instead.
        chosen.File = playerFile;
    } catch (const runtime::Error& error) {
        chosen.Keywords = game::StandardKeywords();
        chosen.Note = "Play-test: the keyword file " + playerFile + " cannot be read (" + error.what()
            + "); playing with the sample keywords.";
    }
    return chosen;
}

std::string CheckWalkthrough(const std::string& fileName, const rooms::RoomList& map, const game::TKontrole& keywords,
                             game::WalkthroughCoverage& coverage)
{
    std::string text;
    try {
        runtime::FileInput input(fileName);
        std::array<char, 1 << 16> piece;
        // Ends when BlockRead returns 0; a file of 150000 bytes can come as 65536, 65536 and
        // 18928.
        while (const std::size_t moved = input.BlockRead(piece.data(), piece.size()))
            text.append(piece.data(), moved);
        input.Close();
    } catch (const runtime::Error& error) {
        // A file that cannot be read becomes a result line of its own, and coverage stays as it
        // was.
        return "FAIL " + fileName + ": " + error.what();
    }
    return game::ReplayLine(fileName,
        game::ReplayWalkthrough(text, {.MapPath = "Roomsmith", .Map = rooms::CopyRooms(map), .Keywords = keywords},
                                &coverage));
}

PlayTest::PlayTest(widgets::Dialogs& dialogs) : dialogs_(dialogs)
{
}

PlayTest::~PlayTest()
{
    // Done while the members still exist: the window's destroyed signal flushes recorder_, which
    // writes into recorded_.
    delete window_.data();
}

void PlayTest::Start(const rooms::RoomList& map, std::int64_t startRoom)
{
    // The order matters: deleting the old window flushes its last line into recorded_, which is
    // cleared only then, and the old recorder is replaced after its last use.
    delete window_.data();
    recorded_.clear();
    recorder_ = std::make_unique<game::TranscriptStream>(
        game::TextTranscriptStream([this](std::string_view bytes) { recorded_ += bytes; }));

    const PlayKeywords keywords = ChoosePlayKeywords();
    game::GameSources sources{.MapPath = "Roomsmith", .Map = rooms::CopyRooms(map)};
    if (keywords.File)
        sources.ControlsFile = *keywords.File;
    else
        sources.Keywords = keywords.Keywords;
    window_ = new game::window::TMainForm(dialogs_,
        {.Sources = std::move(sources), .StartRoom = startRoom, .Recorder = recorder_.get(),
            .Note = runtime::Utf8ToAnsiMarkingTheRest(keywords.Note)});
    window_->setAttribute(Qt::WA_DeleteOnClose);
    if (keywords.File) {
        auto* controls = new game::window::TControlsForm(dialogs_, *keywords.File, window_);
        window_->SetControlsForm(*controls);
    }
    // Quitting or declining to play again ends only the play-test.
    QObject::connect(window_, &game::window::TMainForm::EndRequested, window_, &QWidget::close);
    // Once the game is gone its last line can change no more.
    game::TranscriptStream* recorder = recorder_.get();
    // Holds a plain pointer to this window's recorder, which is why Start and the destructor
    // delete the window first.
    QObject::connect(window_, &QObject::destroyed, [recorder] { recorder->Flush(); });
    window_->show();
}

std::string PlayTest::Walkthrough() const
{
    std::string walkthrough = recorded_;
    // The line the recording still holds back is the open game's last line.
    if (window_) {
        // Added to the copy, so repeated calls do not pile up. Once the window is gone the flush
        // has put this line into recorded_, and adding it again would double it.
        const game::StatusLog& log = window_->GameState().Log();
        walkthrough += game::TranscriptText().FromGame(std::string_view(log.GetLogText()).substr(log.LastLineStart()));
    }
    return walkthrough;
}

game::window::TMainForm* PlayTest::Window() const
{
    return window_.data();
}

void PlayTest::SaveWalkthrough(const std::string& fileName) const
{
    runtime::AtomicFile file(fileName);
    runtime::WriteWhole(file, fileName, Walkthrough());
    // Reached only when the whole text was written; if WriteWhole throws, nothing is committed.
    file.Commit();
}

} // namespace editor
