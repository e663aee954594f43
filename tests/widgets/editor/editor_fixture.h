#pragma once
// What the editor's tests, benchmarks and end-to-end test set up: the real window
// with Dialogs that answer from a script, a folder for map files, map files
// written byte by byte, and the author's gestures (click, pick, type).

#include "editor/form1.h"
#include "widgets/dialogs.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace editor::testing {

struct RoomSpec {
    std::string Description;
    std::int64_t North = 0;
    std::int64_t West = 0;
    std::int64_t South = 0;
    std::int64_t East = 0;
};

// A room map file holding these rooms as rooms 1 to N, with their count as the
// header unless another is given.
std::string MapBytes(const std::vector<RoomSpec>& rooms, std::optional<std::int64_t> header = std::nullopt);

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// Hands out file names from a queue (cancel when it runs dry), answers Yes, and
// records everything it was asked to show.
class ScriptedDialogs final : public widgets::Dialogs {
public:
    bool Confirm(QWidget* parent, const QString& question) override;
    void ShowMessage(QWidget* parent, const QString& message) override;
    void ShowError(QWidget* parent, const QString& message) override;
    std::optional<std::string> ChooseFileToOpen(QWidget* parent) override;
    std::optional<std::string> ChooseFileToSave(QWidget* parent) override;

    std::deque<std::optional<std::string>> files;
    QStringList messages;
    QStringList errors;
};

// The window, shown, with its dialogs and a fresh folder.
class EditorFixture {
public:
    EditorFixture();
    EditorFixture(const EditorFixture&) = delete;
    EditorFixture& operator=(const EditorFixture&) = delete;

    TForm1& Window() { return window_; }
    ScriptedDialogs& Dialogs() { return dialogs_; }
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
    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
    TForm1 window_;
};

} // namespace editor::testing
