#pragma once
// What a window program does before its first window: it answers --help and
// --version on standard output without touching the display, and it starts Qt's
// platform so that a display that is missing or cannot be reached ends the
// program with one clear line and status 1 instead of the platform's abort, and
// any other failure of the platform with what Qt said.

#include <QApplication>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace widgets {

struct WindowProgram {
    std::string_view Command;       // the installed command, as --version and the messages name it
    std::string_view Arguments;     // what the usage line shows beside --help and --version
    std::string_view Help;          // what --help prints after the usage line
    std::string_view WithoutWindow; // what to use instead when no window can open
    std::string_view DesktopId;     // the menu entry's name (org.quorrin.X.desktop less .desktop), also its icon's
    std::span<const std::string_view> Options{}; // the options it takes beside --help and --version, none with a value
};

// What the command line asks for: the operands (file names, the system's bytes
// as given, "--" ends the options) and the program's own options given, or an
// exit status when the program should end at once: 0 (or 1 when standard output
// fails) after --help or --version on standard output, 2 after an unknown
// option, named with the usage line on standard error.
struct CommandLine {
    std::vector<std::string> Operands{};
    std::vector<std::string_view> Options{};
    std::optional<int> ExitNow{};

    bool Has(std::string_view option) const;
};
CommandLine ReadCommandLine(int argc, char** argv, const WindowProgram& program);

// Says on standard error that the command line is wrong, with the usage line: the exit status 2.
int RefuseCommandLine(const WindowProgram& program, const std::string& what);

// The application, which sees no argument but the program's name: the command
// line is read by ReadCommandLine. When the platform cannot start, says so on
// standard error and ends the program with status 1: in one line when no display
// is named or none answers, else with what Qt said. Its windows carry the menu entry's name and icon, so docks
// group them under it, and Qt's standard dialogs and buttons speak the user's
// language.
std::unique_ptr<QApplication> StartApplication(char** argv, const WindowProgram& program);

} // namespace widgets
