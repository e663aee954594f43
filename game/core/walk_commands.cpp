#include "game/core/walk_commands.h"

#include "game/core/words.h"
#include "rooms/room.h"
#include "runtime/ansi.h"
#include "runtime/letter_case.h"
#include "runtime/excerpt.h"

#include <optional>

namespace game {

namespace {

std::string Named(std::string_view which, const std::string& keyword)
{
    return "the " + std::string(which) + " keyword \"" + runtime::Excerpt(runtime::AnsiToUtf8(keyword)) + "\"";
}

std::string_view NameOf(std::size_t way)
{
    return rooms::DirectionName(rooms::Directions[way]);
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
    const std::optional<std::string> goProblem = GoProblem(keywords);
    std::array<WalkCommand, 4> commands;
    for (std::size_t way = 0; way < words.size(); ++way) {
        WalkCommand& command = commands[way];
        if (goProblem) {
            command.WhyNot = *goProblem;
            continue;
        }
        if (!TypedAsItself(words[way])) {
            command.WhyNot = Named(NameOf(way), words[way]) + " cannot be typed as one word in capitals";
            continue;
        }
        // The go command takes the last direction whose word matches.
        for (std::size_t later = way + 1; later < words.size(); ++later)
            if (words[later] == words[way] && command.WhyNot.empty())
                command.WhyNot = Named(NameOf(way), words[way]) + " is also the " + std::string(NameOf(later))
                    + " keyword, which the game takes";
        if (command.WhyNot.empty())
            command.Line = keywords.Go + " " + words[way];
    }
    return commands;
}

} // namespace game
