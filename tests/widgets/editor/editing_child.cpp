// An author at work, for the test that kills the editor: starts Roomsmith's
// window offscreen, adds a room with the description given as its argument,
// confirms it, and goes on running until it is killed.

#include "editor/form1.h"
#include "tests/support/scripted_dialogs.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2)
        return 2;
    test_support::ScriptedDialogs dialogs;
    editor::TForm1 window(dialogs);
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    memo->setFocus();
    QTest::keyClicks(memo, QString::fromUtf8(argv[1]));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Button3")), Qt::LeftButton);
    return QApplication::exec();
}
