#include "editor/document/kept_map.h"

#include "rooms/room_file.h"
#include "runtime/errors.h"
#include "runtime/user_folders.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace editor {

namespace {

constexpr std::string_view MapName = "roomsmith-unsaved-map";
// More slots than editors anyone runs at once; beyond it something is wrong.
constexpr int MostSlots = 10000;

// "name" for the first slot, "name-N" for the others.
std::string SlotName(std::string_view name, int slot)
{
    return std::string(name) + (slot == 1 ? "" : "-" + std::to_string(slot));
}

// The slot a map file's name is of; nothing for other names.
std::optional<int> SlotOf(std::string_view name)
{
    if (!name.starts_with(MapName))
        return std::nullopt;
    name.remove_prefix(MapName.size());
    if (name.empty())
        return 1;
    int slot = 0;
    if (name.size() < 2 || name[0] != '-' || name[1] == '0')
        return std::nullopt;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), slot);
    if (error != std::errc() || end != name.data() + name.size() || slot < 2)
        return std::nullopt;
    return slot;
}

// The lock of a slot taken for this process: its descriptor, or -1 while
// another editor holds it. Throws InOutError when the lock file cannot be opened.
int TryLock(const std::string& lockFile)
{
    const int lock = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock < 0)
        throw runtime::InOutError::CannotOpen(lockFile, errno);
    if (::flock(lock, LOCK_EX | LOCK_NB) == 0)
        return lock;
    const int error = errno;
    ::close(lock);
    if (error != EWOULDBLOCK)
        throw runtime::InOutError::CannotOpen(lockFile, error);
    return -1;
}

// The status of a slot's map: nothing when there is none.
std::optional<struct stat> MapStatus(const std::string& mapFile)
{
    struct stat status {};
    if (::stat(mapFile.c_str(), &status) == 0)
        return status;
    if (errno == ENOENT)
        return std::nullopt;
    throw runtime::InOutError::CannotOpen(mapFile, errno);
}

bool Newer(const timespec& one, const timespec& other)
{
    return one.tv_sec != other.tv_sec ? one.tv_sec > other.tv_sec : one.tv_nsec > other.tv_nsec;
}

} // namespace

std::string KeptMapFolder()
{
    return runtime::StateFolder("quorrin");
}

KeptMap::KeptMap(std::string folder, int slot, int lock) : folder_(std::move(folder)), slot_(slot), lock_(lock)
{
}

KeptMap::KeptMap(KeptMap&& other) noexcept
    : folder_(std::move(other.folder_)), slot_(other.slot_), lock_(std::exchange(other.lock_, -1))
{
}

KeptMap& KeptMap::operator=(KeptMap&& other) noexcept
{
    if (this != &other) {
        if (lock_ >= 0)
            ::close(lock_);
        folder_ = std::move(other.folder_);
        slot_ = other.slot_;
        lock_ = std::exchange(other.lock_, -1);
    }
    return *this;
}

KeptMap::~KeptMap()
{
    // Closing the lock file lets the slot go.
    if (lock_ >= 0)
        ::close(lock_);
}

std::string KeptMap::Named(const std::string& name) const
{
    return folder_ + "/" + SlotName(name, slot_);
}

std::string KeptMap::MapFile() const
{
    return Named(std::string(MapName));
}

std::optional<KeptMap::About> KeptMap::Kept() const
{
    const std::optional<struct stat> status = MapStatus(MapFile());
    // A FIFO or a folder by that name is no map of ours, and waits for nothing.
    if (!status || !S_ISREG(status->st_mode))
        return std::nullopt;
    About about{.Origin = {}, .KeptAt = status->st_mtim};
    try {
        about.Origin = runtime::ReadSmallFile(Named("roomsmith-unsaved-origin")).value_or("");
    } catch (const std::exception&) {
        // The map is what matters; where it came from is only said.
    }
    if (about.Origin.ends_with('\n'))
        about.Origin.pop_back();
    // Only a full path names the same file wherever the next editor starts.
    if (!about.Origin.starts_with('/'))
        about.Origin.clear();
    return about;
}

void KeptMap::Keep(const rooms::RoomList& rooms, const std::string& origin) const
{
    runtime::MakeFolders(folder_);
    rooms::SaveRooms(MapFile(), rooms);
    runtime::WriteSmallFile(Named("roomsmith-unsaved-origin"), (origin.empty() ? "" : runtime::FullPath(origin)) + "\n");
}

void KeptMap::Forget() const
{
    ::unlink(MapFile().c_str());
    ::unlink(Named("roomsmith-unsaved-origin").c_str());
}

KeptMaps::KeptMaps(std::string folder) : folder_(std::move(folder))
{
}

std::vector<KeptMap> KeptMaps::LeftBehind() const
{
    std::vector<std::pair<timespec, KeptMap>> left;
    if (!runtime::FileExists(folder_))
        return {};
    runtime::RefuseSharedFolders(folder_);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::optional<int> slot = SlotOf(entry.path().filename().string());
        if (!slot || (ours_ && ours_->slot_ == *slot))
            continue;
        const int lock = TryLock(folder_ + "/" + SlotName("roomsmith-unsaved-lock", *slot));
        if (lock < 0)
            continue;
        KeptMap kept(folder_, *slot, lock);
        // One whose status cannot be read is offered last, to say why.
        timespec keptAt{};
        try {
            const std::optional<struct stat> status = MapStatus(kept.MapFile());
            if (!status || !S_ISREG(status->st_mode))
                continue;
            keptAt = status->st_mtim;
        } catch (const runtime::InOutError&) {
        }
        left.emplace_back(keptAt, std::move(kept));
    }
    if (error)
        throw runtime::InOutError::CannotOpen(folder_, error.value());
    std::sort(left.begin(), left.end(), [](const auto& one, const auto& other) {
        return Newer(one.first, other.first)
            || (!Newer(other.first, one.first) && one.second.slot_ < other.second.slot_);
    });
    std::vector<KeptMap> maps;
    for (auto& [keptAt, kept] : left)
        maps.push_back(std::move(kept));
    return maps;
}

void KeptMaps::Keep(const rooms::RoomList& rooms, const std::string& origin)
{
    if (!ours_) {
        runtime::MakeFolders(folder_);
        for (int slot = 1; !ours_; ++slot) {
            if (slot > MostSlots)
                throw runtime::InOutError::CannotCreate(folder_ + "/" + SlotName(MapName, slot), "Every slot is taken");
            const int lock = TryLock(folder_ + "/" + SlotName("roomsmith-unsaved-lock", slot));
            if (lock < 0)
                continue;
            KeptMap candidate(folder_, slot, lock);
            // A map left there waits to be offered.
            struct stat status {};
            if (::lstat(candidate.MapFile().c_str(), &status) != 0 && errno == ENOENT)
                ours_ = std::move(candidate);
        }
    }
    ours_->Keep(rooms, origin);
}

void KeptMaps::Forget()
{
    if (ours_)
        ours_->Forget();
}

void KeptMaps::LetGo()
{
    ours_.reset();
}

void KeptMaps::TakeOver(KeptMap left)
{
    ours_ = std::move(left);
}

} // namespace editor
