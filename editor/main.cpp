// Roomsmith, the map editor: one window, no arguments, nothing loaded or saved
// unless the author asks.

#include "editor/form1.h"
#include "widgets/dialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    widgets::StandardDialogs dialogs;
    editor::TForm1 form(dialogs);
    form.show();
    return application.exec();
}
