// A window program's command line: names come through as the system's bytes,
// and options it does not know end it before any window.

#include "widgets/window_program.h"

#include <QTest>

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Continue = "--continue";
constexpr std::string_view Options[] = {Continue};
// Each test reads against this one program, whose option list holds just --continue, so other
// words that start with a dash count as unknown until a -- has passed.
constexpr widgets::WindowProgram Program{"roomsmith", "[MAP]", "", "", "", Options};

widgets::CommandLine Read(std::vector<std::string> arguments)
{
    // The name goes in front because argv[0] is the program, so the tests pass only what a user
    // would type after it. The parameter is taken by value, which leaves the caller's vector as it
    // was.
    arguments.insert(arguments.begin(), "roomsmith");
    std::vector<char*> argv;
    // The pointers lead into the strings of arguments, so the vector must not grow or change once
    // this loop has started.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    // As for main, argv ends in a null pointer that the count leaves out: for one argument, argc
    // is 2 and argv has 3 entries.
    argv.push_back(nullptr);
    return widgets::ReadCommandLine(static_cast<int>(arguments.size()), argv.data(), Program);
}

} // namespace

// QFETCH and addColumn carry a column's type through Qt's meta-type system, which needs this
// declaration at global scope before the first use.
Q_DECLARE_METATYPE(std::vector<std::string>)

class WindowProgramTest : public QObject {
    Q_OBJECT

private slots:
    void NamesKeepTheirBytes_data();
    void NamesKeepTheirBytes();
    void UnknownOptionsEndTheProgram();
    void ItsOwnOptionsComeThrough_data();
    void ItsOwnOptionsComeThrough();
};

void WindowProgramTest::NamesKeepTheirBytes_data()
{
    QTest::addColumn<std::vector<std::string>>("arguments");
    QTest::addColumn<std::vector<std::string>>("operands");
    // A hex escape takes in every hex digit that follows it. These strings work because the
    // letters after the escapes, n here and u in the next row, are not hex digits.
    QTest::newRow("not UTF-8") << std::vector<std::string>{"bad\xFF\xFEname"} << std::vector<std::string>{"bad\xFF\xFEname"};
    QTest::newRow("Latin-2 byte") << std::vector<std::string>{"\xA9uma"} << std::vector<std::string>{"\xA9uma"};
    // Only the first -- ends the options and is dropped; the second one is already an operand and
    // must be kept.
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
    // An operand does not end the options, so -x after map is still refused. The last case shows
    // that -platform, which Qt's own applications take, is unknown here as well.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--bogus"},
                                                      std::vector<std::string>{"map", "-x"},
                                                      std::vector<std::string>{"-platform", "offscreen"}}) {
        const widgets::CommandLine line = Read(arguments);
        QCOMPARE(line.ExitNow, std::optional<int>(2));
    }
}

void WindowProgramTest::ItsOwnOptionsComeThrough_data()
{
    QTest::addColumn<std::vector<std::string>>("arguments");
    QTest::addColumn<bool>("given");
    QTest::addColumn<std::vector<std::string>>("operands");
    QTest::newRow("before the map") << std::vector<std::string>{"--continue", "map"} << true << std::vector<std::string>{"map"};
    QTest::newRow("after the map") << std::vector<std::string>{"map", "--continue"} << true << std::vector<std::string>{"map"};
    QTest::newRow("alone") << std::vector<std::string>{"--continue"} << true << std::vector<std::string>{};
    // The same word counts as an option or as a file by its place: behind -- it must come back as
    // an operand and Has must say false.
    QTest::newRow("after --, a file") << std::vector<std::string>{"--", "--continue"} << false
                                      << std::vector<std::string>{"--continue"};
    QTest::newRow("not given") << std::vector<std::string>{"map"} << false << std::vector<std::string>{"map"};
}

void WindowProgramTest::ItsOwnOptionsComeThrough()
{
    QFETCH(std::vector<std::string>, arguments);
    QFETCH(bool, given);
    QFETCH(std::vector<std::string>, operands);
    const widgets::CommandLine line = Read(arguments);
    QVERIFY(!line.ExitNow);
    QCOMPARE(line.Has(Continue), given);
    QVERIFY(line.Operands == operands);
    // Only the whole name: a longer or shorter option is still unknown.
    for (const std::string option : {"--continued", "--cont", "-continue"})
        QCOMPARE(Read({option}).ExitNow, std::optional<int>(2));
}

QTEST_MAIN(WindowProgramTest)
#include "window_program_test.moc"
