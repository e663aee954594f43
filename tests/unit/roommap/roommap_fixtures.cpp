/*
 * Runs a program with its three standard streams on files of a temporary folder and returns its
 * exit status and what it printed. RunRoommap puts the roommap binary in front of the arguments
 * and takes the same path; FromHex stands apart from both.
 */
#include "tests/unit/roommap/roommap_fixtures.h"

#include "tests/support/child_process.h"

#include <gtest/gtest.h>

#include <sstream>

namespace roommap::fixtures {

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    std::istringstream digits(hex);
    std::string pair;
    // "4A 6F" is read as two pairs and gives the two bytes "Jo".
    while (digits >> pair)
        bytes.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
    return bytes;
}

ToolRun RunRoommap(const std::vector<std::string>& arguments, const std::string& input,
                   const std::vector<std::string>& environment)
{
    std::vector<std::string> words{ROOMMAP_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return RunCatching({.Arguments = words, .Set = environment}, input);
}

ToolRun RunCatching(test_support::ChildProgram program, const std::string& input)
{
    // Files rather than pipes: nothing can block however much the program prints.
    TempFolder streams;
    program.In = {streams.Write("stdin", input)};
    program.Out = {streams.File("stdout")};
    program.Err = {streams.File("stderr")};
    const pid_t child = test_support::StartChild(program);
    ToolRun run;
    // Status stays -1 here, so a program that did not start is not taken for one that exited.
    if (child < 0) {
        ADD_FAILURE() << "cannot start " << program.Arguments.front();
        return run;
    }
    run.Status = test_support::WaitForChild(child);
    // Read before the return, which ends the life of the folder.
    run.Out = streams.Read("stdout");
    run.Err = streams.Read("stderr");
    return run;
}

} // namespace roommap::fixtures
