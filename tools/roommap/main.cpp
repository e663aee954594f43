#include "tools/roommap/command_line.h"
#include "tools/roommap/standard_output.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// The map that the game beside this roommap plays: installed, the commands' folder
// is a sibling of the programs' one; in a build, roommap sits two folders below
// the build's Fajl/Sobe. Empty when neither is there.
std::string GameMap()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (error)
        return {};
    for (const char* relative : {QUORRIN_INSTALLED_GAME_MAP, "../../Fajl/Sobe"}) {
        const std::filesystem::path map = (folder / relative).lexically_normal();
        if (*relative && std::filesystem::is_regular_file(map, error))
            return map.string();
    }
    return {};
}

} // namespace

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
    return roommap::RunCommandLine(std::vector<std::string>(argv, argv + argc), out, std::cerr, GameMap(), STDOUT_FILENO);
}
