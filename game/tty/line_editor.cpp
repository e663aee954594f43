#include "game/tty/line_editor.h"

#include <editline/readline.h>

#include <cstdlib>
#include <memory>

namespace game::tty {

LineEditor::LineEditor()
{
    rl_readline_name = "quorrin-tty";
    rl_initialize();
    using_history();
    // libedit's own Ctrl+R redraws the line; players expect the search back through history.
    rl_parse_and_bind("bind ^R em-inc-search-prev");
}

LineEditor::~LineEditor()
{
    clear_history();
}

std::optional<std::string> LineEditor::ReadLine(const std::string& prompt, bool remembered)
{
    std::unique_ptr<char, decltype(&std::free)> line(readline(prompt.c_str()), &std::free);
    if (!line)
        return std::nullopt;
    if (remembered && *line)
        add_history(line.get());
    return std::string(line.get());
}

} // namespace game::tty
