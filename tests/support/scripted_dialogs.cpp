/*
 * Answers questions and file choices from the front of queues, removing what is used, so a test
 * fills them in the order the window asks. Ask goes through Confirm and both save dialogs end in
 * ChooseFileToOpen, which is why they share its queue.
 */
#include "tests/support/scripted_dialogs.h"

namespace test_support {

bool ScriptedDialogs::Confirm(QWidget*, const QString& question)
{
    Questions << question;
    if (Answers.empty())
        return true;
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
}

bool ScriptedDialogs::Ask(QWidget* parent, const QString& question, const QString& yes, const QString& no)
{
    return Confirm(parent, question + u" ["_qs + yes + u'/' + no + u']');
}

void ScriptedDialogs::ShowMessage(QWidget*, const QString& message)
{
    Messages << message;
}

void ScriptedDialogs::ShowError(QWidget*, const QString& message)
{
    Errors << message;
}

std::optional<std::string> ScriptedDialogs::ChooseFileToOpen(QWidget*)
{
    // An entry may itself be nullopt, which scripts a cancel between two choices.
    if (Files.empty())
        return std::nullopt;
    std::optional<std::string> file = Files.front();
    Files.pop_front();
    return file;
}

// Open and save draw from the one queue, in the order the window asks.
std::optional<std::string> ScriptedDialogs::ChooseFileToSave(QWidget* parent, const QString& title)
{
    SaveTitles << title;
    return ChooseFileToOpen(parent);
}

std::vector<std::string> ScriptedDialogs::ChooseFilesToOpen(QWidget*)
{
    if (FileLists.empty())
        return {};
    std::vector<std::string> files = FileLists.front();
    FileLists.pop_front();
    return files;
}

std::optional<std::string> ScriptedDialogs::ChooseFileToSaveAs(QWidget* parent, const QString& title,
                                                               const QStringList& filters)
{
    FiltersOffered = filters;
    int filter = 0;
    if (!Filters.empty()) {
        // The filter is used up before the file is known, so a cancelled dialog takes one from the
        // queue too.
        filter = Filters.front();
        Filters.pop_front();
    }
    const std::optional<std::string> file = ChooseFileToSave(parent, title);
    if (!file)
        return std::nullopt;
    // For an index outside the list, value gives an empty filter instead of reading past the end.
    return widgets::WithFilterExtension(*file, filters.value(filter));
}

} // namespace test_support
