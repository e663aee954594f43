#pragma once
// The per-user folders ($XDG_STATE_HOME, $XDG_DATA_HOME, $XDG_CONFIG_HOME) moved
// into a test's own folder while it lives, so that what a program keeps for its
// user (the last game, an unsaved map, settings) never reaches the real ones
// and no test sees what another kept.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// The three variables for a child process, as NAME=value, naming folders in base.
std::vector<std::string> PrivateUserFolderSettings(const std::string& base);

class PrivateUserFolders {
public:
    // The folders become base + "/state", "/data" and "/config" (made when used).
    explicit PrivateUserFolders(const std::string& base);
    ~PrivateUserFolders();
    PrivateUserFolders(const PrivateUserFolders&) = delete;
    PrivateUserFolders& operator=(const PrivateUserFolders&) = delete;

private:
    std::string base_;
    std::vector<std::pair<std::string, std::optional<std::string>>> before_;
};

} // namespace test_support
