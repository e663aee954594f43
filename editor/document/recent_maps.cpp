/*
 * Keeps a short list of map paths, read from its file once at construction; after that the list in
 * memory leads, and Used writes the whole file anew from it.
 */
#include "editor/document/recent_maps.h"

#include "runtime/errors.h"
#include "runtime/user_folders.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

namespace editor {

std::string RecentMapsFile()
{
    return runtime::StateFolder("quorrin") + "/roomsmith-recent-maps";
}

RecentMaps::RecentMaps(std::string fileName) : fileName_(std::move(fileName))
{
    std::optional<std::string> text;
    try {
        text = runtime::ReadSmallFile(fileName_);
    } catch (const std::exception&) {
        // A list that cannot be read starts afresh; nothing depends on it.
    }
    std::string_view rest = text ? std::string_view(*text) : std::string_view();
    while (!rest.empty() && names_.size() < MostRecentMaps) {
        // Without a final line break find gives npos, cut here to the length of the rest; an empty
        // line adds no name.
        std::size_t end = std::min(rest.find('\n'), rest.size());
        if (end > 0)
            names_.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
}

void RecentMaps::Used(const std::string& fileName)
{
    const std::string fullPath = runtime::FullPath(fileName);
    if (fullPath.find('\n') != std::string::npos)
        return;
    // Taken out before it goes in front: with a, b, c listed, using b gives b, a, c rather than b
    // twice.
    std::erase(names_, fullPath);
    names_.insert(names_.begin(), fullPath);
    if (names_.size() > MostRecentMaps)
        names_.resize(MostRecentMaps);
    std::string text;
    for (const std::string& name : names_)
        text += name + "\n";
    runtime::WriteSmallFile(fileName_, text);
}

} // namespace editor
