#include "game/tty/line_editor.h"

#include "game/tty/interrupt.h"

#include <editline/readline.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <memory>

namespace game::tty {

LineEditor::LineEditor(bool keysAsUtf8) : keysAsUtf8_(keysAsUtf8)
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
    // libedit drops the bytes that its locale cannot decode.
    locale_t editing = keysAsUtf8_ ? newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr) : nullptr;
    locale_t before = editing ? uselocale(editing) : nullptr;
    std::unique_ptr<char, decltype(&std::free)> line(nullptr, &std::free);
    {
        // Ctrl+C ends libedit's read, which then gives no line.
        const ReadingALine reading;
        if (!Interrupted())
            line.reset(readline(prompt.c_str()));
    }
    if (editing) {
        uselocale(before);
        freelocale(editing);
    }
    if (!line || Interrupted())
        return std::nullopt;
    if (remembered && *line)
        add_history(line.get());
    return std::string(line.get());
}

} // namespace game::tty
