#include "roommap_fixtures.h"

#include "runtime/block_input.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

extern char** environ;

namespace roommap::testing {

namespace {

template <typename T>
void Put(std::string& bytes, T value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

std::string MapBytes(std::int64_t header, const std::vector<RoomSpec>& rooms)
{
    std::string bytes;
    Put(bytes, header);
    for (const RoomSpec& room : rooms) {
        Put(bytes, static_cast<std::int32_t>(room.Description.size()));
        bytes += room.Description;
        for (std::int64_t exit : {room.North, room.West, room.South, room.East})
            Put(bytes, exit);
    }
    return bytes;
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    std::istringstream digits(hex);
    std::string pair;
    while (digits >> pair)
        bytes.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
    return bytes;
}

LoadedMap ReadBytes(const std::string& bytes)
{
    runtime::MemoryInput input(bytes);
    return ReadMap(input);
}

ScratchFolder::ScratchFolder()
{
    static std::atomic<int> serial = 0;
    folder_ = std::filesystem::temp_directory_path()
        / ("roommap-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(folder_);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string ScratchFolder::Path(const std::string& name) const
{
    return (folder_ / name).string();
}

std::string ScratchFolder::Write(const std::string& name, const std::string& bytes) const
{
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
}

std::string ScratchFolder::Read(const std::string& name) const
{
    std::ifstream file(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

ToolRun RunRoommap(const std::vector<std::string>& arguments, const std::string& input)
{
    // Files rather than pipes: nothing can block however much the tool prints.
    ScratchFolder streams;
    const std::string in = streams.Write("stdin", input);
    const std::string out = streams.Path("stdout");
    const std::string err = streams.Path("stderr");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> words{ROOMMAP_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    ToolRun run;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return run;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = streams.Read("stdout");
    run.Err = streams.Read("stderr");
    return run;
}

} // namespace roommap::testing
