/*
 * Works out where the map, the controls file and the web player lie, from the folder that holds
 * the running program. A link named build-tree in that folder wins and points to the build's own
 * files; otherwise the folder must end in one of the configured program subfolders, and what
 * precedes it is the prefix for the installed paths.
 */
#include "runtime/installation.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace runtime {

namespace {

namespace fs = std::filesystem;

// The link's target, found from the folder that holds the link; the path itself when it is no link.
fs::path Followed(const fs::path& path)
{
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    // Joining keeps an absolute target as it is and places a relative one beside the link.
    return error ? path : (path.parent_path() / target).lexically_normal();
}

// The prefix of which folder is the subfolder programs ("/usr" for "/usr/bin" and "bin").
std::optional<fs::path> PrefixAbove(fs::path folder, const fs::path& programs)
{
    const std::vector<fs::path> parts(programs.begin(), programs.end());
    // Compares from the last part upwards: "/opt/x/lib/y" with "lib/y" drops "y", then "lib", and
    // leaves "/opt/x". One differing part means no match.
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        if (folder.filename() != *part || folder == folder.root_path())
            return std::nullopt;
        folder = folder.parent_path();
    }
    return folder;
}

} // namespace

std::optional<Installation> InstallationOf(const std::string& programFolder)
{
    fs::path folder = fs::path(programFolder).lexically_normal();
    // A trailing slash leaves an empty last part, which would match no subfolder; "/usr/bin/"
    // becomes "/usr/bin".
    if (folder.filename().empty())
        folder = folder.parent_path();
    std::error_code error;
    if (const fs::path link = folder / "build-tree"; fs::is_symlink(link, error)) {
        const fs::path build = Followed(link);
        return Installation{(build / "Fajl/Sobe").string(), (build / "Controls.txt").string(),
                            Followed(build / "web-player").string(), true};
    }
    for (const char* programs : {QUORRIN_INSTALLED_COMMANDS, QUORRIN_INSTALLED_PROGRAMS})
        if (const std::optional<fs::path> prefix = PrefixAbove(folder, fs::path(programs).lexically_normal()))
            return Installation{(*prefix / QUORRIN_INSTALLED_MAP).lexically_normal().string(),
                                (*prefix / QUORRIN_INSTALLED_CONTROLS).lexically_normal().string(),
                                (*prefix / QUORRIN_INSTALLED_WEB_PLAYER).lexically_normal().string(), false};
    return std::nullopt;
}

std::optional<Installation> OwnInstallation()
{
    std::error_code error;
    // On Linux this names the executable itself, so a program started through a symbolic link
    // elsewhere still finds its real folder.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    return InstallationOf(program.parent_path().string());
}

} // namespace runtime
