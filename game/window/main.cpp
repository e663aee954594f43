// Game: the adventure's window program.

#include "game/window/controls_form.h"
#include "game/window/main_form.h"
#include "widgets/colour_scheme.h"
#include "widgets/dialogs.h"
#include "widgets/window_program.h"

#include <QApplication>

#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr widgets::WindowProgram Program{
    "quorrin",
    "[MAP]",
    "Quorrin, a text adventure in a window. It plays the room map file MAP, or without it the maze\n"
    "in Fajl/Sobe beside the folder that holds the program, and reads its eight command words from\n"
    "Controls.txt in the current folder.\n",
    "play in a terminal with quorrin-tty instead",
    "org.quorrin.quorrin",
};

// The map named on the command line, as the system's bytes: a name need not be
// valid in any character set to be opened.
std::optional<std::string> NamedMap(int argc, char** argv)
{
    return argc == 2 ? std::make_optional<std::string>(argv[1]) : std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    if (auto status = widgets::AnswerInformationRequest(argc, argv, Program))
        return *status;
    // No display name: the desktop would append it to every title, the question
    // box's and the dialogs' included.
    auto app = widgets::StartApplication(argc, argv, Program);
    // Qt has taken its own options out of argv by now.
    if (argc > 2 || (argc == 2 && argv[1][0] == '-' && argv[1][1] != '\0')) {
        std::fputs("Usage: quorrin [MAP]\n       quorrin --help | --version\n", stderr);
        return 2;
    }
    game::window::GameFiles files = game::window::DefaultGameFiles();
    if (const std::optional<std::string> map = NamedMap(argc, argv))
        files.MapPath = *map;

    widgets::ColourSchemeFollower colourScheme;
    widgets::StandardDialogs dialogs;
    game::window::TMainForm mainForm(dialogs, files);
    game::window::TControlsForm controlsForm(dialogs, "Controls.txt", &mainForm);
    mainForm.SetControlsForm(controlsForm);
    // exit(), unlike quit(), does not ask the windows to close: the quit command
    // and declining to play again end the game without the close question.
    QObject::connect(&mainForm, &game::window::TMainForm::EndRequested, app.get(),
                     [] { QCoreApplication::exit(0); });

    mainForm.show();
    return QApplication::exec();
}
