/*
 * Starts programs with posix_spawn and waits for them with wait4. A start queues the folder change
 * and the redirections, then builds the argument and environment arrays; the pid it gives goes to
 * the wait, which turns it into an exit status. RunChild and MeasureChild chain the two, so a
 * failed start comes out as status -1. Apart from that, a function can run in a forked copy of the
 * test, which sends its text back through a pipe.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <exception>

extern char** environ;

namespace test_support {
namespace {

// A descriptor wins when both it and a path are given. The mode 0600 counts only where openFlags
// create the file.
void Redirect(posix_spawn_file_actions_t& actions, int target, const ChildStream& stream, int openFlags)
{
    if (stream.Descriptor >= 0)
        posix_spawn_file_actions_adddup2(&actions, stream.Descriptor, target);
    else if (!stream.Path.empty())
        posix_spawn_file_actions_addopen(&actions, target, stream.Path.c_str(), openFlags, 0600);
}

// Without a '=' find gives npos, and the whole text is the name.
std::string NameOf(const std::string& variable)
{
    return variable.substr(0, variable.find('='));
}

// Ours without the unset and the replaced ones, then the set ones.
std::vector<std::string> EnvironmentFor(const ChildProgram& program)
{
    // Names being set are dropped from ours too, or they would stand twice and a lookup could find
    // the old value: with LANG=C inherited and LANG=fr set, only LANG=fr is left.
    std::vector<std::string> dropped = program.Unset;
    for (const std::string& variable : program.Set)
        dropped.push_back(NameOf(variable));
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        if (std::ranges::find(dropped, NameOf(*variable)) == dropped.end())
            environment.emplace_back(*variable);
    environment.insert(environment.end(), program.Set.begin(), program.Set.end());
    return environment;
}

// The pointers lead into the words' own buffers, so words must stay alive and unchanged while they
// are used. The null at the end is how the spawn finds where the array stops.
std::vector<char*> Pointers(std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

pid_t StartChild(const ChildProgram& program)
{
    if (program.Arguments.empty())
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder first, so that file names of the streams are found from it.
    if (!program.Folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, program.Folder.c_str());
    Redirect(actions, STDIN_FILENO, program.In, O_RDONLY);
    Redirect(actions, STDOUT_FILENO, program.Out, O_WRONLY | O_CREAT | O_TRUNC);
    Redirect(actions, STDERR_FILENO, program.Err, O_WRONLY | O_CREAT | O_TRUNC);

    std::vector<std::string> arguments = program.Arguments;
    std::vector<std::string> environment = EnvironmentFor(program);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    pid_t child = -1;
    // PATH is not searched, so the first argument must be a path. A failure comes back as an error
    // number, not as -1.
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : child;
}

int WaitForChild(pid_t child, rusage* usage)
{
    // To wait4 a pid of -1 means any child, so a failed start passed on would reap some other
    // child of ours.
    if (child < 0)
        return -1;
    int status = 0;
    if (::wait4(child, &status, 0, usage) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunChild(const ChildProgram& program)
{
    return WaitForChild(StartChild(program));
}

ChildUse MeasureChild(const ChildProgram& program)
{
    const auto start = std::chrono::steady_clock::now();
    rusage usage{};
    const int status = WaitForChild(StartChild(program), &usage);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Linux counts ru_maxrss in units of 1024 bytes: 2048 becomes 2097152. After a failed start
    // usage is still zeroed, so the peak is 0.
    return {took.count(), static_cast<std::uint64_t>(usage.ru_maxrss) * 1024, status};
}

ChildSaid InForkedChild(const std::function<std::string()>& work)
{
    int pipe[2];
    // Close-on-exec keeps the pipe out of programs that work starts: one that outlived the child
    // would hold the write end open and keep the reader waiting.
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return {false, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::string text;
        try {
            text = work();
        } catch (const std::exception& error) {
            text = std::string("an exception: ") + error.what();
        }
        // A write may take only part of the text, so the rest is offered again from where it
        // stopped.
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t put = ::write(pipe[1], text.data() + sent, text.size() - sent);
            if (put <= 0)
                break;
            sent += static_cast<std::size_t>(put);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    // Read to the end before waiting: a child with more text than the pipe holds blocks in write
    // until we read, and would never exit if we waited first.
    ChildSaid said;
    char bytes[4096];
    for (ssize_t got; (got = ::read(pipe[0], bytes, sizeof bytes)) > 0;)
        said.Text.append(bytes, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    said.Finished = WaitForChild(child) == 0;
    return said;
}

bool BecomeNobody()
{
    // The user goes last, since giving up root first would take away the right to change the
    // groups.
    return ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0;
}

} // namespace test_support
