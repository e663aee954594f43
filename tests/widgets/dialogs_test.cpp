// The real boxes and file dialogs: what the file dialogs accept and give back,
// and the titles that all of them show.

#include "tests/support/shown_title.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

namespace {

// Acts on the file dialog while it is open, again on every tick until it closes:
// the dialog may still be reading its folder when it is first seen. A box that
// the dialog puts up instead of closing is dismissed, and a dialog that will
// not close is cancelled after a while, so a refusal fails the test, not hangs it.
class DialogDriver {
public:
    explicit DialogDriver(std::function<void(QFileDialog&)> act) : act_(std::move(act))
    {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Tick(); });
        timer_.start(10);
    }

private:
    void Tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->reject();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return;
        if (++ticks_ > 300) {
            dialog->reject();
            return;
        }
        // Queued, so that a box the dialog opens in answer runs its loop outside
        // this tick, and the next tick can dismiss it.
        QMetaObject::invokeMethod(dialog, [this, dialog] { act_(*dialog); }, Qt::QueuedConnection);
    }

    std::function<void(QFileDialog&)> act_;
    QTimer timer_;
    int ticks_ = 0;
};

// As the player does: the name typed into the dialog's box, then its Open or
// Save button, which checks the name first.
void TypeAndAccept(QFileDialog& dialog, const QString& name)
{
    if (auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        box->setText(name);
    static_cast<QDialog&>(dialog).accept();
}

// Closes each modal box or dialog as soon as it is up, after act has seen it.
class ModalCloser {
public:
    explicit ModalCloser(std::function<void(QWidget&)> act) : act_(std::move(act))
    {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                act_(*modal);
                modal->reject();
            }
        });
        timer_.start(10);
    }

private:
    std::function<void(QWidget&)> act_;
    QTimer timer_;
};

// What the desktop shows as the title of the box or dialog that opens.
QString ShownTitleOf(const QString& dialog)
{
    QString shown;
    ModalCloser closer([&](QWidget& modal) { shown = test_support::ShownTitle(modal); });
    widgets::StandardDialogs dialogs;
    if (dialog == u"question")
        dialogs.Confirm(nullptr, QStringLiteral("Do you want to quit game?"));
    else if (dialog == u"message")
        dialogs.ShowMessage(nullptr, QStringLiteral("Greska u ucitavanju!!!"));
    else if (dialog == u"error")
        dialogs.ShowError(nullptr, QStringLiteral("File not found."));
    else if (dialog == u"open")
        dialogs.ChooseFileToOpen(nullptr);
    else
        dialogs.ChooseFileToSave(nullptr);
    return shown;
}

std::string Native(const QString& path)
{
    return path.toStdString();
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(folder_.isValid()); }
    void OpenTakesANameThatDoesNotExist();
    void SaveTakesAnExistingNameWithoutAsking();
    void CancellingGivesNothing();
    void SaveAsEndsTheNameInTheChosenTypesExtension();
    void FilterExtensionIsAddedWhereTheNameLacksIt_data();
    void FilterExtensionIsAddedWhereTheNameLacksIt();
    void TitlesAreTheirOwn_data();
    void TitlesAreTheirOwn();
    void ADisplayNameIsAppendedToEveryTitle();

private:
    QTemporaryDir folder_;
};

void DialogsTest::OpenTakesANameThatDoesNotExist()
{
    const QString missing = folder_.filePath(QStringLiteral("not there"));
    DialogDriver driver([&](QFileDialog& dialog) {
        TypeAndAccept(dialog, missing);
    });
    QCOMPARE(widgets::StandardDialogs().ChooseFileToOpen(nullptr), std::optional(Native(missing)));
}

void DialogsTest::SaveTakesAnExistingNameWithoutAsking()
{
    const QString existing = folder_.filePath(QStringLiteral("saved"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    DialogDriver driver([&](QFileDialog& dialog) {
        TypeAndAccept(dialog, existing);
    });
    QCOMPARE(widgets::StandardDialogs().ChooseFileToSave(nullptr), std::optional(Native(existing)));
}

void DialogsTest::CancellingGivesNothing()
{
    DialogDriver driver([](QFileDialog& dialog) { dialog.reject(); });
    QCOMPARE(widgets::StandardDialogs().ChooseFileToOpen(nullptr), std::optional<std::string>());
    QCOMPARE(widgets::StandardDialogs().ChooseFileToSave(nullptr), std::optional<std::string>());
}

void DialogsTest::SaveAsEndsTheNameInTheChosenTypesExtension()
{
    const QStringList types{QStringLiteral("Prica (*.z5)"), QStringLiteral("Velika prica (*.z8)")};
    DialogDriver driver([&](QFileDialog& dialog) {
        QCOMPARE(dialog.nameFilters(), types);
        dialog.selectNameFilter(types[1]);
        TypeAndAccept(dialog, folder_.filePath(QStringLiteral("lavirint")));
    });
    QCOMPARE(widgets::StandardDialogs().ChooseFileToSaveAs(nullptr, QStringLiteral("Izvezi"), types),
             std::optional(Native(folder_.filePath(QStringLiteral("lavirint.z8")))));
}

void DialogsTest::FilterExtensionIsAddedWhereTheNameLacksIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("result");
    QTest::newRow("none") << "maze" << "Prica (*.z5)" << "maze.z5";
    QTest::newRow("its own") << "maze.z5" << "Prica (*.z5)" << "maze.z5";
    QTest::newRow("another") << "maze.z8" << "Prica (*.z5)" << "maze.z8.z5";
    QTest::newRow("a folder's point") << "a.b/maze" << "Kod (*.inf)" << "a.b/maze.inf";
    QTest::newRow("no pattern") << "maze" << "Sve" << "maze";
}

void DialogsTest::FilterExtensionIsAddedWhereTheNameLacksIt()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, result);
    QCOMPARE(widgets::WithFilterExtension(name.toStdString(), filter), result.toStdString());
}

// Each box and dialog shows its own title and no more: the programs set no
// display name, which the desktop would append to every title.
void DialogsTest::TitlesAreTheirOwn_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");
    QTest::newRow("question") << "question" << "Confirm";
    QTest::newRow("message") << "message" << QCoreApplication::applicationName();
    QTest::newRow("error") << "error" << QCoreApplication::applicationName();
    QTest::newRow("open") << "open" << "Open";
    QTest::newRow("save") << "save" << "Save As";
}

void DialogsTest::TitlesAreTheirOwn()
{
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    QCOMPARE(ShownTitleOf(dialog), title);
}

// What the game's display name did to the titles. It stays set, so this runs last.
void DialogsTest::ADisplayNameIsAppendedToEveryTitle()
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quorrin"));
    QCOMPARE(ShownTitleOf(QStringLiteral("question")), QStringLiteral("Confirm \u2014 Quorrin"));
    QCOMPARE(ShownTitleOf(QStringLiteral("open")), QStringLiteral("Open \u2014 Quorrin"));
}

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
