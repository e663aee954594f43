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
#include <QTest>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace editor::testing {

namespace {

template <typename T>
void Append(std::string& bytes, T value)
{
    // Little-endian, as the file is; this machine is too.
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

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

std::string MapBytes(const std::vector<RoomSpec>& rooms, std::optional<std::int64_t> header)
{
    std::string bytes;
    Append<std::int64_t>(bytes, header.value_or(static_cast<std::int64_t>(rooms.size())));
    for (const RoomSpec& room : rooms) {
        Append<std::int32_t>(bytes, static_cast<std::int32_t>(room.Description.size()));
        bytes += room.Description;
        Append(bytes, room.North);
        Append(bytes, room.West);
        Append(bytes, room.South);
        Append(bytes, room.East);
    }
    return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool ScriptedDialogs::Confirm(QWidget* /*parent*/, const QString& /*question*/)
{
    return true;
}

void ScriptedDialogs::ShowMessage(QWidget* /*parent*/, const QString& message)
{
    messages << message;
}

void ScriptedDialogs::ShowError(QWidget* /*parent*/, const QString& message)
{
    errors << message;
}

std::optional<std::string> ScriptedDialogs::ChooseFileToOpen(QWidget* /*parent*/)
{
    if (files.empty())
        return std::nullopt;
    std::optional<std::string> file = files.front();
    files.pop_front();
    return file;
}

std::optional<std::string> ScriptedDialogs::ChooseFileToSave(QWidget* parent)
{
    return ChooseFileToOpen(parent);
}

EditorFixture::EditorFixture() : window_(dialogs_)
{
    window_.show();
    if (!QTest::qWaitForWindowExposed(&window_))
        throw std::runtime_error("the editor's window was not shown");
}

std::string EditorFixture::Path(const std::string& name) const
{
    return dir_.filePath(QString::fromStdString(name)).toStdString();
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
    popup->setCurrentIndex(box.model()->index(row, box.modelColumn()));
    QTest::keyClick(popup, Qt::Key_Return);
}

void EditorFixture::Type(int list, const QString& text)
{
    QLineEdit* box = List(list).lineEdit();
    box->setFocus();
    box->selectAll();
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
    WriteFile(path, MapBytes(rooms));
    Load(path);
}

void EditorFixture::Load(const std::string& path)
{
    dialogs_.files.push_back(path);
    Click("Ucitaj1");
}

void EditorFixture::Save(const std::string& path)
{
    dialogs_.files.push_back(path);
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
    for (const rooms::TNizSoba* room = Rooms().FirstRoom.get(); room; room = room->Next.get())
        if (room == Rooms().CurrentRoom)
            return true;
    return false;
}

} // namespace editor::testing
