#pragma once
// The command-line options that name a file: --transcript FILE appends the
// transcript to FILE as the game goes, --restore FILE starts in the room of the
// saved game FILE. Each also takes the form --option=FILE.

#include <optional>
#include <string>

namespace game::tty {

struct FileOptions {
    std::optional<std::string> Transcript;
    std::optional<std::string> Restore;
};

struct TakenOption {
    bool Ours = false;  // argv[i] is one of these options
    std::string Error;  // what is wrong with it; empty when it was taken
};

// Takes the option at argv[i] into options when it is one of these, moving i
// past a file given as the next argument. A missing file, an empty one or an
// option given twice is an error.
TakenOption TakeFileOption(int argc, char** argv, int& i, FileOptions& options);

} // namespace game::tty
