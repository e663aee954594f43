#include "game/tty/typed_line.h"

#include <array>

namespace game::tty {

namespace {

constexpr char Backslash = '\\';
constexpr std::string_view Blanks = " \t";

struct MenuItem {
    std::string_view Name;
    LineKind Kind;
    bool TakesFile;
};

constexpr std::array<MenuItem, 6> MenuItems{{
    {"new", LineKind::NewGame, false},
    {"save", LineKind::SaveGame, true},
    {"open", LineKind::OpenGame, true},
    {"close", LineKind::Close, false},
    {"controls", LineKind::Controls, false},
    {"transcript", LineKind::Transcript, true},
}};

constexpr std::string_view MenuHelp =
    "the menu items are \\new, \\save FILE, \\open FILE, \\close and \\controls; \\\\ starts a command with a backslash";

TypedLine Invalid(std::string text)
{
    return {LineKind::Invalid, std::move(text)};
}

} // namespace

TypedLine ParseTypedLine(std::string_view line)
{
    if (!line.starts_with(Backslash))
        return {LineKind::Command, std::string(line)};
    if (line.starts_with("\\\\"))
        return {LineKind::Command, std::string(line.substr(1))};

    std::string_view rest = line.substr(1);
    std::size_t nameEnd = std::min(rest.find_first_of(Blanks), rest.size());
    std::string_view name = rest.substr(0, nameEnd);
    std::size_t argumentStart = std::min(rest.find_first_not_of(Blanks, nameEnd), rest.size());
    std::string_view argument = rest.substr(argumentStart);

    for (const MenuItem& item : MenuItems) {
        if (name != item.Name)
            continue;
        if (item.TakesFile && argument.empty())
            return Invalid("\\" + std::string(name) + " needs a file name: \\" + std::string(name) + " FILE");
        if (!item.TakesFile && !argument.empty())
            return Invalid("\\" + std::string(name) + " takes nothing after it");
        return {item.Kind, std::string(argument)};
    }
    return Invalid("unknown menu item \"\\" + std::string(name) + "\"; " + std::string(MenuHelp));
}

} // namespace game::tty
