#include "widgets/window_program.h"

#include "runtime/excerpt.h"
#include "widgets/display_answer.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace widgets {

namespace {

const WindowProgram* starting = nullptr;
std::vector<QString> heldMessages;

std::string DisplayNamed()
{
    auto named = [](const char* variable) -> std::string {
        const char* value = std::getenv(variable);
        return value && *value ? std::string(variable) + " is \"" + value + "\"" : std::string();
    };
    std::string wayland = named("WAYLAND_DISPLAY");
    std::string x11 = named("DISPLAY");
    if (wayland.empty() && x11.empty())
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return wayland.empty() ? x11 : x11.empty() ? wayland : wayland + ", " + x11;
}

std::string PlatformNamed()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform && *platform ? "QT_QPA_PLATFORM is \"" + std::string(platform) + "\"" : "Qt's own choice of platform";
}

// While the platform starts, its warnings wait. Its fatal message means there is
// no display when none is named or none answers; any other failure is said as Qt said it.
void StartingHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back(message);
        return;
    }
    const std::string command(starting->Command);
    const std::string instead(starting->WithoutWindow);
    std::string said;
    if (!NamedDisplayAnswers()) {
        said = command + ": cannot open a window, no display can be reached (" + DisplayNamed() + "); " + instead + "\n";
    } else {
        said = command + ": cannot open a window, Qt's platform could not start (" + PlatformNamed() + ", "
            + DisplayNamed() + "); " + instead + ". Qt said:\n";
        heldMessages.push_back(message);
        for (const QString& line : heldMessages)
            said += line.toStdString() + "\n";
    }
    std::fputs(said.c_str(), stderr);
    std::_Exit(1);
}

std::string UsageLines(const WindowProgram& program)
{
    std::string command(program.Command);
    if (program.Arguments.empty())
        return "Usage: " + command + " [--help | --version]\n";
    return "Usage: " + command + " " + std::string(program.Arguments) + "\n       " + command + " --help | --version\n";
}

// The icons are built in, in every size the desktop asks for: the game's package
// has no SVG renderer for Qt.
QIcon BuiltInIcon(std::string_view desktopId)
{
    QIcon icon;
    const QString name = QString::fromUtf8(desktopId.data(), qsizetype(desktopId.size()));
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(name), QSize(size, size));
    return icon;
}

// Only Qt's own texts are translated (file dialogs, standard buttons); the
// programs' captions stay in the languages they were designed in.
void LoadQtTranslations(QApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

int Answer(const std::string& answer)
{
    std::fputs(answer.c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

} // namespace

CommandLine ReadCommandLine(int argc, char** argv, const WindowProgram& program)
{
    CommandLine line;
    std::optional<std::string> unknown;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // --help and --version are answered wherever they stand, as before.
        if (!optionsEnded && argument == "--version")
            return {.ExitNow = Answer(std::string(program.Command) + " " QUORRIN_VERSION "\n")};
        if (!optionsEnded && argument == "--help")
            return {.ExitNow = Answer(UsageLines(program) + std::string(program.Help))};
        const bool option = !optionsEnded && argument.size() > 1 && argument.starts_with('-');
        const auto known = std::find(program.Options.begin(), program.Options.end(), argument);
        if (!optionsEnded && argument == "--")
            optionsEnded = true;
        else if (option && known != program.Options.end())
            line.Options.push_back(*known);
        else if (option)
            unknown = unknown.value_or(std::string(argument));
        else
            line.Operands.emplace_back(argument);
    }
    if (unknown)
        line.ExitNow = RefuseCommandLine(program, "unknown option \"" + runtime::Excerpt(*unknown) + "\"");
    return line;
}

bool CommandLine::Has(std::string_view option) const
{
    return std::find(Options.begin(), Options.end(), option) != Options.end();
}

int RefuseCommandLine(const WindowProgram& program, const std::string& what)
{
    std::string message = std::string(program.Command) + ": " + what + "\n" + UsageLines(program);
    std::fputs(message.c_str(), stderr);
    return 2;
}

std::unique_ptr<QApplication> StartApplication(char** argv, const WindowProgram& program)
{
    // Qt keeps the count for the application's lifetime.
    static int argc = 1;
    // X11 docks match a window to its menu entry by WM_CLASS: its instance part
    // names the entry, as the entry's StartupWMClass says.
    if (!qEnvironmentVariableIsSet("RESOURCE_NAME"))
        qputenv("RESOURCE_NAME", QByteArray(program.DesktopId.data(), qsizetype(program.DesktopId.size())));
    starting = &program;
    QtMessageHandler previous = qInstallMessageHandler(StartingHandler);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& message : heldMessages)
        std::fprintf(stderr, "%s\n", qPrintable(message));
    heldMessages.clear();
    starting = nullptr;
    const QString desktopId = QString::fromUtf8(program.DesktopId.data(), qsizetype(program.DesktopId.size()));
    QGuiApplication::setDesktopFileName(desktopId);
    QApplication::setWindowIcon(BuiltInIcon(program.DesktopId));
    LoadQtTranslations(*application);
    return application;
}

} // namespace widgets
