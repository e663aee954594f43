/*
 * Points the per-user folder variables at folders under one base, for this whole process until the
 * object dies and puts the saved values back, or as strings for a child.
 */
#include "tests/support/private_user_folders.h"

#include <array>
#include <cstdlib>

namespace test_support {

namespace {

constexpr std::array<std::pair<const char*, const char*>, 3> Folders{{
    {"XDG_STATE_HOME", "/state"},
    {"XDG_DATA_HOME", "/data"},
    {"XDG_CONFIG_HOME", "/config"},
}};

} // namespace

PrivateUserFolders::PrivateUserFolders(const std::string& base) : base_(base)
{
    for (const auto& [variable, folder] : Folders) {
        const char* old = std::getenv(variable);
        // The old value is copied before setenv, which may invalidate getenv's pointer; nullopt
        // marks a variable that was unset, not empty.
        before_.emplace_back(variable, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(variable, (base_ + folder).c_str(), 1);
    }
}

PrivateUserFolders::~PrivateUserFolders()
{
    for (const auto& [variable, old] : before_) {
        if (old)
            ::setenv(variable.c_str(), old->c_str(), 1);
        else
            ::unsetenv(variable.c_str());
    }
}

std::vector<std::string> PrivateUserFolderSettings(const std::string& base)
{
    std::vector<std::string> settings;
    for (const auto& [variable, folder] : Folders)
        settings.push_back(std::string(variable) + "=" + base + folder);
    return settings;
}

} // namespace test_support
