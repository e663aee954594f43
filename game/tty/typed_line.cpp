/*
 * Sorts one typed line into a kind and a text, with a single table of items behind the parser, the
 * help listing and the message for an unknown name. A line without a leading backslash passes
 * through as a command, and one with two loses the first and passes through as well. Any other
 * line is split into a name and an argument and looked up in the table. A mistake comes back as a
 * value of kind Invalid with its message as the text, so a caller has to look at the kind before
 * using the text.
 */
#include "game/tty/typed_line.h"

#include "runtime/excerpt.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace game::tty {

namespace {

constexpr char Backslash = '\\';
constexpr std::string_view Blanks = " \t";

struct MenuItem {
    std::string_view Name;
    LineKind Kind;
    // Checked both ways: an item with this set is refused without an argument, and one without it
    // is refused with an argument.
    bool TakesFile;
    std::string_view Does;
};

constexpr std::array<MenuItem, 11> MenuItems{{
    {"new", LineKind::NewGame, false, "New Game"},
    {"save", LineKind::SaveGame, true, "Save Game into FILE"},
    {"open", LineKind::OpenGame, true, "Open Game from FILE"},
    {"close", LineKind::Close, false, "leave the game, after a question"},
    {"controls", LineKind::Controls, false, "read Controls.txt again"},
    {"transcript", LineKind::Transcript, true, "add the transcript to FILE from now on (off: stop)"},
    {"undo", LineKind::UndoMove, false, "Undo Move: back to the room before the last move"},
    {"continue", LineKind::ContinueLastGame, false, "Continue Last Game, kept when a game on this map ended"},
    {"hint", LineKind::Hint, false, "a hint towards the way out, telling more each time in a room"},
    {"map", LineKind::Map, false, "the rooms seen in this game, with the exits seen from each"},
    {"help", LineKind::Help, false, "list these items"},
}};

std::string Written(const MenuItem& item)
{
    return "\\" + std::string(item.Name) + (item.TakesFile ? " FILE" : "");
}

// "the menu items are \new, ..., \controls and \help; ..."
std::string MenuItemsNamed()
{
    std::string named = "the menu items are ";
    for (std::size_t i = 0; i < MenuItems.size(); ++i)
        named += (i == 0 ? "" : i + 1 == MenuItems.size() ? " and " : ", ") + Written(MenuItems[i]);
    return named + "; \\\\ starts a command with a backslash";
}

TypedLine Invalid(std::string text)
{
    return {LineKind::Invalid, std::move(text)};
}

} // namespace

std::string MenuItemsHelp()
{
    std::vector<std::pair<std::string, std::string_view>> rows;
    for (const MenuItem& item : MenuItems)
        rows.emplace_back(Written(item), item.Does);
    rows.emplace_back("\\\\...", "a command line that begins with a backslash");
    // The longest written form sets the column: "\transcript FILE" has 16 characters, so every
    // description starts 18 after the indent, and the padding below is never less than two blanks.
    std::size_t column = 0;
    for (const auto& row : rows)
        column = std::max(column, row.first.size() + 2);
    std::string help;
    for (const auto& [written, does] : rows)
        help += "  " + written + std::string(column - written.size(), ' ') + std::string(does) + "\n";
    return help;
}

TypedLine ParseTypedLine(std::string_view line)
{
    if (!line.starts_with(Backslash))
        return {LineKind::Command, std::string(line)};
    if (line.starts_with("\\\\"))
        return {LineKind::Command, std::string(line.substr(1))};

    std::string_view rest = line.substr(1);
    std::size_t nameEnd = std::min(rest.find_first_of(Blanks), rest.size());
    std::string_view name = rest.substr(0, nameEnd);
    // A name that reaches the end of the line makes the search return npos, which becomes the
    // size, so substr stays in range and the argument is empty. "\save  my game.txt" gives "save"
    // and "my game.txt": blanks inside or after the file name are kept.
    std::size_t argumentStart = std::min(rest.find_first_not_of(Blanks, nameEnd), rest.size());
    std::string_view argument = rest.substr(argumentStart);

    for (const MenuItem& item : MenuItems) {
        // The match is exact, case included, and a lone backslash has an empty name that matches
        // no item.
        if (name != item.Name)
            continue;
        if (item.TakesFile && argument.empty())
            return Invalid("\\" + std::string(name) + " needs a file name: \\" + std::string(name) + " FILE");
        if (!item.TakesFile && !argument.empty())
            return Invalid("\\" + std::string(name) + " takes nothing after it");
        return {item.Kind, std::string(argument)};
    }
    return Invalid("unknown menu item \"\\" + runtime::Excerpt(name) + "\"; " + MenuItemsNamed());
}

} // namespace game::tty
