#pragma once
// Programs run from tests and benchmarks without a shell between: the arguments
// reach the program as they are, with no quoting to get wrong.

#include <cstdint>
#include <functional>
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

// What a child took to its end: wall time, peak resident memory (its own, or
// that of a child it waited for, whichever is larger) and exit status (as
// WaitForChild gives it).
struct ChildUse {
    double Seconds = 0;
    std::uint64_t PeakBytes = 0;
    int Status = 0;
};
ChildUse MeasureChild(const ChildProgram& program);

// What a piece of a test said from a forked child of its own, where it may
// change what a process cannot take back (its user, its mounts, its limits).
struct ChildSaid {
    bool Finished = false; // it returned, not crashed or killed
    std::string Text;      // what it returned
};

// Runs work in a forked child and brings back the text it returns.
ChildSaid InForkedChild(const std::function<std::string()>& work);

// The user without privileges that a root test's forked child becomes, to act
// as someone other than the owner of the files around it.
inline constexpr uid_t Nobody = 65534;

// Makes the calling process (a forked child) nobody, group nobody, with no other
// groups; false when it cannot (it is not root).
bool BecomeNobody();

} // namespace test_support
