// game_screenshot <png file>: the game window in play, for docs/game-window.png.

#include "tests/widgets/game/game_fixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>

using namespace game::window::fixtures;

// Plays a few commands on a five-room map through the game window's own edit and button, then
// saves a picture of the window to the file named on the command line. The status is 2 for wrong
// usage, 1 when the window is not exposed in time or the picture cannot be written, and 0
// otherwise.
int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: game_screenshot <png file>\n");
        return 2;
    }
    QApplication app(argc, argv);
    // Resolved before the fixtures exist, so a relative name means the folder the program was
    // started in whatever they do later.
    const QString target = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();

    // Exits count rooms from 1 in this order: the hall's North = 2 is the cellar, whose South = 1
    // leads back.
    PlayFolder folder({
        {.Description = "You stand in a dusty hall. Cobwebs hang from the beams, and a narrow stair leads down "
                        "into the dark.",
            .North = 2,
            .East = 4},
        {.Description = "A cold cellar. Water drips somewhere behind the barrels; a draught comes from the east.",
            .South = 1,
            .East = 3},
        {.Description = "A low passage, just wide enough to crawl through. Far ahead a grey light shows.",
            .West = 2,
            .East = 5},
        {.Description = "The kitchen. The hearth is long cold.", .West = 1},
        {.Description = "The garden gate stands open before you."},
    });
    GameSession session(folder.MapPath());
    auto& command = *session.mainForm.findChild<QLineEdit*>(QStringLiteral("txtCommand"));
    auto& button = *session.mainForm.findChild<QPushButton*>(QStringLiteral("btnCommand"));
    for (const char* typed : {"help", "go north", "look", "go east"}) {
        command.setText(QString::fromLatin1(typed));
        button.click();
    }
    // Set without a click, so the picture shows a command still waiting to be sent.
    command.setText(QStringLiteral("go east"));

    session.mainForm.show();
    if (!QTest::qWaitForWindowExposed(&session.mainForm))
        return 1;
    if (!session.mainForm.grab().save(target)) {
        std::fprintf(stderr, "game_screenshot: cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
