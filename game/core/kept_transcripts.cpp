/*
 * Gives each session a transcript file of its own and limits how many stay in the folder.
 * NewKeptTranscript builds a name from the local start time, raises a number until a file can be
 * created, then has RemoveOldest delete the surplus. The names alone carry the age, so KeptName
 * must be able to read back what NewKeptTranscript writes.
 */
#include "game/core/kept_transcripts.h"

#include "runtime/errors.h"
#include "runtime/user_folders.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <optional>
#include <regex>
#include <utility>
#include <vector>

namespace game {

namespace {

// A kept transcript's name: its time and its number within that second (1 for the first).
std::optional<std::pair<std::string, long>> KeptName(const std::string& name)
{
    // "2026-12-25_14-03-59-2.txt" gives the time and 2. At most nine digits are accepted, so
    // std::stol cannot overflow; names of another form are left out of the pruning.
    static const std::regex pattern(R"((\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d)(?:-(\d{1,9}))?\.txt)");
    std::smatch match;
    if (!std::regex_match(name, match, pattern))
        return std::nullopt;
    return std::make_pair(match[1].str(), match[2].matched ? std::stol(match[2].str()) : 1L);
}

std::string LocalTime(std::chrono::system_clock::time_point when)
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

// Keeps the newest transcript, and the newest of the others up to KeptTranscripts in all.
void RemoveOldest(const std::filesystem::path& folder, const std::filesystem::path& newest)
{
    // Pruning that fails keeps more transcripts, which loses nothing.
    std::error_code ignored;
    // Sorts by time, then by number. The fixed-width time sorts as text in order of time, and the
    // number is compared as a number, so 10 comes after 2.
    std::vector<std::pair<std::pair<std::string, long>, std::filesystem::path>> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        if (auto name = KeptName(entry.path().filename().string());
            name && entry.path().filename() != newest.filename() && entry.is_regular_file(ignored))
            kept.emplace_back(*name, entry.path());
    if (kept.size() < KeptTranscripts)
        return;
    std::sort(kept.begin(), kept.end());
    // The new file is not in kept, so 49 others may stay beside it: of 52, the three oldest go.
    // Adding on the left avoids an unsigned subtraction that could wrap.
    for (std::size_t i = 0; i + KeptTranscripts - 1 < kept.size(); ++i)
        std::filesystem::remove(kept[i].second, ignored);
}

} // namespace

std::string KeptTranscriptsFolder()
{
    return runtime::DataFolder("quorrin") + "/transcripts";
}

runtime::AppendFile NewKeptTranscript(const std::string& folder, std::chrono::system_clock::time_point started)
{
    runtime::MakeFolders(folder);
    const std::string time = LocalTime(started);
    for (long number = 1;; ++number) {
        std::string name = folder + "/" + time + (number == 1 ? "" : "-" + std::to_string(number)) + ".txt";
        try {
            // Creation itself tells whether the name is taken: EEXIST leads to the next number,
            // other errors end the search.
            runtime::AppendFile made(name, runtime::AppendFile::Opening::NewPrivate);
            RemoveOldest(folder, name);
            return made;
        } catch (const runtime::InOutError& error) {
            if (error.SystemError() != EEXIST || number == 1'000'000)
                throw runtime::InOutError::CannotCreate(name, runtime::SystemReason(error.SystemError()));
        }
    }
}

} // namespace game
