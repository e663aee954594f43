#include "tools/roommap/command_line.h"
#include "tools/roommap/standard_output.h"

#include "runtime/installation.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

int main(int argc, char* argv[])
{
    // draw paints, which needs fonts and so a GUI application, but never a display.
    std::unique_ptr<QCoreApplication> application;
    if (argc > 1 && std::string_view(argv[1]) == "draw") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The platform's notes about its set-up are not the tool's to print; its own errors are one line each.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::cerr << "roommap: " << message.toStdString() << "\n";
        });
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The arguments as the system gave them: file names are bytes, not text.
    roommap::StandardOutput out(STDOUT_FILENO);
    return roommap::RunCommandLine(std::vector<std::string>(argv, argv + argc), out, std::cerr,
                                   runtime::OwnInstallation(), STDOUT_FILENO);
}
