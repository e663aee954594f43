#pragma once
// The modal boxes and file dialogs that the windows show, behind one interface
// so that tests can answer them without a modal loop.

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace widgets {

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The "Confirm" box: question icon, Yes (default) and No (Escape). True only for Yes;
    // closing the box counts as No.
    virtual bool Confirm(QWidget* parent, const QString& question) = 0;

    // A question box of the window's own language: buttons captioned yes (the
    // default) and no (Escape). True only for yes; closing the box counts as no.
    virtual bool Ask(QWidget* parent, const QString& question, const QString& yes, const QString& no) = 0;

    // The plain message box with an OK button.
    virtual void ShowMessage(QWidget* parent, const QString& message) = 0;

    // The default error display: the text in a box with an error icon.
    virtual void ShowError(QWidget* parent, const QString& message) = 0;

    // File dialogs with default options (no filter, no default extension, no
    // overwrite question, no existence check). Nothing when the user cancels;
    // otherwise the name exactly as chosen, as a native path. A save dialog
    // without a title of its own has the platform's.
    virtual std::optional<std::string> ChooseFileToOpen(QWidget* parent) = 0;
    virtual std::optional<std::string> ChooseFileToSave(QWidget* parent, const QString& title = QString()) = 0;
    // Several existing files to open; none when the user cancels.
    virtual std::vector<std::string> ChooseFilesToOpen(QWidget* parent) = 0;
    // A save dialog that offers file types, each a filter such as "Prica (*.z5)",
    // the first chosen at the start: the name chosen, ending in the extension of
    // the type chosen (WithFilterExtension). Nothing when the user cancels.
    virtual std::optional<std::string> ChooseFileToSaveAs(QWidget* parent, const QString& title,
                                                          const QStringList& filters) = 0;
};

// The name ending in the extension of the filter's first pattern ("*.z5"),
// added when it ends in another or none.
std::string WithFilterExtension(const std::string& fileName, const QString& filter);

// The real boxes and dialogs.
class StandardDialogs final : public Dialogs {
public:
    bool Confirm(QWidget* parent, const QString& question) override;
    bool Ask(QWidget* parent, const QString& question, const QString& yes, const QString& no) override;
    void ShowMessage(QWidget* parent, const QString& message) override;
    void ShowError(QWidget* parent, const QString& message) override;
    std::optional<std::string> ChooseFileToOpen(QWidget* parent) override;
    std::optional<std::string> ChooseFileToSave(QWidget* parent, const QString& title = QString()) override;
    std::vector<std::string> ChooseFilesToOpen(QWidget* parent) override;
    std::optional<std::string> ChooseFileToSaveAs(QWidget* parent, const QString& title,
                                                  const QStringList& filters) override;
};

} // namespace widgets
