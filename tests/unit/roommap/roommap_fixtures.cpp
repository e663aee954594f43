#include "tests/unit/roommap/roommap_fixtures.h"

#include "runtime/block_input.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

extern char** environ;

namespace roommap::fixtures {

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

ToolRun RunRoommap(const std::vector<std::string>& arguments, const std::string& input)
{
    // Files rather than pipes: nothing can block however much the tool prints.
    TempFolder streams;
    const std::string in = streams.Write("stdin", input);
    const std::string out = streams.File("stdout");
    const std::string err = streams.File("stderr");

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

} // namespace roommap::fixtures
