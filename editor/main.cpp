// Roomsmith, the map editor: one window, no arguments, nothing loaded or saved
// unless the author asks.

#include "editor/form1.h"
#include "widgets/dialogs.h"
#include "widgets/window_program.h"

#include <QApplication>

namespace {

constexpr widgets::WindowProgram Program{
    "roomsmith",
    "Roomsmith, the map editor of Quorrin: one room at a time, saved and loaded as room map files\n"
    "under the names you pick.\n",
    "build maps from JSON with roommap instead",
};

} // namespace

int main(int argc, char* argv[])
{
    if (auto status = widgets::AnswerInformationRequest(argc, argv, Program))
        return *status;
    auto application = widgets::StartApplication(argc, argv, Program);
    widgets::StandardDialogs dialogs;
    editor::TForm1 form(dialogs);
    form.show();
    return application->exec();
}
