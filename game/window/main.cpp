// Game: the adventure's window program.

#include "game/window/controls_form.h"
#include "game/window/main_form.h"
#include "widgets/dialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // No display name: the desktop would append it to every title, the question
    // box's and the dialogs' included.
    QApplication app(argc, argv);

    widgets::StandardDialogs dialogs;
    game_window::TMainForm mainForm(dialogs);
    game_window::TControlsForm controlsForm(dialogs, "Controls.txt", &mainForm);
    mainForm.SetControlsForm(controlsForm);
    // exit(), unlike quit(), does not ask the windows to close: the quit command
    // and declining to play again end the game without the close question.
    QObject::connect(&mainForm, &game_window::TMainForm::EndRequested, &app,
                     [] { QCoreApplication::exit(0); });

    mainForm.show();
    return QApplication::exec();
}
