/*
 * Keeps one unsaved map as a pair of files in a folder and gives it back later. The map file alone
 * decides whether a map is kept. The origin file only adds to it: when it is missing or cannot be
 * read, Origin gives an empty string, not nullopt.
 */
#include "editor/document/kept_map.h"

#include "rooms/room_file.h"
#include "runtime/user_folders.h"

#include <cstdio>
#include <filesystem>
#include <utility>

namespace editor {

std::string KeptMapFolder()
{
    return runtime::StateFolder("quorrin");
}

KeptMap::KeptMap(std::string folder) : folder_(std::move(folder))
{
}

std::string KeptMap::MapFile() const
{
    return folder_ + "/roomsmith-unsaved-map";
}

std::string KeptMap::OriginFile() const
{
    return folder_ + "/roomsmith-unsaved-origin";
}

std::optional<std::string> KeptMap::Origin() const
{
    if (!std::filesystem::exists(MapFile()))
        return std::nullopt;
    std::optional<std::string> origin;
    try {
        origin = runtime::ReadSmallFile(OriginFile());
    } catch (const std::exception&) {
        // The map is what matters; where it came from is only said.
    }
    if (!origin)
        return std::string();
    // Only the one newline that Keep adds is taken off.
    if (origin->ends_with('\n'))
        origin->pop_back();
    return origin;
}

void KeptMap::Keep(const rooms::RoomList& rooms, const std::string& origin) const
{
    runtime::MakeFolders(folder_);
    // The map goes first: if this throws, the origin file still belongs to the map kept before.
    rooms::SaveRooms(MapFile(), rooms);
    runtime::WriteSmallFile(OriginFile(), origin + "\n");
}

void KeptMap::Forget() const
{
    std::remove(MapFile().c_str());
    std::remove(OriginFile().c_str());
}

} // namespace editor
