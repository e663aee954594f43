#pragma once
// The terminal player's command line: the map, the options, and what it asks for
// instead of a game (help, the version, a mistake to point out).

#include "game/tty/file_options.h"

#include <optional>
#include <string>

namespace game::tty {

inline constexpr int ExitOk = 0;
inline constexpr int ExitUsage = 2;

// A command line that asks for no game: the text for standard output (--help,
// --version) or standard error (a mistake, with the usage), and the exit status.
struct EarlyExit {
    std::string Text;
    bool ToStandardError = false;
    int Status = ExitOk;
};

struct Arguments {
    std::optional<std::string> Map;  // named, or the default map beside the program
    bool Raw = false;
    bool Continue = false;
    bool KeepTranscripts = false;
    FileOptions Files;
    std::optional<EarlyExit> ExitNow;
};

Arguments ParseArguments(int argc, char** argv);

} // namespace game::tty
