#pragma once
// What a window program does before its first window: it answers --help and
// --version on standard output without touching the display, and it starts Qt's
// platform so that a display that is missing or cannot be reached ends the
// program with one clear line and status 1 instead of the platform's abort.

#include <QApplication>

#include <memory>
#include <optional>
#include <string_view>

namespace widgets {

struct WindowProgram {
    std::string_view Command;       // the installed command, as --version and the messages name it
    std::string_view Arguments;     // what the usage line shows beside --help and --version
    std::string_view Help;          // what --help prints after the usage line
    std::string_view WithoutWindow; // what to use instead when no window can open
    std::string_view DesktopId;     // the menu entry's name (org.quorrin.X.desktop less .desktop), also its icon's
};

// For --help or --version anywhere on the command line: the answer on standard
// output and the exit status; nothing when the program should go on.
std::optional<int> AnswerInformationRequest(int argc, char** argv, const WindowProgram& program);

// The application. When the platform cannot start, says so on standard error and
// ends the program with status 1; Qt's own warnings from that attempt are dropped.
// Its windows carry the menu entry's name and icon, so docks group them under it,
// and Qt's standard dialogs and buttons speak the user's language.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, const WindowProgram& program);

} // namespace widgets
