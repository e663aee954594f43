#include "editor/document/map_document.h"

#include "mapcheck/directions.h"
#include "rooms/room_editing.h"
#include "rooms/room_file.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace editor {

namespace {

constexpr Update MapFollowed{.ListChange = Update::Lists::Follow, .Show = Update::Display::Room, .MapChanged = true};

std::int64_t NumberOf(const rooms::TNizSoba* room)
{
    return room ? room->Id : 0;
}

} // namespace

Update MapDocument::Add()
{
    AddStep step{NumberOf(rooms_.CurrentRoom)};
    rooms::AddRoom(rooms_);
    Record(std::move(step));
    return {.ListChange = Update::Lists::Follow, .Show = Update::Display::Numbers, .MapChanged = true};
}

Update MapDocument::Delete(std::int64_t k)
{
    if (!rooms_.CurrentRoom || !rooms::FindRoom(rooms_, k))
        return {};
    Record(DeleteRoomStep(k));
    return {.ListChange = Update::Lists::Follow,
            .Show = rooms_.CurrentRoom ? Update::Display::Room : Update::Display::Clear,
            .MapChanged = true};
}

DeleteStep MapDocument::DeleteRoomStep(std::int64_t k)
{
    rooms::TNizSoba* current = rooms_.CurrentRoom;
    rooms::TNizSoba* doomed = rooms::FindRoom(rooms_, k);
    DeleteStep step{k, {doomed->Id, doomed->Room}, ExitsToRemember(rooms_, k, doomed->Id), current->Id};
    rooms::TNizSoba* shown = current->Next ? current->Next.get() : rooms_.FirstRoom.get();
    // Never the removed room: the room that takes its number instead, or, when
    // it was the last room, the new last room.
    if (shown == doomed)
        shown = doomed->Next.get();
    rooms_.CurrentRoom = shown;
    rooms::DeleteRoom(rooms_, k);
    if (!rooms_.CurrentRoom)
        rooms_.CurrentRoom = rooms_.LastRoom;
    return step;
}

std::optional<Update> MapDocument::Confirm(const std::array<std::string, 4>& exitTexts, std::string description)
{
    rooms::TNizSoba* target = rooms_.CurrentRoom;
    if (!target)
        return std::nullopt;
    std::array<std::int64_t, 4> exits{};
    for (std::size_t index = 0; index < exits.size(); ++index)
        exits[index] = runtime::StrToInt(exitTexts[index]);
    // A map file could not hold it, nor read it back.
    if (description.size() > rooms::MaxDescriptionLength)
        throw runtime::Error("Opis je predugacak: mapa moze da sadrzi najvise "
            + std::to_string(rooms::MaxDescriptionLength) + " bajtova opisa");
    ConfirmStep step{target->Id, target->Room, {}};
    for (std::size_t side = 0; side < exits.size(); ++side)
        rooms::Exit(target->Room, rooms::Directions[side]) = exits[side];
    target->Room.Description = std::move(description);
    step.After = target->Room;
    Record(std::move(step));
    return Update{.MapChanged = true};
}

LoadOutcome MapDocument::Load(const std::string& fileName)
{
    LoadOutcome outcome;
    const bool heldRooms = rooms_.FirstRoom != nullptr;
    rooms::RoomList loaded;
    bool replaced = false;
    auto replace = [&] {
        LoadStep step{std::move(rooms_)};
        rooms_ = std::move(loaded);
        Record(std::move(step));
        replaced = true;
    };
    try {
        const rooms::ReadReport report = rooms::LoadRoomsReport(fileName, loaded, rooms::RoomReader::Editor);
        outcome.Result = report.Result;
        // A file that read no room (a damaged header, a negative count, a first
        // room cut short) leaves the map, the current room and the display as they were.
        if (report.Result == -1 && report.RoomsRead == 0)
            return outcome;
        replace();
    } catch (...) {
        outcome.Error = std::current_exception();
        // The rooms read before the failure replace the map; with none, nothing changed.
        if (!loaded.FirstRoom)
            return outcome;
        replace();
    }
    rooms_.CurrentRoom = rooms_.LastRoom;
    outcome.Changes.ListChange = Update::Lists::Rebuild;
    // With no room loaded the author's compass and memo stay, unless they showed a room that is gone.
    if (rooms_.CurrentRoom)
        outcome.Changes.Show = Update::Display::Room;
    else if (heldRooms)
        outcome.Changes.Show = Update::Display::Clear;
    outcome.Changes.MapChanged = replaced;
    return outcome;
}

std::int32_t MapDocument::Save(const std::string& fileName) const
{
    return rooms::SaveRooms(fileName, rooms_);
}

Update MapDocument::Pick(std::int64_t n)
{
    rooms::TNizSoba* room = rooms::FindRoom(rooms_, n);
    if (!room)
        return {};
    rooms_.CurrentRoom = room;
    return {.Show = Update::Display::Room};
}

Update MapDocument::Undo()
{
    if (!CanUndo())
        return {};
    Step& step = steps_[--done_];
    return std::visit(
        [this](auto& done) -> Update {
            using Kind = std::decay_t<decltype(done)>;
            if constexpr (std::is_same_v<Kind, AddStep>) {
                const std::int64_t added = rooms_.RoomCount;
                // Exits may have named the added room's number before it existed: they stay.
                const std::vector<RememberedExit> remembered = ExitsToRemember(rooms_, added, added);
                rooms::DeleteRoom(rooms_, added);
                rooms_.CurrentRoom = Undelete(rooms_, added, std::nullopt, remembered, done.CurrentBefore);
                return ShowRoomNumbered(NumberOf(rooms_.CurrentRoom), MapFollowed);
            } else if constexpr (std::is_same_v<Kind, DeleteStep>) {
                rooms_.CurrentRoom
                    = Undelete(rooms_, done.N, std::move(done.Removed), done.Remembered, done.CurrentBefore);
                return ShowRoomNumbered(NumberOf(rooms_.CurrentRoom), MapFollowed);
            } else if constexpr (std::is_same_v<Kind, ConfirmStep>) {
                rooms::TNizSoba* room = rooms::FindRoom(rooms_, done.Room);
                room->Room = done.Before;
                return ShowRoomNumbered(done.Room, {.Show = Update::Display::Room, .MapChanged = true});
            } else {
                std::swap(rooms_, done.Other);
                return ShowRoomNumbered(NumberOf(rooms_.CurrentRoom), MapFollowed);
            }
        },
        step);
}

Update MapDocument::Redo()
{
    if (!CanRedo())
        return {};
    Step& step = steps_[done_++];
    return std::visit(
        [this, &step](auto& undone) -> Update {
            using Kind = std::decay_t<decltype(undone)>;
            if constexpr (std::is_same_v<Kind, AddStep>) {
                rooms::AddRoom(rooms_);
                return ShowRoomNumbered(rooms_.RoomCount, MapFollowed);
            } else if constexpr (std::is_same_v<Kind, DeleteStep>) {
                rooms_.CurrentRoom = rooms::FindRoom(rooms_, undone.CurrentBefore);
                const std::int64_t n = undone.N;
                step = DeleteRoomStep(n);
                return ShowRoomNumbered(NumberOf(rooms_.CurrentRoom), MapFollowed);
            } else if constexpr (std::is_same_v<Kind, ConfirmStep>) {
                rooms::TNizSoba* room = rooms::FindRoom(rooms_, undone.Room);
                room->Room = undone.After;
                return ShowRoomNumbered(undone.Room, {.Show = Update::Display::Room, .MapChanged = true});
            } else {
                std::swap(rooms_, undone.Other);
                return ShowRoomNumbered(NumberOf(rooms_.CurrentRoom), MapFollowed);
            }
        },
        step);
}

void MapDocument::Record(Step step)
{
    steps_.resize(done_);
    steps_.push_back(std::move(step));
    done_ = steps_.size();
    const auto isLoad = [](const Step& kept) { return std::holds_alternative<LoadStep>(kept); };
    if (static_cast<std::size_t>(std::count_if(steps_.begin(), steps_.end(), isLoad)) > MostReplacedMapsKept) {
        const auto oldest = std::find_if(steps_.begin(), steps_.end(), isLoad);
        done_ -= static_cast<std::size_t>(oldest - steps_.begin()) + 1;
        steps_.erase(steps_.begin(), oldest + 1);
    }
}

Update MapDocument::ShowRoomNumbered(std::int64_t number, Update update)
{
    rooms_.CurrentRoom = number > 0 ? rooms::FindRoom(rooms_, number) : nullptr;
    if (rooms_.CurrentRoom && rooms_.CurrentRoom->Id != number)
        rooms_.CurrentRoom = nullptr;
    update.Show = rooms_.CurrentRoom ? Update::Display::Room : Update::Display::Clear;
    return update;
}

} // namespace editor
