#include "game/core/walk_commands.h"

#include "game/core/words.h"
#include "runtime/ansi.h"
#include "runtime/ascii_case.h"
#include "runtime/excerpt.h"

#include <optional>

namespace game {

namespace {

std::string Named(const char* which, const std::string& keyword)
{
    return std::string("the ") + which + " keyword \"" + runtime::Excerpt(runtime::AnsiToUtf8(keyword)) + "\"";
}

// Why a line that starts with the go keyword is not taken as go; nothing when it is.
std::optional<std::string> GoProblem(const TKontrole& keys)
{
    if (!TypedAsItself(keys.Go))
        return Named("go", keys.Go) + " cannot be typed as one word in capitals";
    // The interpreter compares help, quit and look first.
    for (const auto& [which, keyword] : {std::pair{"help", &keys.Help}, {"quit", &keys.Quit}, {"look", &keys.Look}})
        if (keys.Go == *keyword)
            return Named("go", keys.Go) + " is also the " + which + " keyword, which the game takes first";
    // After every move the game runs the look keyword as a command line.
    const WordList look = SplitWords(runtime::UpperCase(keys.Look));
    if (look.empty() || look.front() == keys.Help)
        return std::nullopt;
    if (look.front() == keys.Quit)
        return "after every move the game runs " + Named("look", keys.Look) + ", which quits";
    if (look.front() != keys.Look && look.front() == keys.Go)
        return "after every move the game runs " + Named("look", keys.Look) + ", which walks on";
    return std::nullopt;
}

} // namespace

std::array<WalkCommand, 4> WalkCommands(const TKontrole& keywords)
{
    const DirectionWords words = BuildDirectionNames(keywords);
    constexpr std::array<const char*, 4> Names{"north", "west", "south", "east"};
    const std::optional<std::string> goProblem = GoProblem(keywords);
    std::array<WalkCommand, 4> commands;
    for (std::size_t way = 0; way < words.size(); ++way) {
        WalkCommand& command = commands[way];
        if (goProblem) {
            command.WhyNot = *goProblem;
            continue;
        }
        if (!TypedAsItself(words[way])) {
            command.WhyNot = Named(Names[way], words[way]) + " cannot be typed as one word in capitals";
            continue;
        }
        // The go command takes the last direction whose word matches.
        for (std::size_t later = way + 1; later < words.size(); ++later)
            if (words[later] == words[way] && command.WhyNot.empty())
                command.WhyNot = Named(Names[way], words[way]) + " is also the " + Names[later]
                    + " keyword, which the game takes";
        if (command.WhyNot.empty())
            command.Line = keywords.Go + " " + words[way];
    }
    return commands;
}

} // namespace game
