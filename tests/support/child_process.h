#pragma once
// Programs run from tests and benchmarks without a shell between: the arguments
// reach the program as they are, with no quoting to get wrong.

#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/types.h>

namespace test_support {

// One of the child's standard streams: a file by name (found from the child's
// folder), or a descriptor of ours; with neither the child shares ours.
struct ChildStream {
    std::string Path{};
    int Descriptor = -1;
};

struct ChildProgram {
    std::vector<std::string> Arguments{}; // the program's path first
    std::string Folder{};               // where it runs; empty: where we do
    ChildStream In{};
    ChildStream Out{};
    ChildStream Err{};
    std::vector<std::string> Unset{};   // variables taken out of our environment
    std::vector<std::string> Set{};     // NAME=value, put in after
};

// Starts the program; -1 if it cannot be started.
pid_t StartChild(const ChildProgram& program);

// Waits for a started child: its exit status, or -1 when it did not exit by
// itself (a signal ended it, or it was never started). Usage, if given, gets
// what the child used.
int WaitForChild(pid_t child, rusage* usage = nullptr);

// Starts the program and waits for it.
int RunChild(const ChildProgram& program);

} // namespace test_support
