/*
 * Decides when the unsaved map is written to the kept slot and when that copy is dropped. Each
 * change either restarts a single-shot pause or, once changes have waited long enough, keeps the
 * map at once. Saving or returning to the file's state stops the timers and forgets the copy, but
 * only if ours_ says this run owns it.
 */
#include "editor/unsaved_map_keeper.h"

#include "runtime/errors.h"

#include <exception>
#include <utility>

namespace editor {

UnsavedMapKeeper::UnsavedMapKeeper(const rooms::RoomList& rooms, KeptMaps& kept, std::function<void(const std::string&)> report,
                                   QObject* parent, KeepingTiming timing)
    : QObject(parent), rooms_(rooms), kept_(kept), report_(std::move(report)), timing_(timing)
{
    pause_.setSingleShot(true);
    connect(&pause_, &QTimer::timeout, this, &UnsavedMapKeeper::KeepNow);
}

void UnsavedMapKeeper::Changed()
{
    unsaved_ = true;
    // Starts at the first unkept change only; later changes must not push the deadline back. With
    // the defaults, a change from 23 seconds on is kept at once, as a fresh 2-second pause could
    // end after 25.
    if (!sinceUnkept_.isValid())
        sinceUnkept_.start();
    // A pause keeps it; an author who never pauses has it kept anyway.
    if (std::chrono::milliseconds(sinceUnkept_.elapsed()) >= timing_.Longest - timing_.Pause)
        KeepNow();
    else
        pause_.start(timing_.Pause);
}

void UnsavedMapKeeper::Saved(const std::string& fileName)
{
    origin_ = fileName;
    Unchanged();
}

void UnsavedMapKeeper::Unchanged()
{
    unsaved_ = false;
    pause_.stop();
    sinceUnkept_.invalidate();
    ForgetOurs();
}

void UnsavedMapKeeper::CameFrom(const std::string& origin)
{
    origin_ = origin;
}

void UnsavedMapKeeper::Restored()
{
    unsaved_ = true;
    ours_ = true;
}

void UnsavedMapKeeper::Closing()
{
    pause_.stop();
    if (unsaved_)
        KeepNow();
    else
        ForgetOurs();
    // The editor ends with its window: what it kept is left for the next start.
    kept_.LetGo();
    // Cleared so that a later ForgetOurs cannot drop the copy just left behind.
    ours_ = false;
}

void UnsavedMapKeeper::ForgetOurs()
{
    if (std::exchange(ours_, false))
        kept_.Forget();
}

void UnsavedMapKeeper::KeepNow()
{
    pause_.stop();
    try {
        kept_.Keep(rooms_, origin_);
        ours_ = true;
        sinceUnkept_.invalidate();
        failing_ = false;
    } catch (const std::exception& error) {
        // Reports only the first failure in a row; a success resets the flag. Restarting the clock
        // below keeps further changes from each trying again at once.
        if (!std::exchange(failing_, true))
            report_(runtime::ErrorMessage(error));
        sinceUnkept_.restart();
    }
}

} // namespace editor
