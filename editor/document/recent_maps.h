#pragma once
// The maps an author saved or loaded last, newest first, kept between runs in a
// file of one full path a line ($XDG_STATE_HOME/quorrin/roomsmith-recent-maps).

#include <cstddef>
#include <string>
#include <vector>

namespace editor {

inline constexpr std::size_t MostRecentMaps = 8;

std::string RecentMapsFile();

class RecentMaps {
public:
    // Reads the list; a missing or unreadable file is an empty list.
    explicit RecentMaps(std::string fileName);

    const std::vector<std::string>& Names() const { return names_; }

    // fileName, as a full path, becomes the newest (once), the list is cut to
    // MostRecentMaps and written through AtomicFile. A name holding a line break
    // cannot be listed and is left out. Throws InOutError when the file cannot be
    // written; the list in memory has the name anyway.
    void Used(const std::string& fileName);

private:
    std::string fileName_;
    std::vector<std::string> names_;
};

} // namespace editor
