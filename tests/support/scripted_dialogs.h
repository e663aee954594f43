#pragma once
// Dialogs that answer from a script, for driving the real windows in tests: it
// answers questions from a queue (Yes when the queue runs dry), hands out file
// names from a queue (cancel when dry) and records everything it was asked to show.

#include "widgets/dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

class ScriptedDialogs final : public widgets::Dialogs {
public:
    bool Confirm(QWidget* parent, const QString& question) override;
    // Answers from the same queue; the question is recorded with its buttons, "question [yes/no]".
    bool Ask(QWidget* parent, const QString& question, const QString& yes, const QString& no) override;
    void ShowMessage(QWidget* parent, const QString& message) override;
    void ShowError(QWidget* parent, const QString& message) override;
    std::optional<std::string> ChooseFileToOpen(QWidget* parent) override;
    std::optional<std::string> ChooseFileToSave(QWidget* parent, const QString& title = QString()) override;
    std::vector<std::string> ChooseFilesToOpen(QWidget* parent) override;
    // The file from Files, ending in the extension of the filter from Filters (the first when dry).
    std::optional<std::string> ChooseFileToSaveAs(QWidget* parent, const QString& title,
                                                  const QStringList& filters) override;

    std::deque<bool> Answers;
    std::deque<std::optional<std::string>> Files;
    std::deque<std::vector<std::string>> FileLists; // for choices of several files; none when dry
    QStringList Questions;
    QStringList Messages;
    QStringList Errors;
    QStringList SaveTitles; // the title of each save dialog asked for, empty for the platform's
    std::deque<int> Filters; // which offered file type is chosen, by its place
    QStringList FiltersOffered; // those of the last save dialog that offered types
};

} // namespace test_support
