/*
 * Shows modal boxes and file dialogs that block until the user answers, and turns each outcome
 * into a plain value. Names picked in a file dialog pass through Chosen, which makes an empty name
 * no choice at all. ChooseFileToSaveAs then gives the name and the filter left selected to
 * WithFilterExtension, which needs no dialog.
 */
#include "widgets/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace widgets {

namespace {

// getSaveFileName reports a cancel as an empty string, so empty has to mean nothing chosen.
std::optional<std::string> Chosen(const QString& fileName)
{
    if (fileName.isEmpty())
        return std::nullopt;
    return fileName.toStdString();
}

} // namespace

bool StandardDialogs::Confirm(QWidget* /*parent*/, const QString& question)
{
    // Centred on the screen rather than on the window, as the platform's box is.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), question,
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool StandardDialogs::Ask(QWidget* parent, const QString& question, const QString& yes, const QString& no)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), question, QMessageBox::NoButton, parent);
    QPushButton* yesButton = box.addButton(yes, QMessageBox::YesRole);
    QPushButton* noButton = box.addButton(no, QMessageBox::NoRole);
    box.setDefaultButton(yesButton);
    box.setEscapeButton(noButton);
    box.exec();
    // With buttons of its own the box's exec() result is not a standard button, so the clicked one
    // is compared instead.
    return box.clickedButton() == yesButton;
}

void StandardDialogs::ShowMessage(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), message,
                    QMessageBox::Ok, parent);
    box.exec();
}

void StandardDialogs::ShowError(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), message,
                    QMessageBox::Ok, parent);
    box.exec();
}

std::optional<std::string> StandardDialogs::ChooseFileToOpen(QWidget* parent)
{
    // Any name is taken, existing or not: opening it is what reports a missing file.
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return Chosen(dialog.selectedFiles().front());
}

std::vector<std::string> StandardDialogs::ChooseFilesToOpen(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Unlike AnyFile, this mode lets several files be selected and takes only names that exist.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    std::vector<std::string> chosen;
    if (dialog.exec() != QDialog::Accepted)
        return chosen;
    for (const QString& file : dialog.selectedFiles())
        if (std::optional<std::string> name = Chosen(file))
            chosen.push_back(*name);
    return chosen;
}

std::optional<std::string> StandardDialogs::ChooseFileToSave(QWidget* parent, const QString& title)
{
    // The dialog asks nothing about overwriting, so a caller that wants the question must ask it.
    return Chosen(QFileDialog::getSaveFileName(parent, title, QString(), QString(), nullptr,
                                               QFileDialog::DontConfirmOverwrite));
}

std::optional<std::string> StandardDialogs::ChooseFileToSaveAs(QWidget* parent, const QString& title,
                                                               const QStringList& filters)
{
    // Goes in as the filter to preselect and comes back as the one the user left selected.
    // value(0) gives an empty string for an empty list.
    QString filter = filters.value(0);
    const std::optional<std::string> chosen = Chosen(QFileDialog::getSaveFileName(
        parent, title, QString(), filters.join(QStringLiteral(";;")), &filter, QFileDialog::DontConfirmOverwrite));
    if (!chosen)
        return std::nullopt;
    // The extension is added after the dialog has closed, so the result can name a file the user
    // never saw there; check for an existing file with this name.
    return WithFilterExtension(*chosen, filter);
}

std::string WithFilterExtension(const std::string& fileName, const QString& filter)
{
    // Captures from the dot after the star up to a blank, ';' or ')': "Prica (*.z5)" gives ".z5".
    // A filter without such a pattern leaves the name alone.
    static const QRegularExpression pattern(QStringLiteral(R"(\*(\.[^\s;)]+))"));
    const QRegularExpressionMatch match = pattern.match(filter);
    if (!match.hasMatch())
        return fileName;
    const std::string extension = match.captured(1).toStdString();
    // Added, not swapped: with ".z5", "a.txt" becomes "a.txt.z5".
    return fileName.ends_with(extension) ? fileName : fileName + extension;
}

} // namespace widgets
