/*
 * Drives the editor's real window for its tests: widgets are found by object name, sent mouse, key
 * and input-method events, and then read back as text or rooms. Lookups end in Child, which throws
 * when a name is missing, so a renamed widget stops the test at once instead of crashing it. Load
 * and Save queue their path in the scripted dialogs before the click that opens the dialog, and
 * that order must be kept. Descriptions and CurrentIsInList walk the window's own chain of rooms,
 * so they check the map and not its display.
 */
#include "tests/widgets/editor/editor_fixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <stdexcept>

namespace editor::fixtures {

namespace {

template <typename T>
T& Child(QObject& parent, const QString& name)
{
    T* child = parent.findChild<T*>(name);
    if (!child)
        throw std::logic_error("no child " + name.toStdString());
    return *child;
}

// Key by key where QTest has keys (ASCII), otherwise as an input method delivers it.
void TypeText(QWidget& widget, const QString& text)
{
    // Goes by UTF-16 unit, so a character beyond the basic plane arrives as two commits.
    for (QChar character : text) {
        if (character.unicode() < 0x80) {
            QTest::keyClick(&widget, character.toLatin1());
            continue;
        }
        QInputMethodEvent event;
        event.setCommitString(QString(character));
        QApplication::sendEvent(&widget, &event);
    }
}

} // namespace

void ClickArrow(QComboBox& list)
{
    QStyleOptionComboBox option;
    option.initFrom(&list);
    // initFrom copies only general widget state; the style needs this flag to place the arrow as
    // in an editable list.
    option.editable = true;
    const QRect arrow = list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &list);
    QTest::mouseClick(&list, Qt::LeftButton, {}, arrow.center());
}

EditorFixture::EditorFixture() : window_(dialogs_, files_)
{
    window_.show();
    // Mouse and key events sent before the window is exposed could miss their target, so a timeout
    // here ends the test.
    if (!QTest::qWaitForWindowExposed(&window_))
        throw std::runtime_error("the editor's window was not shown");
}

std::string EditorFixture::Path(const std::string& name) const
{
    return folder_.File(name);
}

QComboBox& EditorFixture::List(int number)
{
    return Child<QComboBox>(window_, QStringLiteral("ComboBox%1").arg(number));
}

QLabel& EditorFixture::Label(int number)
{
    return Child<QLabel>(window_, QStringLiteral("Label%1").arg(number));
}

QString EditorFixture::LabelText(int number)
{
    return Label(number).text();
}

QPlainTextEdit& EditorFixture::Memo()
{
    return Child<QPlainTextEdit>(window_, QStringLiteral("Memo1"));
}

QStringList EditorFixture::Entries(int list)
{
    QComboBox& box = List(list);
    QStringList entries;
    for (int row = 0; row < box.count(); ++row)
        entries << box.itemText(row);
    return entries;
}

void EditorFixture::Click(const char* name)
{
    const QString objectName = QString::fromLatin1(name);
    // Buttons are tried first. Any other name must be an action, which is triggered directly
    // without opening its menu.
    if (auto* button = window_.findChild<QPushButton*>(objectName)) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    Child<QAction>(window_, objectName).trigger();
}

void EditorFixture::Pick(int list, int row)
{
    QComboBox& box = List(list);
    box.showPopup();
    QAbstractItemView* popup = box.view();
    // This only moves the highlight; the Return key sent to the popup makes the choice.
    popup->setCurrentIndex(box.model()->index(row, box.modelColumn()));
    QTest::keyClick(popup, Qt::Key_Return);
}

void EditorFixture::Type(int list, const QString& text)
{
    QLineEdit* box = List(list).lineEdit();
    box->setFocus();
    box->selectAll();
    // Typing an empty text would send no key and leave the old text selected, so Backspace removes
    // it.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        TypeText(*box, text);
}

void EditorFixture::TypeDescription(const QString& text)
{
    QPlainTextEdit& memo = Memo();
    memo.setFocus();
    memo.selectAll();
    QTest::keyClick(&memo, Qt::Key_Delete);
    // "a\nb" gives two parts, typed as a, Return, b; no Return follows the last part.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype line = 0; line < lines.size(); ++line) {
        if (line > 0)
            QTest::keyClick(&memo, Qt::Key_Return);
        TypeText(memo, lines[line]);
    }
}

void EditorFixture::LoadMap(const std::vector<RoomSpec>& rooms)
{
    const std::string path = Path("map");
    WriteFile(path, MapFileBytes(rooms));
    Load(path);
}

void EditorFixture::Load(const std::string& path)
{
    dialogs_.Files.push_back(path);
    Click("Ucitaj1");
}

void EditorFixture::Save(const std::string& path)
{
    dialogs_.Files.push_back(path);
    Click("Snimi1");
}

std::vector<std::string> EditorFixture::Descriptions() const
{
    std::vector<std::string> descriptions;
    for (const rooms::TNizSoba* room = Rooms().FirstRoom.get(); room; room = room->Next.get())
        descriptions.push_back(room->Room.Description);
    return descriptions;
}

bool EditorFixture::CurrentIsInList() const
{
    // Compares addresses only, so a CurrentRoom left over from a deleted room is never read; a
    // null one gives false.
    for (const rooms::TNizSoba* room = Rooms().FirstRoom.get(); room; room = room->Next.get())
        if (room == Rooms().CurrentRoom)
            return true;
    return false;
}

} // namespace editor::fixtures
