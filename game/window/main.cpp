// Game: the adventure's window program.

#include "game/window/controls_form.h"
#include "game/window/main_form.h"
#include "widgets/colour_scheme.h"
#include "widgets/dialogs.h"
#include "widgets/window_program.h"

#include <QApplication>

namespace {

constexpr widgets::WindowProgram Program{
    "quorrin",
    "",
    "Quorrin, a text adventure in a window. It reads its maze from Fajl/Sobe beside the folder\n"
    "that holds the program, and its eight command words from Controls.txt in the current folder.\n",
    "play in a terminal with quorrin-tty instead",
};

} // namespace

int main(int argc, char* argv[])
{
    if (auto status = widgets::AnswerInformationRequest(argc, argv, Program))
        return *status;
    // No display name: the desktop would append it to every title, the question
    // box's and the dialogs' included.
    auto app = widgets::StartApplication(argc, argv, Program);

    widgets::ColourSchemeFollower colourScheme;
    widgets::StandardDialogs dialogs;
    game::window::TMainForm mainForm(dialogs);
    game::window::TControlsForm controlsForm(dialogs, "Controls.txt", &mainForm);
    mainForm.SetControlsForm(controlsForm);
    // exit(), unlike quit(), does not ask the windows to close: the quit command
    // and declining to play again end the game without the close question.
    QObject::connect(&mainForm, &game::window::TMainForm::EndRequested, app.get(),
                     [] { QCoreApplication::exit(0); });

    mainForm.show();
    return QApplication::exec();
}
