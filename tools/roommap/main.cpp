#include "tools/roommap/command_line.h"

#include <QCoreApplication>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // The arguments as the system gave them: file names are bytes, not text.
    return roommap::RunCommandLine(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
}
