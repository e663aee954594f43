#include "tools/roommap/command_line.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    return roommap::RunCommandLine(QCoreApplication::arguments(), std::cout, std::cerr);
}
