#pragma once
// What the editor's tests, benchmarks and end-to-end test set up: the real window
// with Dialogs that answer from a script, a folder for map files, map files
// written byte by byte, and the author's gestures (click, pick, type).

#include "editor/form1.h"
#include "tests/support/failing_files.h"
#include "tests/support/file_bytes.h"
#include "tests/support/map_bytes.h"
#include "tests/support/private_user_folders.h"
#include "tests/support/room_spec.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace editor::fixtures {

using test_support::MapFileBytes;
using test_support::ReadFile;
using test_support::RoomSpec;
using test_support::ScriptedDialogs;
using test_support::WriteFile;

// Opens the list's popup as the author does, by a click on its arrow.
void ClickArrow(QComboBox& list);

// The window, shown, with its dialogs and a fresh folder, which holds the
// author's per-user folders too ("state", "data", "config").
class EditorFixture {
public:
    EditorFixture();
    EditorFixture(const EditorFixture&) = delete;
    EditorFixture& operator=(const EditorFixture&) = delete;

    TForm1& Window() { return window_; }
    ScriptedDialogs& Dialogs() { return dialogs_; }
    // The window's files, which fail only once armed.
    test_support::FailingFiles& Files() { return files_; }
    const rooms::RoomList& Rooms() const { return window_.Rooms(); }

    std::string Path(const std::string& name) const;

    QComboBox& List(int number);        // ComboBox<number>
    QLabel& Label(int number);          // Label<number>
    QString LabelText(int number);
    QPlainTextEdit& Memo();
    QStringList Entries(int list);

    // "Button1", "Button2", "Button3" by a mouse click; "Snimi1", "Ucitaj1", "Izadji1" from the menu.
    void Click(const char* name);
    // Opens the list and picks the entry at row from it with the keyboard.
    void Pick(int list, int row);
    // Selects the list's text and types over it, key by key.
    void Type(int list, const QString& text);
    // Replaces the memo's text by typing it; '\n' is the Return key.
    void TypeDescription(const QString& text);

    // Writes the map into the folder and loads it with Ucitaj.
    void LoadMap(const std::vector<RoomSpec>& rooms);
    void Load(const std::string& path);
    void Save(const std::string& path);

    // The rooms' descriptions in list order, and whether CurrentRoom is one of them.
    std::vector<std::string> Descriptions() const;
    bool CurrentIsInList() const;

private:
    test_support::TempFolder folder_;
    test_support::PrivateUserFolders userFolders_{folder_.File("")};
    ScriptedDialogs dialogs_;
    test_support::FailingFiles files_;
    TForm1 window_;
};

} // namespace editor::fixtures
