// Game: the adventure's window program.

#include "game/core/map_path.h"
#include "game/window/controls_form.h"
#include "game/window/main_form.h"
#include "widgets/colour_scheme.h"
#include "widgets/dialogs.h"
#include "widgets/window_program.h"

#include <QApplication>

#include <string>
#include <string_view>

int main(int argc, char* argv[])
{
    const std::string help = "Quorrin, a text adventure in a window. It plays the room map file MAP, or without it\n"
                             "the maze. " + game::GameFilesHelp(argv[0])
        + "  --continue         start in the room of the last game played on MAP, kept when\n"
          "                     it ended by quit or by closing the window\n"
          "  --help, --version  print this text, or the version\n";
    static constexpr std::string_view Continue = "--continue";
    static constexpr std::string_view Options[] = {Continue};
    const widgets::WindowProgram program{
        "quorrin",
        "[--continue] [MAP]",
        help,
        "play in a terminal with quorrin-tty instead",
        "org.quorrin.quorrin",
        Options,
    };
    const widgets::CommandLine commandLine = widgets::ReadCommandLine(argc, argv, program);
    if (commandLine.ExitNow)
        return *commandLine.ExitNow;
    if (commandLine.Operands.size() > 1)
        return widgets::RefuseCommandLine(program, "only one map can be played at a time");
    // No display name: the desktop would append it to every title, the question
    // box's and the dialogs' included.
    auto app = widgets::StartApplication(argv, program);
    game::window::GameFiles files = game::window::DefaultGameFiles();
    // The name as the system gave it: a file name is bytes, not necessarily UTF-8.
    if (!commandLine.Operands.empty())
        files.MapPath = commandLine.Operands.front();

    widgets::ColourSchemeFollower colourScheme;
    widgets::StandardDialogs dialogs;
    game::window::TMainForm mainForm(dialogs, files,
        commandLine.Has(Continue) ? game::window::FirstGame::ContinuingTheLast : game::window::FirstGame::New);
    // With no keyword file to read, the dialog offers the shipped one's keywords.
    game::window::TControlsForm controlsForm(dialogs, "Controls.txt", &mainForm,
                                             game::SampleKeywordFileFor(game::RunningProgramPath(argv[0])));
    mainForm.SetControlsForm(controlsForm);
    // exit(), unlike quit(), does not ask the windows to close: the quit command
    // and declining to play again end the game without the close question.
    QObject::connect(&mainForm, &game::window::TMainForm::EndRequested, app.get(),
                     [] { QCoreApplication::exit(0); });

    mainForm.show();
    return QApplication::exec();
}
