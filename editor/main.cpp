// Roomsmith, the map editor: one window; `Roomsmith MAP` opens the map at start
// as Ucitaj would. Nothing is saved unless the author asks, but a map left
// unsaved is kept for the next start, which offers it back.

#include "editor/form1.h"
#include "widgets/dialogs.h"
#include "widgets/window_program.h"

#include <QApplication>

namespace {

constexpr widgets::WindowProgram Program{
    "roomsmith",
    "[MAP]",
    "Roomsmith, the map editor of Quorrin: one room at a time, saved and loaded as room map files\n"
    "under the names you pick. MAP, when given, is loaded at the start (after --, MAP may begin with -).\n",
    "build maps from JSON with roommap instead",
    "org.quorrin.roomsmith",
};

} // namespace

int main(int argc, char* argv[])
{
    const widgets::CommandLine commandLine = widgets::ReadCommandLine(argc, argv, Program);
    if (commandLine.ExitNow)
        return *commandLine.ExitNow;
    if (commandLine.Operands.size() > 1)
        return widgets::RefuseCommandLine(Program, "only one map can be opened at a time");
    auto application = widgets::StartApplication(argv, Program);
    widgets::StandardDialogs dialogs;
    editor::TForm1 form(dialogs);
    form.show();
    // The name as the system gave it: a file name is bytes, not necessarily UTF-8.
    if (!commandLine.Operands.empty())
        form.OpenMap(commandLine.Operands.front());
    form.OfferUnsavedMap();
    return application->exec();
}
