#include "widgets/window_program.h"

#include "runtime/excerpt.h"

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

// While the platform starts, its warnings wait; its fatal message means there is no display.
void StartingHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back(message);
        return;
    }
    std::string line = std::string(starting->Command) + ": cannot open a window, no display can be reached ("
        + DisplayNamed() + "); " + std::string(starting->WithoutWindow) + "\n";
    std::fputs(line.c_str(), stderr);
    std::_Exit(1);
}

std::string UsageLines(const WindowProgram& program)
{
    std::string command(program.Command);
    if (program.Arguments.empty())
        return "Usage: " + command + " [--help | --version]\n";
    return "Usage: " + command + " " + std::string(program.Arguments) + "\n       " + command + " --help | --version\n";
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
            return {{}, Answer(std::string(program.Command) + " " QUORRIN_VERSION "\n")};
        if (!optionsEnded && argument == "--help")
            return {{}, Answer(UsageLines(program) + std::string(program.Help))};
        if (!optionsEnded && argument == "--")
            optionsEnded = true;
        else if (!optionsEnded && argument.size() > 1 && argument.starts_with('-'))
            unknown = unknown.value_or(std::string(argument));
        else
            line.Operands.emplace_back(argument);
    }
    if (unknown)
        line.ExitNow = RefuseCommandLine(program, "unknown option \"" + runtime::Excerpt(*unknown) + "\"");
    return line;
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
    starting = &program;
    QtMessageHandler previous = qInstallMessageHandler(StartingHandler);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& message : heldMessages)
        std::fprintf(stderr, "%s\n", qPrintable(message));
    heldMessages.clear();
    starting = nullptr;
    return application;
}

} // namespace widgets
