#include "game/tty/typed_line.h"

#include "runtime/excerpt.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace game::tty {

namespace {

constexpr char Backslash = '\\';
constexpr std::string_view Blanks = " \t";

struct MenuItem {
    std::string_view Name;
    bool TakesFile;
    std::string_view Does;
    LineKind Kind;
    const MenuOperation* Operation;
};

// The game's operations that the terminal has, then the terminal's own.
std::vector<MenuItem> MakeMenuItems()
{
    std::vector<MenuItem> items;
    for (const MenuOperation& operation : MenuOperations)
        if (!operation.Terminal.empty())
            items.push_back({operation.Terminal, operation.TakesFile, operation.Help, LineKind::Operation, &operation});
    items.push_back({"transcript", true, "add the transcript to FILE from now on (off: stop)", LineKind::Transcript, nullptr});
    items.push_back({"map", false, "the rooms seen in this game, with the exits seen from each", LineKind::Map, nullptr});
    items.push_back({"help", false, "list these items", LineKind::Help, nullptr});
    return items;
}

const std::vector<MenuItem>& MenuItems()
{
    static const std::vector<MenuItem> items = MakeMenuItems();
    return items;
}

std::string Written(const MenuItem& item)
{
    return "\\" + std::string(item.Name) + (item.TakesFile ? " FILE" : "");
}

// "the menu items are \new, ..., \transcript FILE and \help; ..."
std::string MenuItemsNamed()
{
    const std::vector<MenuItem>& items = MenuItems();
    std::string named = "the menu items are ";
    for (std::size_t i = 0; i < items.size(); ++i)
        named += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + Written(items[i]);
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
    for (const MenuItem& item : MenuItems())
        rows.emplace_back(Written(item), item.Does);
    rows.emplace_back("\\\\...", "a command line that begins with a backslash");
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
    std::size_t argumentStart = std::min(rest.find_first_not_of(Blanks, nameEnd), rest.size());
    std::string_view argument = rest.substr(argumentStart);

    for (const MenuItem& item : MenuItems()) {
        if (name != item.Name)
            continue;
        if (item.TakesFile && argument.empty())
            return Invalid("\\" + std::string(name) + " needs a file name: \\" + std::string(name) + " FILE");
        if (!item.TakesFile && !argument.empty())
            return Invalid("\\" + std::string(name) + " takes nothing after it");
        return {item.Kind, std::string(argument), item.Operation};
    }
    return Invalid("unknown menu item \"\\" + runtime::Excerpt(name) + "\"; " + MenuItemsNamed());
}

} // namespace game::tty
