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
    while (digits >> pair)
        bytes.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
    return bytes;
}

ToolRun RunRoommap(const std::vector<std::string>& arguments, const std::string& input,
                   const std::vector<std::string>& environment)
{
    // Files rather than pipes: nothing can block however much the tool prints.
    TempFolder streams;
    const std::string in = streams.Write("stdin", input);
    const std::string out = streams.File("stdout");
    const std::string err = streams.File("stderr");

    std::vector<std::string> words{ROOMMAP_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const pid_t child = test_support::StartChild({.Arguments = words, .In = {in}, .Out = {out}, .Err = {err},
                                                   .Set = environment});
    ToolRun run;
    if (child < 0) {
        ADD_FAILURE() << "cannot start " << ROOMMAP_EXECUTABLE;
        return run;
    }
    run.Status = test_support::WaitForChild(child);
    run.Out = streams.Read("stdout");
    run.Err = streams.Read("stderr");
    return run;
}

} // namespace roommap::fixtures
