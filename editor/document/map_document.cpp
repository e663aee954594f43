/*
 * Carries out the author's commands on the map and keeps the edits and loads as steps to undo and
 * redo. Such a command changes map_, gives a step to Record, tells the viewers what changed and
 * ends with TellUndoState. The first done_ entries of steps_ are in effect and the rest are
 * undone; savedAt_ is the value of done_ at which the map is as saved, if that can still be
 * reached. Saving moves only that mark and the file name, and picking a room is no step at all.
 */
#include "editor/document/map_document.h"

#include "rooms/room_editing.h"
#include "rooms/room_file.h"
#include "runtime/ansi.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/utf8.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <utility>

namespace editor {

namespace {

const std::string SaveFailed = "Doslo je do greske!!!";
const std::string LoadFailed = "Greska u ucitavanju!!!";
const std::string NoRoomChosen = "Nije izabrana nijedna soba!!!";
const std::string UnheldInDescription
    = "Opis je sacuvan, ali ovih znakova nema u kodnoj strani mape, pa su sacuvani kao \"?\": ";
const std::string OfferKeptMap = "Vrati nesnimljenu mapu?";
const std::string KeptFrom = "Mapa je iz fajla ";
const std::string KeptFromNoFile = "Mapa nije bila snimljena ni ucitana.";
const std::string KeptAt = "Zapamcena je ";

std::int64_t NumberOf(const rooms::TNizSoba* room)
{
    return room ? room->Id : 0;
}

// The length of Utf8ToAnsiMarkingTheRest(text), without making it.
std::size_t AnsiLength(std::string_view text)
{
    std::size_t length = 0;
    // Each pass counts one byte of the result, for an ASCII character, a decoded longer one or a
    // single malformed byte. An "a" and a two-byte letter are 3 bytes of UTF-8 and count 2.
    for (std::size_t position = 0; position < text.size(); ++length)
        if (static_cast<unsigned char>(text[position]) < 0x80 || !runtime::DecodeUtf8(text, position))
            ++position;
    return length;
}

// "25.12.2026. u 14:03:59", as Serbian writes a date and a time, in local time.
std::string LocalTime(const timespec& when)
{
    std::tm local{};
    ::localtime_r(&when.tv_sec, &local);
    // With a four-digit year the text is 22 characters, so it fits with its terminator.
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%Y. u %H:%M:%S", &local);
    return text;
}

bool SameExits(const rooms::Tsoba& one, const rooms::Tsoba& other)
{
    return std::all_of(rooms::Directions.begin(), rooms::Directions.end(), [&](rooms::Direction direction) {
        return rooms::Exit(one, direction) == rooms::Exit(other, direction);
    });
}

} // namespace

MapDocument::MapDocument(EditorHost& host) : host_(host)
{
}

// Only the pointer is kept, so a viewer must be removed before it is destroyed. Viewers are told
// in the order they were added.
void MapDocument::AddViewer(DocumentViewer* viewer)
{
    viewers_.List.push_back(viewer);
}

void MapDocument::RemoveViewer(DocumentViewer* viewer)
{
    std::erase(viewers_.List, viewer);
}

void MapDocument::Add()
{
    // The old last and current rooms must be noted before AddRoom runs, as LastRoom is the new
    // room afterwards.
    AddStep step{.Before = map_.Rooms.LastRoom, .CurrentBefore = map_.Rooms.CurrentRoom};
    rooms::AddRoom(map_.Rooms);
    step.Added = map_.Rooms.LastRoom;
    Record(std::move(step));
    viewers_.RoomAdded(map_.Rooms.RoomCount, Renumbering::None);
    viewers_.CurrentRoomMoved(map_.Rooms.RoomCount, Shown::NumbersOnly);
    TellUndoState();
}

// Does nothing when there is no current room, even if room k exists.
void MapDocument::Delete(std::int64_t k)
{
    rooms::TNizSoba* current = map_.Rooms.CurrentRoom;
    rooms::TNizSoba* doomed = rooms::FindRoom(map_.Rooms, k);
    if (!current || !doomed)
        return;
    const std::int64_t position = doomed->Id;
    // The exits are remembered before the room is unlinked, while they still have their old
    // numbers.
    DeleteStep step{.N = k, .Remembered = ExitsToRemember(map_.Rooms, k, position), .CurrentBefore = current};
    // The room after the current one is shown, or the first when the current one is last. Of rooms
    // 1 to 5 with 2 current, deleting 3 first picks 3, which is doomed, and so moves on to 4, by
    // then numbered 3.
    rooms::TNizSoba* shown = current->Next ? current->Next.get() : map_.Rooms.FirstRoom.get();
    // Never the removed room: the room that takes its number instead, or, when
    // it was the last room, the new last room.
    if (shown == doomed)
        shown = doomed->Next.get();
    // Set before the unlinking, so that the current room is not left pointing at the removed one.
    map_.Rooms.CurrentRoom = shown;
    step.Removed = rooms::UnlinkRoom(map_.Rooms, k);
    // Null here means that no room followed the doomed one. If it was the only room, LastRoom is
    // null too and the viewers are told 0.
    if (!map_.Rooms.CurrentRoom)
        map_.Rooms.CurrentRoom = map_.Rooms.LastRoom;
    step.CurrentAfter = map_.Rooms.CurrentRoom;
    Record(std::move(step));
    viewers_.RoomDeleted(position, Renumbering::Exits);
    viewers_.CurrentRoomMoved(NumberOf(map_.Rooms.CurrentRoom), Shown::WholeRoom);
    TellUndoState();
}

void MapDocument::Confirm(const std::array<std::string, 4>& exitTexts, std::string_view typedDescription)
{
    rooms::TNizSoba* target = map_.Rooms.CurrentRoom;
    if (!target) {
        host_.ShowMessage(NoRoomChosen);
        return;
    }
    // The new values are gathered here first, so a throw from a number's conversion or from the
    // length check leaves the room and the history unchanged.
    rooms::Tsoba confirmed;
    for (std::size_t side = 0; side < rooms::Directions.size(); ++side)
        rooms::Exit(confirmed, rooms::Directions[side]) = runtime::StrToInt(exitTexts[side]);
    // A map file could not hold it, nor read it back. Each character is one byte
    // of the code page, so only a text longer than that in UTF-8 is measured.
    if (typedDescription.size() > rooms::MaxDescriptionLength
        && AnsiLength(typedDescription) > rooms::MaxDescriptionLength)
        throw runtime::Error("Opis je predugacak: mapa moze da sadrzi najvise "
            + std::to_string(rooms::MaxDescriptionLength) + " bajtova opisa");
    confirmed.Description = runtime::Utf8ToAnsiMarkingTheRest(typedDescription);

    const RoomChange change{.Description = confirmed.Description.View() != target->Room.Description.View(),
                            .Exits = !SameExits(confirmed, target->Room)};
    // A Potvrdi that changes no value is no step: undo would give back nothing,
    // and the map is still as saved.
    if (change.Description || change.Exits) {
        // After the swap confirmed holds the room's former values, which the step keeps for undo.
        std::swap(target->Room, confirmed);
        Record(ConfirmStep{target, std::move(confirmed), change});
        viewers_.RoomChanged(target->Id, change);
        TellUndoState();
    }
    // Outside the condition above, since it depends on the typed text alone: typing the same
    // unheld character again may change no value but is still reported.
    if (const std::string unheld = runtime::UnheldCharacters(typedDescription); !unheld.empty())
        host_.ShowMessage(UnheldInDescription + unheld);
}

void MapDocument::Load()
{
    if (const std::optional<std::string> fileName = host_.ChooseFileToOpen())
        Load(*fileName);
}

void MapDocument::Load(const std::string& fileName)
{
    LoadFrom(fileName, fileName, FileHolds::TheMap);
}

// Offers the maps left behind one at a time until one is loaded; true means that one was, and that
// its slot is now this editor's. A map the author declines is deleted from its slot.
bool MapDocument::OfferKept(KeptMaps& kept)
{
    std::exception_ptr unreadable;
    for (KeptMap& left : kept.LeftBehind()) {
        std::optional<KeptMap::About> about;
        try {
            about = left.Kept();
        } catch (const runtime::InOutError&) {
            // The first error waits until every other map has been offered, so one unreadable slot
            // does not hide the rest. It is dropped when a map is taken back.
            if (!unreadable)
                unreadable = std::current_exception();
        }
        if (!about)
            continue;
        const std::string from = about->Origin.empty() ? KeptFromNoFile : KeptFrom + about->Origin + ".";
        if (!host_.Ask(OfferKeptMap + "\n" + from + "\n" + KeptAt + LocalTime(about->KeptAt) + ".")) {
            left.Forget();
            continue;
        }
        // Not what any file holds: it is kept because it was not saved.
        const std::optional<std::string> file = about->Origin.empty() ? std::nullopt : std::optional(about->Origin);
        // When no room could be read, the map stays in its slot and the next one is offered.
        if (LoadFrom(left.MapFile(), file, FileHolds::MaybeAnother)) {
            kept.TakeOver(std::move(left));
            return true;
        }
    }
    if (unreadable)
        std::rethrow_exception(unreadable);
    return false;
}

// False means that no room could be read and the map is as it was; true means that it was
// replaced, perhaps by only part of the file. When reading throws after some rooms, those are
// installed and told to the viewers before the error goes on to the caller.
bool MapDocument::LoadFrom(const std::string& fileName, const std::optional<std::string>& file, FileHolds holds)
{
    // Noted now, because the exchange below empties map_.
    const bool heldRooms = map_.Rooms.FirstRoom != nullptr;
    rooms::RoomList loaded;
    bool whole = false;
    std::exception_ptr error;
    try {
        const rooms::ReadReport report = rooms::LoadRoomsReport(fileName, loaded, rooms::RoomReader::Editor, host_.MapFiles());
        if (report.Result == -1)
            host_.ShowMessage(LoadFailed);
        // A file that read no room (a damaged header, a negative count, a first
        // room cut short) leaves the map, the current room and the display as they were.
        if (report.Result == -1 && report.RoomsRead == 0)
            return false;
        whole = report.Result != -1;
    } catch (...) {
        // The rooms read before the failure replace the map; with none, nothing changed.
        if (!loaded.FirstRoom)
            throw;
        error = std::current_exception();
    }
    // The old map moves into the step together with its file name, so undo can give both back.
    LoadStep step{std::exchange(map_, {})};
    map_.Rooms = std::move(loaded);
    map_.Rooms.CurrentRoom = map_.Rooms.LastRoom;
    // Part of a file is no file's: saving it again must not overwrite the one it came from.
    map_.File = whole ? file : std::nullopt;
    Record(std::move(step));
    // Must follow Record, which sets done_ to count this load. Otherwise the mark stays as Record
    // left it, so undoing back to the saved step still reads as saved.
    if (whole && holds == FileHolds::TheMap)
        savedAt_ = done_;
    viewers_.RoomsReplaced();
    // With no room loaded the author's compass and memo stay, unless they showed a room that is gone.
    if (map_.Rooms.CurrentRoom || heldRooms)
        viewers_.CurrentRoomMoved(NumberOf(map_.Rooms.CurrentRoom), Shown::WholeRoom);
    viewers_.FileChanged(map_.File, whole ? holds : FileHolds::MaybeAnother);
    TellUndoState();
    if (error)
        std::rethrow_exception(error);
    return true;
}

void MapDocument::Save()
{
    if (const std::optional<std::string> fileName = host_.ChooseFileToSave())
        Save(*fileName);
}

void MapDocument::Save(const std::string& fileName)
{
    // A failed save changes neither the file name nor the saved mark.
    if (rooms::SaveRooms(fileName, map_.Rooms) == -1) {
        host_.ShowMessage(SaveFailed);
        return;
    }
    map_.File = fileName;
    // Saving leaves the steps alone, so undo reaches back past it, and only the saved state needs
    // telling.
    savedAt_ = done_;
    viewers_.FileChanged(map_.File, FileHolds::TheMap);
    TellSavedState();
}

void MapDocument::SaveAgain()
{
    // A copy: saving names the file anew, as Snimi into it would.
    if (const std::optional<std::string> file = map_.File)
        Save(*file);
}

// An unknown number is ignored. Picking the room that is already current still has it shown anew.
void MapDocument::Pick(std::int64_t n)
{
    rooms::TNizSoba* room = rooms::FindRoom(map_.Rooms, n);
    if (!room)
        return;
    map_.Rooms.CurrentRoom = room;
    viewers_.CurrentRoomMoved(room->Id, Shown::WholeRoom);
}

void MapDocument::Undo()
{
    if (!CanUndo())
        return;
    // With done_ at 3 this takes back steps_[2] and leaves 2; Redo then runs steps_[2] and returns
    // to 3. The index is worked out before the call, so done_ is already new when the step tells
    // the viewers.
    std::visit([this](auto& step) { step.Undo(map_, viewers_); }, steps_[--done_]);
    TellUndoState();
}

void MapDocument::Redo()
{
    if (!CanRedo())
        return;
    std::visit([this](auto& step) { step.Redo(map_, viewers_); }, steps_[done_++]);
    TellUndoState();
}

// Takes a step already carried out. The undone steps are dropped first, as they cannot follow the
// new one.
void MapDocument::Record(Step step)
{
    const auto undone = steps_.begin() + static_cast<std::ptrdiff_t>(done_);
    const auto isLoad = [](const Step& kept) { return std::holds_alternative<LoadStep>(kept); };
    // The saved map among the steps undone cannot come back.
    if (savedAt_ && *savedAt_ > done_)
        savedAt_.reset();
    // This count and ForgetUndone both need the undone steps, so they come before the erase.
    loadsKept_ -= static_cast<std::size_t>(std::count_if(undone, steps_.end(), isLoad));
    ForgetUndone(undone, steps_.end(), map_.Rooms);
    steps_.erase(undone, steps_.end());
    loadsKept_ += isLoad(step) ? 1 : 0;
    steps_.push_back(std::move(step));
    done_ = steps_.size();
    // One removal is enough, since each call adds at most one load. The steps before the oldest
    // load go with it, because they belong to the map it replaced.
    if (loadsKept_ > MostReplacedMapsKept) {
        const auto oldest = std::find_if(steps_.begin(), steps_.end(), isLoad);
        const auto forgotten = static_cast<std::size_t>(oldest - steps_.begin()) + 1;
        done_ -= forgotten;
        // With the oldest load at index 3, forgotten is 4: a done_ of 9 becomes 5 and a savedAt_
        // of 6 becomes 2. A savedAt_ of 3 is cleared, as undo can no longer get back there.
        savedAt_ = savedAt_ && *savedAt_ >= forgotten ? std::optional(*savedAt_ - forgotten) : std::nullopt;
        steps_.erase(steps_.begin(), oldest + 1);
        --loadsKept_;
    }
}

void MapDocument::TellSavedState()
{
    // An empty savedAt_ equals no count, so a map whose saved step is gone reads as unsaved.
    const bool saved = savedAt_ == done_;
    if (saved != std::exchange(wasSaved_, saved))
        viewers_.SavedStateChanged(saved);
}

void MapDocument::TellUndoState()
{
    // Comes before the early return, because a second edit after a save changes the saved state
    // while undo and redo stay as they were.
    TellSavedState();
    if (CanUndo() == couldUndo_ && CanRedo() == couldRedo_)
        return;
    couldUndo_ = CanUndo();
    couldRedo_ = CanRedo();
    viewers_.UndoStateChanged(couldUndo_, couldRedo_);
}

// This and the notices below walk List directly, so a viewer must not add or remove viewers while
// it is being told.
void MapDocument::Viewers::RoomChanged(std::int64_t room, RoomChange change)
{
    for (DocumentViewer* viewer : List)
        viewer->RoomChanged(room, change);
}

void MapDocument::Viewers::RoomAdded(std::int64_t room, Renumbering renumbering)
{
    for (DocumentViewer* viewer : List)
        viewer->RoomAdded(room, renumbering);
}

void MapDocument::Viewers::RoomDeleted(std::int64_t room, Renumbering renumbering)
{
    for (DocumentViewer* viewer : List)
        viewer->RoomDeleted(room, renumbering);
}

void MapDocument::Viewers::RoomsReplaced()
{
    for (DocumentViewer* viewer : List)
        viewer->RoomsReplaced();
}

void MapDocument::Viewers::CurrentRoomMoved(std::int64_t room, Shown shown)
{
    for (DocumentViewer* viewer : List)
        viewer->CurrentRoomMoved(room, shown);
}

void MapDocument::Viewers::FileChanged(const std::optional<std::string>& fileName, FileHolds holds)
{
    for (DocumentViewer* viewer : List)
        viewer->FileChanged(fileName, holds);
}

void MapDocument::Viewers::SavedStateChanged(bool asSaved)
{
    for (DocumentViewer* viewer : List)
        viewer->SavedStateChanged(asSaved);
}

void MapDocument::Viewers::UndoStateChanged(bool canUndo, bool canRedo)
{
    for (DocumentViewer* viewer : List)
        viewer->UndoStateChanged(canUndo, canRedo);
}

} // namespace editor
