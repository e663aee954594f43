// A window program's command line: names come through as the system's bytes,
// and options it does not know end it before any window.

#include "widgets/window_program.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

constexpr widgets::WindowProgram Program{"roomsmith", "[MAP]", "", "", ""};

widgets::CommandLine Read(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "roomsmith");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return widgets::ReadCommandLine(static_cast<int>(arguments.size()), argv.data(), Program);
}

} // namespace

Q_DECLARE_METATYPE(std::vector<std::string>)

class WindowProgramTest : public QObject {
    Q_OBJECT

private slots:
    void NamesKeepTheirBytes_data();
    void NamesKeepTheirBytes();
    void UnknownOptionsEndTheProgram();
};

void WindowProgramTest::NamesKeepTheirBytes_data()
{
    QTest::addColumn<std::vector<std::string>>("arguments");
    QTest::addColumn<std::vector<std::string>>("operands");
    QTest::newRow("not UTF-8") << std::vector<std::string>{"bad\xFF\xFEname"} << std::vector<std::string>{"bad\xFF\xFEname"};
    QTest::newRow("Latin-2 byte") << std::vector<std::string>{"\xA9uma"} << std::vector<std::string>{"\xA9uma"};
    QTest::newRow("after --") << std::vector<std::string>{"--", "-map", "--"} << std::vector<std::string>{"-map", "--"};
    QTest::newRow("lone dash") << std::vector<std::string>{"-"} << std::vector<std::string>{"-"};
}

void WindowProgramTest::NamesKeepTheirBytes()
{
    QFETCH(std::vector<std::string>, arguments);
    QFETCH(std::vector<std::string>, operands);
    const widgets::CommandLine line = Read(arguments);
    QVERIFY(!line.ExitNow);
    QVERIFY(line.Operands == operands);
}

void WindowProgramTest::UnknownOptionsEndTheProgram()
{
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--bogus"},
                                                      std::vector<std::string>{"map", "-x"},
                                                      std::vector<std::string>{"-platform", "offscreen"}}) {
        const widgets::CommandLine line = Read(arguments);
        QCOMPARE(line.ExitNow, std::optional<int>(2));
    }
}

QTEST_MAIN(WindowProgramTest)
#include "window_program_test.moc"
