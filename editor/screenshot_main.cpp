// Re-makes docs/editor-window.png: editor_screenshot <png file>. Builds a small map
// in the window the way an author would and grabs the window offscreen.

#include "editor/form1.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>

namespace {

void Type(QWidget& window, const char* list, const QString& text)
{
    QLineEdit* box = window.findChild<QComboBox*>(QString::fromLatin1(list))->lineEdit();
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: editor_screenshot <png file>\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    widgets::StandardDialogs dialogs;
    editor::TForm1 form(dialogs);
    form.show();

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
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("Na severu su vrata."));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button3")), Qt::LeftButton);

    if (!form.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "editor_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
