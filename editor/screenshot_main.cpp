// Re-makes docs/editor-window.png: editor_screenshot <png file>. Builds a small map
// in the window the way an author would and grabs the window offscreen.
// Re-makes docs/editor-map.png: editor_screenshot --map <map file> <png file>. Opens
// the map, shows a room and grabs the "Prikazi mapu" window.

#include "editor/form1.h"
#include "editor/map_form.h"
#include "widgets/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <string_view>

namespace {

void Type(QWidget& window, const char* list, const QString& text)
{
    // list has to name an editable combo box inside window, since only such a box has a line edit
    // to type into.
    QLineEdit* box = window.findChild<QComboBox*>(QString::fromLatin1(list))->lineEdit();
    // With the old text selected, the first key typed replaces it instead of adding to it.
    box->selectAll();
    QTest::keyClicks(box, text);
}

bool Save(QWidget& window, const char* file)
{
    // The format is given outright, so the picture is a PNG whatever the file's extension says.
    if (window.grab().save(QString::fromLocal8Bit(file), "PNG"))
        return true;
    std::fprintf(stderr, "editor_screenshot: cannot write %s\n", file);
    return false;
}

int MapWindow(editor::TForm1& form, const char* map, const char* file)
{
    form.OpenMap(map);
    form.ShowChosenRoom(9);
    form.findChild<QAction*>(QStringLiteral("PrikaziMapu1"))->trigger();
    auto* window = form.findChild<editor::TMapForm*>();
    window->resize(1020, 720);
    // A window that is not exposed in time ends the condition early: nothing is written and the
    // exit code is 1, the same as for a failed save.
    return QTest::qWaitForWindowExposed(window) && Save(*window, file) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // argc counts the program's name too, so 2 means a lone picture file and 4 means --map with
    // its two files. Anything else gets the usage text and exit code 2.
    const bool map = argc == 4 && std::string_view(argv[1]) == "--map";
    if (argc != 2 && !map) {
        std::fputs("usage: editor_screenshot <png file> | --map <map file> <png file>\n", stderr);
        return 2;
    }
    // Qt needs the application object before the first widget, so it comes ahead of the form.
    QApplication application(argc, argv);
    widgets::StandardDialogs dialogs;
    editor::TForm1 form(dialogs);
    form.show();
    if (map)
        return MapWindow(form, argv[2], argv[3]);

    auto* add = form.findChild<QPushButton*>(QStringLiteral("Button1"));
    for (int room = 0; room < 4; ++room)
        QTest::mouseClick(add, Qt::LeftButton);
    Type(form, "ComboBox1", QStringLiteral("2"));
    Type(form, "ComboBox2", QStringLiteral("1"));
    Type(form, "ComboBox5", QStringLiteral("3"));
    Type(form, "ComboBox4", QStringLiteral("4"));
    auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("Mracan hodnik vodi na istok."));
    // Return goes in as a key press of its own, which puts the second sentence on a new line of
    // the memo.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("Na severu su vrata."));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button3")), Qt::LeftButton);

    return Save(form, argv[1]) ? 0 : 1;
}
