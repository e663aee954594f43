// Roomsmith, the map editor: one window; `Roomsmith MAP` opens the map at start
// as Ucitaj would. Nothing is saved unless the author asks.

#include "editor/form1.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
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
    return application.exec();
}
