// Roomsmith, the map editor: one window; `Roomsmith MAP` opens the map at start
// as Ucitaj would. Nothing is saved unless the author asks, but a map left
// unsaved is kept for the next start, which offers it back.

#include "editor/form1.h"
#include "widgets/dialogs.h"
#include "widgets/window_program.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

constexpr widgets::WindowProgram Program{
    "roomsmith",
    "[MAP]",
    "Roomsmith, the map editor of Quorrin: one room at a time, saved and loaded as room map files\n"
    "under the names you pick. MAP, when given, is loaded at the start.\n",
    "build maps from JSON with roommap instead",
    "org.quorrin.roomsmith",
};

} // namespace

int main(int argc, char* argv[])
{
    if (auto status = widgets::AnswerInformationRequest(argc, argv, Program))
        return *status;
    auto application = widgets::StartApplication(argc, argv, Program);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 2) {
        std::fputs("usage: Roomsmith [MAP]\n", stderr);
        return 2;
    }
    widgets::StandardDialogs dialogs;
    editor::TForm1 form(dialogs);
    form.show();
    if (arguments.size() == 2)
        form.OpenMap(QFile::encodeName(arguments.at(1)).toStdString());
    form.OfferUnsavedMap();
    return application->exec();
}
