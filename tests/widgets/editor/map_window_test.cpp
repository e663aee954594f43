// Mapa > Prikazi mapu: the picture of the map in its own window, its marks,
// following every change, a room clicked shown in the editor, and the keyboard
// selection that walks the exits.

#include "editor/map_form.h"
#include "editor/map_view.h"
#include "mappicture/map_picture.h"
#include "tests/support/five_rooms.h"
#include "tests/widgets/editor/editor_fixture.h"
#include "tests/widgets/editor/window_views.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <random>
#include <string>

using editor::fixtures::Compass;
using editor::fixtures::EditorFixture;
using test_support::FiveRooms;
using editor::fixtures::RoomSpec;

namespace {

editor::TMapForm& MapWindow(EditorFixture& editor)
{
    return *editor.Window().findChild<editor::TMapForm*>();
}

const mappicture::MapPicture& Picture(EditorFixture& editor)
{
    return *MapWindow(editor).View().Picture();
}

// The whole picture painted, with room current marked.
QImage Painted(const mappicture::MapPicture& picture, std::int64_t current)
{
    QImage image(picture.Bounds().size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-picture.Bounds().topLeft());
    picture.Paint(painter, picture.Bounds(), current);
    return image;
}

QColor At(const mappicture::MapPicture& picture, const QImage& image, QPointF point)
{
    return image.pixelColor((point - picture.Bounds().topLeft()).toPoint());
}

QString Caption(EditorFixture& editor)
{
    return MapWindow(editor).findChild<QLabel*>(QStringLiteral("Label1"))->text();
}

// What a widget was asked to repaint, all together.
class RepaintedRegion final : public QObject {
public:
    explicit RepaintedRegion(QWidget& widget) { widget.installEventFilter(this); }
    QRegion Region;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Region += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

// What the window shows of the view: the pixels its repaints left there, not painted anew.
QImage OnScreen(editor::MapView& view)
{
    QWidget& window = *view.window();
    const QPoint at = view.viewport()->mapTo(&window, QPoint());
    return window.screen()
        ->grabWindow(window.winId(), at.x(), at.y(), view.viewport()->width(), view.viewport()->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The same painted whole there (not into an image of its own, where Qt's dashes
// may start elsewhere on a box the edge cuts).
QImage RepaintedWhole(editor::MapView& view)
{
    view.viewport()->repaint();
    return OnScreen(view);
}

void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A side x side grid of rooms joined both ways.
std::vector<RoomSpec> Grid(int side)
{
    std::vector<RoomSpec> grid;
    for (int room = 0; room < side * side; ++room) {
        const int x = room % side, y = room / side;
        grid.push_back({"soba " + std::to_string(room + 1), y > 0 ? room + 1 - side : 0, x > 0 ? room : 0,
                        y < side - 1 ? room + 1 + side : 0, x < side - 1 ? room + 2 : 0});
    }
    return grid;
}

// The picture window opened on map and shown, its view ready for keys.
editor::MapView& OpenPicture(EditorFixture& editor, const std::vector<RoomSpec>& map)
{
    editor.LoadMap(map);
    editor.Click("PrikaziMapu1");
    editor::TMapForm& window = MapWindow(editor);
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the map window was not shown");
    return window.View();
}

// Where the selection's frame runs beside a room's box: left of it, a quarter up,
// clear of the arrow that leaves the middle of the side.
QColor FrameColour(editor::MapView& view, std::int64_t room)
{
    const QRectF box = view.Picture()->BoxOf(room);
    const QPoint point = view.ViewportPointOf(room) - QPoint(static_cast<int>(box.width() / 2) + 4,
                                                             static_cast<int>(box.height() / 4));
    return view.viewport()->grab().toImage().pixelColor(point);
}

// 3 west to 1; 1 north to 2, which leads back south, west to no room, east to 3;
// 2 east into itself.
const std::vector<RoomSpec> Walks{{.Description = "Predvorje", .North = 2, .West = 7, .East = 3},
                                  {.Description = "Dvorana", .South = 1, .East = 2},
                                  {.Description = "Bunar", .West = 1}};

} // namespace

class MapWindowTest : public QObject {
    Q_OBJECT

private slots:
    void PrikaziMapuOpensThePicture();
    void MarksTheFirstFinalUnreachableAndCurrentRooms();
    void MarksTrapRooms();
    void FollowsEveryChange();
    void ARoomClickedIsShownInTheEditor();
    void AMapTooLargeToLayOutSaysSo();
    void AnExitIntoTheRoomItselfIsALoopOnItsSide();
    void ADescriptionRepaintsItsRoomAndAnEditMovesOnlyWhatItTouched();
    void ADescriptionRepaintsNothingButItsRoomsBox();
    void TheCaptionExplainsFarExitsWhereThereAreSome();
    void AStructuralEditShowsWhatAFreshPictureWouldAndPonistiPutsItBack();
    void ALongRunOfEditsShowsWhatAFreshPictureWould();
    void AnExitChangedRepaintsOnlyWhatItChanged();
    void TheArrowsFollowTheExitsAndEnterShowsTheRoom();
    void TheSelectionIsDrawnOnlyOnceTheKeysMadeIt();
    void TheSelectionIsKeptInSight();
};

void MapWindowTest::PrikaziMapuOpensThePicture()
{
    EditorFixture editor;
    QMenu* mapa = editor.Window().menuBar()->actions()[2]->menu();
    QStringList items;
    for (QAction* action : mapa->actions())
        items << action->objectName() + QLatin1Char('=') + action->text();
    QCOMPARE(items, (QStringList{"ProveriMapu1=Proveri mapu", "PrikaziMapu1=Prikazi mapu", "=", "Igraj1=Igraj",
                        "IgrajOdavde1=Igraj odavde", QStringLiteral("SnimiProlaz1=Snimi prolaz…"),
                        QStringLiteral("ProveriProlaze1=Proveri prolaze…"),
                        QStringLiteral("PrikaziPokrivenost1=Prikazi pokrivenost"),
                        QStringLiteral("ObjaviKaoVebStranu1=Objavi kao veb stranu…"),
                        QStringLiteral("IzveziKaoPricu1=Izvezi kao pricu…")}));

    editor.LoadMap(FiveRooms);
    editor.Click("PrikaziMapu1");
    editor::TMapForm& window = MapWindow(editor);
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Mapa"));
    QCOMPARE(Picture(editor).RoomCount(), 5);
    QCOMPARE(window.View().Current(), 5);
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("Label1"))->text().startsWith(QStringLiteral("Sobe: 5.")));
    // Escape closes it, as it closes the check windows, once it has the keys.
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window.View(), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

void MapWindowTest::MarksTheFirstFinalUnreachableAndCurrentRooms()
{
    // 1 east to 2 and back; 2 south to 4 one way; 3 reached by nobody; 1 north to no room.
    EditorFixture editor;
    editor.LoadMap({{.Description = "prva", .North = 7, .East = 2}, {.Description = "druga", .West = 1, .South = 4},
        {"treca"}, {"izlaz"}});
    editor.Click("PrikaziMapu1");
    const mappicture::MapPicture& picture = Picture(editor);
    const QImage image = Painted(picture, 2);
    const QRectF first = picture.BoxOf(1);
    const QRectF final = picture.BoxOf(4);
    QCOMPARE(At(picture, image, {first.center().x(), first.top() + 1}), QColor(0, 140, 0));
    QCOMPARE(At(picture, image, {final.center().x(), final.top() + 1}), QColor(200, 0, 0));
    QCOMPARE(At(picture, image, picture.BoxOf(3).topLeft() + QPointF(20, 20)), QColor(210, 210, 210));
    QCOMPARE(At(picture, image, picture.BoxOf(2).topLeft() + QPointF(4, 4)), QColor(170, 205, 255));
    // The exit to no room leaves the top of room 1 in red.
    const QColor stub = At(picture, image, {first.center().x(), first.top() - 20});
    QVERIFY2(stub.red() > 150 && stub.green() < 80, qPrintable(stub.name()));
    // Compass places: 2 east of 1, 4 south of 2.
    QCOMPARE(picture.BoxOf(2).center().y(), first.center().y());
    QVERIFY(picture.BoxOf(2).center().x() > first.center().x());
    QCOMPARE(picture.BoxOf(4).center().x(), picture.BoxOf(2).center().x());
    QVERIFY(final.center().y() > picture.BoxOf(2).center().y());
}

void MapWindowTest::MarksTrapRooms()
{
    // 1 east to 2, a dead end with no way on; 1 south to the way out.
    EditorFixture editor;
    editor.LoadMap({{.Description = "prva", .South = 3, .East = 2}, {"zamka"}, {"izlaz"}});
    editor.Click("PrikaziMapu1");
    const mappicture::MapPicture& picture = Picture(editor);
    const QImage image = Painted(picture, 3);
    QCOMPARE(At(picture, image, picture.BoxOf(2).topLeft() + QPointF(20, 20)), QColor(255, 200, 190));
    QCOMPARE(At(picture, image, picture.BoxOf(1).topLeft() + QPointF(20, 20)), QColor(255, 250, 225));

    // Without a way out at all, nothing is a trap: the check's error says it once.
    editor.LoadMap({{.Description = "prva", .East = 2}, {.Description = "druga", .West = 1}, {"izlaz"}});
    const mappicture::MapPicture& closed = Picture(editor);
    const QImage closedImage = Painted(closed, 3);
    QCOMPARE(At(closed, closedImage, closed.BoxOf(2).topLeft() + QPointF(20, 20)), QColor(255, 250, 225));
}

void MapWindowTest::FollowsEveryChange()
{
    EditorFixture editor;
    editor.Click("PrikaziMapu1");
    QCOMPARE(Picture(editor).RoomCount(), 0);
    QCOMPARE(MapWindow(editor).findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Mapa nema soba."));
    editor.LoadMap(FiveRooms);
    QCOMPARE(Picture(editor).RoomCount(), 5);
    editor.Click("Button1");
    QCOMPARE(Picture(editor).RoomCount(), 6);
    QCOMPARE(MapWindow(editor).View().Current(), 6);
    // Potvrdi: room 6 north of room 5, which has room 6 south of it.
    editor.Pick(2, 5);
    editor.Click("Button3");
    editor.Pick(1, 4);
    QCOMPARE(MapWindow(editor).View().Current(), 5);
    editor.Pick(4, 6);
    editor.Click("Button3");
    const mappicture::MapPicture& joined = Picture(editor);
    QCOMPARE(joined.BoxOf(6).center().x(), joined.BoxOf(5).center().x());
    QVERIFY(joined.BoxOf(6).center().y() > joined.BoxOf(5).center().y());
    editor.Pick(1, 0);
    editor.Click("Button2");
    QCOMPARE(Picture(editor).RoomCount(), 5);
    editor.Click("Ponisti1");
    QCOMPARE(Picture(editor).RoomCount(), 6);
    editor.Click("Ponisti1");
    editor.Click("Ponisti1");
    editor.Click("Ponisti1");
    QCOMPARE(Picture(editor).RoomCount(), 5);
}

void MapWindowTest::ARoomClickedIsShownInTheEditor()
{
    EditorFixture editor;
    editor.LoadMap(FiveRooms);
    editor.Click("PrikaziMapu1");
    editor::MapView& view = MapWindow(editor).View();
    QVERIFY(QTest::qWaitForWindowExposed(&MapWindow(editor)));
    view.SetCurrent(3);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.ViewportPointOf(3));
    QCOMPARE(Compass(editor), (QStringList{"3", "1", "2", "5", "4"}));
    QCOMPARE(editor.Memo().toPlainText(), QStringLiteral("Soba 3"));
    QCOMPARE(editor.List(1).currentText(), QStringLiteral("3"));
    QCOMPARE(view.Current(), 3);
    // A click beside every room changes nothing.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.ViewportPointOf(3) + QPoint(0, 45));
    QCOMPARE(editor.Rooms().CurrentRoom->Id, 3);
}

void MapWindowTest::AMapTooLargeToLayOutSaysSo()
{
    // Each room's next room both west and east of it: more blocks than the layout takes.
    std::vector<RoomSpec> map;
    const int rooms = static_cast<int>(mappicture::MostBlocksLaidOut) + 1;
    for (int room = 1; room <= rooms; ++room)
        map.push_back({"", 0, room < rooms ? room + 1 : 0, 0, room < rooms ? room + 1 : 0});
    EditorFixture editor;
    editor.LoadMap(map);
    editor.Click("PrikaziMapu1");
    QVERIFY(Picture(editor).Layout().InRows);
    QVERIFY(MapWindow(editor).findChild<QLabel*>(QStringLiteral("Label1"))->text().startsWith(
        QStringLiteral("Mapa je prevelika za raspored")));
}

void MapWindowTest::AnExitIntoTheRoomItselfIsALoopOnItsSide()
{
    const struct {
        const char* Side;
        RoomSpec Room;
        QPointF Outwards;
    } sides[] = {
        {"north", {.Description = "krug", .North = 1}, {0, -1}},
        {"west", {.Description = "krug", .West = 1}, {-1, 0}},
        {"south", {.Description = "krug", .South = 1}, {0, 1}},
        {"east", {.Description = "krug", .East = 1}, {1, 0}},
    };
    for (const auto& side : sides) {
        EditorFixture editor;
        editor.LoadMap({side.Room, {"izlaz"}});
        editor.Click("PrikaziMapu1");
        const mappicture::MapPicture& picture = Picture(editor);
        const QImage image = Painted(picture, 0);
        const QRectF box = picture.BoxOf(1);
        const QPointF middle = box.center()
            + QPointF(side.Outwards.x() * box.width() / 2, side.Outwards.y() * box.height() / 2);
        // The loop's far end crosses the line out of the side's middle; the other sides stay empty.
        QVERIFY2(At(picture, image, middle + side.Outwards * 24).lightness() < 128, side.Side);
        for (const auto& other : sides) {
            if (other.Outwards == side.Outwards)
                continue;
            const QPointF elsewhere = box.center()
                + QPointF(other.Outwards.x() * box.width() / 2, other.Outwards.y() * box.height() / 2);
            QVERIFY2(At(picture, image, elsewhere + other.Outwards * 24) == QColor(Qt::white), side.Side);
        }
    }
}

void MapWindowTest::ADescriptionRepaintsItsRoomAndAnEditMovesOnlyWhatItTouched()
{
    // 1 and 2 one block; 3 and 4 on their own.
    EditorFixture editor;
    editor.LoadMap({{.Description = "prva", .East = 2}, {.Description = "druga", .West = 1}, {"treca"}, {"cetvrta"}});
    editor.Click("PrikaziMapu1");
    const mappicture::MapPicture* before = &Picture(editor);
    std::vector<QRectF> boxes;
    for (std::int64_t room = 1; room <= 4; ++room)
        boxes.push_back(before->BoxOf(room));

    // Potvrdi of room 4's new description: the same picture, painted as a new one of the map would be.
    editor.TypeDescription(QStringLiteral("nova cetvrta"));
    editor.Click("Button3");
    QCOMPARE(&Picture(editor), before);
    const mappicture::MapPicture fresh(editor.Rooms());
    QCOMPARE(Painted(Picture(editor), 4), Painted(fresh, 4));

    // Room 4 leads east to 3: 3 joins it; 1 and 2 stay where they were.
    editor.Pick(5, 3);
    editor.Click("Button3");
    const mappicture::MapPicture& joined = Picture(editor);
    QCOMPARE(joined.BoxOf(1), boxes[0]);
    QCOMPARE(joined.BoxOf(2), boxes[1]);
    QCOMPARE(joined.BoxOf(3).center().y(), joined.BoxOf(4).center().y());
    QCOMPARE(joined.BoxOf(3).left() - joined.BoxOf(4).left(), mappicture::GridStepX);
    const std::vector<QRectF> afterJoin{joined.BoxOf(1), joined.BoxOf(2), joined.BoxOf(3), joined.BoxOf(4)};

    // Dodaj and its undo leave every other room in place; the new room stands clear of them.
    editor.Click("Button1");
    const mappicture::MapPicture& added = Picture(editor);
    QCOMPARE(added.RoomCount(), 5);
    for (std::int64_t room = 1; room <= 4; ++room) {
        QCOMPARE(added.BoxOf(room), afterJoin[static_cast<std::size_t>(room - 1)]);
        QVERIFY(!added.BoxOf(5).intersects(added.BoxOf(room)));
    }
    editor.Click("Ponisti1");
    QCOMPARE(Picture(editor).RoomCount(), 4);
    for (std::int64_t room = 1; room <= 4; ++room)
        QCOMPARE(Picture(editor).BoxOf(room), afterJoin[static_cast<std::size_t>(room - 1)]);
}

void MapWindowTest::ADescriptionRepaintsNothingButItsRoomsBox()
{
    EditorFixture editor;
    editor.LoadMap(FiveRooms);
    editor.Click("PrikaziMapu1");
    editor::MapView& view = MapWindow(editor).View();
    QVERIFY(QTest::qWaitForWindowExposed(&MapWindow(editor)));
    RepaintedRegion repainted(*view.viewport());
    QCoreApplication::processEvents();
    // Room 5, the one shown, gets a new description.
    QCOMPARE(view.Current(), 5);
    const QRectF box(QPointF(view.ViewportPointOf(5)) - QPointF(mappicture::RoomWidth / 2, mappicture::RoomHeight / 2),
                     QSizeF(mappicture::RoomWidth, mappicture::RoomHeight));
    QVERIFY(QRectF(view.viewport()->rect()).contains(box));
    repainted.Region = {};
    editor.TypeDescription(QStringLiteral("nova peta"));
    editor.Click("Button3");
    QTRY_VERIFY(!repainted.Region.isEmpty());
    QTest::qWait(50);
    // The box and its frame, give or take the pixels the frame's pen covers.
    const QRectF painted = repainted.Region.boundingRect();
    QVERIFY(painted.contains(box.adjusted(1, 1, -1, -1)));
    QVERIFY(box.adjusted(-4, -4, 4, 4).contains(painted));
}

void MapWindowTest::TheCaptionExplainsFarExitsWhereThereAreSome()
{
    const QString farExits = QStringLiteral("Ljubicasto: izlaz u daleku sobu");
    EditorFixture editor;
    editor.LoadMap(FiveRooms);
    editor.Click("PrikaziMapu1");
    QVERIFY(!Picture(editor).HasFarExits());
    QVERIFY(!Caption(editor).contains(farExits));
    // A corridor long enough to fold: where it turns, the next room stands far away.
    editor.LoadMap(test_support::Corridor(4 * mappicture::FoldPlaces));
    QVERIFY(Picture(editor).HasFarExits());
    QVERIFY(Caption(editor).contains(farExits));
}

void MapWindowTest::AStructuralEditShowsWhatAFreshPictureWouldAndPonistiPutsItBack()
{
    // A 3 x 3 grid joined both ways, but for room 5's way east to 6.
    std::vector<RoomSpec> grid;
    for (int room = 0; room < 9; ++room) {
        const int x = room % 3, y = room / 3;
        grid.push_back({"soba " + std::to_string(room + 1), y > 0 ? room - 2 : 0, x > 0 ? room : 0,
                        y < 2 ? room + 4 : 0, x < 2 && room != 4 ? room + 2 : 0});
    }
    // A corridor folded where it grows long, room 1 leading east to room 40 and
    // room 2 to room 41, room 3 west to room 40: far exits, and two arriving together.
    std::vector<RoomSpec> far = test_support::Corridor(48);
    far[0].East = 40;
    far[1].East = 41;
    far[2].West = 40;
    const struct {
        const char* Name;
        const std::vector<RoomSpec>& Map;
        std::function<void(EditorFixture&)> Edit;
        bool LaidOutAsNew; // the edit moves nothing: a picture laid out anew shows the same
    } edits[] = {
        {"an exit that agrees with its block", grid, [](EditorFixture& editor) {
             editor.Pick(1, 4);
             editor.Pick(5, 6);
             editor.Click("Button3");
         }, true},
        {"an exit that takes its room out of the block", grid, [](EditorFixture& editor) {
             editor.Pick(1, 4);
             editor.Pick(5, 1);
             editor.Click("Button3");
         }, false},
        {"Dodaj", grid, [](EditorFixture& editor) { editor.Click("Button1"); }, false},
        {"Brisi of the middle room", grid, [](EditorFixture& editor) {
             editor.Pick(1, 4);
             editor.Click("Button2");
         }, false},
        {"a far exit added", far, [](EditorFixture& editor) {
             editor.Pick(1, 4);
             editor.Pick(5, 45);
             editor.Click("Button3");
         }, false},
        {"a far exit taken away", far, [](EditorFixture& editor) {
             editor.Pick(1, 1);
             editor.Pick(5, 0);
             editor.Click("Button3");
         }, false},
        {"Dodaj beside far exits", far, [](EditorFixture& editor) { editor.Click("Button1"); }, false},
        {"Brisi of a room far exits lead past", far, [](EditorFixture& editor) {
             editor.Pick(1, 9);
             editor.Click("Button2");
         }, false},
    };
    for (const auto& edit : edits) {
        EditorFixture editor;
        editor.LoadMap(edit.Map);
        editor.Click("PrikaziMapu1");
        // Painted without the current room's mark, which the edits move.
        const QImage before = Painted(Picture(editor), 0);
        edit.Edit(editor);
        const std::int64_t shown = MapWindow(editor).View().Current();
        const QImage after = Painted(Picture(editor), shown);
        QVERIFY2(after == Painted(mappicture::MapPicture(editor.Rooms(), Picture(editor).Layout()), shown), edit.Name);
        if (edit.LaidOutAsNew)
            QVERIFY2(after == Painted(mappicture::MapPicture(editor.Rooms()), shown), edit.Name);
        else
            QVERIFY2(Painted(Picture(editor), 0) != before, edit.Name);
        editor.Click("Ponisti1");
        QVERIFY2(Painted(Picture(editor), 0) == before, edit.Name);
    }
}

void MapWindowTest::ALongRunOfEditsShowsWhatAFreshPictureWould()
{
    // Random Potvrdi of exits, Dodaj, Brisi and Ponisti: after each, the picture
    // followed in place paints as one made anew at its places (exits, ways
    // back, rooms reached and traps included; on the folded corridor, far exits
    // and the arrivals of far one-way exits, renumbered by Brisi and its undo),
    // and the window shows what painting the view whole there shows.
    std::vector<RoomSpec> farOneWay = test_support::Corridor(70);
    for (int room = 0; room < 70; room += 3)
        farOneWay[room].East = (7 * (room + 1)) % 70 + 1;
    const std::vector<RoomSpec> grid = Grid(6);
    const struct {
        const char* Name;
        const std::vector<RoomSpec>& Map;
        unsigned Seed;
        int Rounds;
        bool FarExits;
    } runs[] = {
        {"five rooms", FiveRooms, 18, 400, false},
        {"a folded corridor with far one-way exits", farOneWay, 5, 300, true},
        {"a grid", grid, 11, 150, false},
    };
    for (const auto& run : runs) {
        EditorFixture editor;
        editor::MapView& view = OpenPicture(editor, run.Map);
        QCOMPARE(Picture(editor).HasFarExits(), run.FarExits);
        std::mt19937 random(run.Seed);
        const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        for (int round = 0; round < run.Rounds; ++round) {
            const int rooms = static_cast<int>(editor.Rooms().RoomCount);
            const int kind = rooms < 3 ? 0 : pick(0, 9);
            if (kind == 0) {
                editor.Click("Button1");
            } else if (kind == 1) {
                editor.Pick(1, pick(0, rooms - 1));
                editor.Click("Button2");
            } else if (kind == 2) {
                editor.Click("Ponisti1");
            } else {
                editor.Pick(1, pick(0, rooms - 1));
                editor.Pick(pick(2, 5), pick(0, rooms));
                editor.Click("Button3");
            }
            const mappicture::MapPicture& shown = Picture(editor);
            QCOMPARE(shown.RoomCount(), editor.Rooms().RoomCount);
            const QString where = QStringLiteral("%1, round %2").arg(QString::fromUtf8(run.Name)).arg(round);
            QVERIFY2(Painted(shown, 0) == Painted(mappicture::MapPicture(editor.Rooms(), shown.Layout()), 0), qPrintable(where));
            Settle();
            const QImage onScreen = OnScreen(view);
            QVERIFY2(onScreen == RepaintedWhole(view), qPrintable(where));
        }
    }
}

void MapWindowTest::AnExitChangedRepaintsOnlyWhatItChanged()
{
    // An exit taken away from the room in sight repaints where its line ran and the
    // line back (one way now), not the view.
    EditorFixture editor;
    editor::MapView& view = OpenPicture(editor, Grid(6));
    QCOMPARE(view.Current(), 36);
    // Shown again, so that it is in sight of the window as shown.
    editor.Window().ShowChosenRoom(1);
    editor.Window().ShowChosenRoom(36);
    RepaintedRegion repainted(*view.viewport());
    Settle();
    repainted.Region = {};
    editor.Pick(3, 0); // room 36 west to no room
    editor.Click("Button3");
    Settle();
    const QPoint between = (view.ViewportPointOf(35) + view.ViewportPointOf(36)) / 2;
    QVERIFY(repainted.Region.contains(between));
    const QRect painted = repainted.Region.boundingRect() & view.viewport()->rect();
    QVERIFY(painted.width() * painted.height() * 3 < view.viewport()->width() * view.viewport()->height());
    const QImage shown = OnScreen(view);
    QCOMPARE(shown, RepaintedWhole(view));
}

void MapWindowTest::TheArrowsFollowTheExitsAndEnterShowsTheRoom()
{
    EditorFixture editor;
    editor::MapView& view = OpenPicture(editor, Walks);
    QCOMPARE(view.Current(), 3);
    QCOMPARE(view.Selected(), 0);
    // From the room shown in the editor.
    const struct {
        Qt::Key Key;
        std::int64_t Selected;
    } steps[] = {
        {Qt::Key_Left, 1},  // west from 3
        {Qt::Key_Up, 2},    // north
        {Qt::Key_Right, 2}, // east into itself
        {Qt::Key_Down, 1},  // south, back
        {Qt::Key_Left, 1},  // west to no room: stays
        {Qt::Key_Down, 1},  // no exit south
        {Qt::Key_Right, 3}, // east
        {Qt::Key_Right, 3}, // no exit east
        {Qt::Key_Left, 1},
        {Qt::Key_Up, 2},
    };
    for (const auto& step : steps) {
        QTest::keyClick(&view, step.Key);
        QCOMPARE(view.Selected(), step.Selected);
    }
    // The selection alone moved; Enter shows its room, as a click does.
    QCOMPARE(editor.Rooms().CurrentRoom->Id, 3);
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(Compass(editor), (QStringList{"2", "0", "0", "1", "2"}));
    QCOMPARE(editor.Memo().toPlainText(), QStringLiteral("Dvorana"));
    QCOMPARE(editor.List(1).currentText(), QStringLiteral("2"));
    QCOMPARE(view.Current(), 2);
    QCOMPARE(view.Selected(), 2);

    // With a modifier the arrows scroll, as in any view, and select nothing.
    QTest::keyClick(&view, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(view.Selected(), 2);

    // A room clicked takes the selection along; the keys go on from it.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.ViewportPointOf(3));
    QCOMPARE(view.Selected(), 3);
    QTest::keyClick(&view, Qt::Key_Left);
    QCOMPARE(view.Selected(), 1);

    // Edits renumber the rooms: the selection stays on its room, Bunar, while it is there.
    QTest::keyClick(&view, Qt::Key_Right);
    const auto selectedDescription = [&view] { return view.Picture()->DescriptionOf(view.Selected()); };
    QCOMPARE(selectedDescription(), QStringLiteral("Bunar"));
    const struct {
        const char* Edit;
        std::function<void()> Make;
        std::int64_t Selected;
    } edits[] = {
        {"Brisi of room 1", [&] { editor.Pick(1, 0); editor.Click("Button2"); }, 2},
        {"its undo", [&] { editor.Click("Ponisti1"); }, 3},
        {"Dodaj", [&] { editor.Click("Button1"); }, 3},
        {"Brisi of the room selected", [&] { editor.Pick(1, 2); editor.Click("Button2"); }, 0},
    };
    for (const auto& edit : edits) {
        edit.Make();
        QVERIFY2(view.Selected() == edit.Selected, edit.Edit);
        if (edit.Selected != 0)
            QVERIFY2(selectedDescription() == QStringLiteral("Bunar"), edit.Edit);
    }
    // Keys select again; another map loaded drops the selection.
    QTest::keyClick(&view, Qt::Key_Enter);
    QVERIFY(view.Selected() != 0);
    editor.LoadMap(Walks);
    QCOMPARE(view.Selected(), 0);

    // Without rooms the keys select nothing.
    editor.LoadMap({});
    QCOMPARE(view.Picture()->RoomCount(), 0);
    QTest::keyClick(&view, Qt::Key_Up);
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(view.Selected(), 0);
}

void MapWindowTest::TheSelectionIsDrawnOnlyOnceTheKeysMadeIt()
{
    EditorFixture editor;
    editor::MapView& view = OpenPicture(editor, Walks);
    const QColor highlight = view.palette().color(QPalette::Highlight);
    const QColor plain = view.viewport()->palette().color(QPalette::Base);
    const auto verifyFramed = [&](std::int64_t framed) {
        for (std::int64_t room = 1; room <= 3; ++room)
            QCOMPARE(FrameColour(view, room), room == framed ? highlight : plain);
    };
    // The window opened and a click into it, which gives the view the focus too: no frame.
    verifyFramed(0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.ViewportPointOf(2));
    QCOMPARE(view.Current(), 2);
    QVERIFY(view.hasFocus());
    QCOMPARE(view.Selected(), 0);
    verifyFramed(0);
    // Tabbed to, the room shown is selected, and framed alone.
    view.clearFocus();
    view.setFocus(Qt::TabFocusReason);
    QCOMPARE(view.Selected(), 2);
    verifyFramed(2);
    QTest::keyClick(&view, Qt::Key_Down);
    verifyFramed(1);
    // Enter chooses the room selected; the frame stays.
    QTest::keyClick(&view, Qt::Key_Enter);
    QCOMPARE(view.Current(), 1);
    verifyFramed(1);
}

void MapWindowTest::TheSelectionIsKeptInSight()
{
    // A corridor of rooms, each east of the one before, longer than the window is wide.
    std::vector<RoomSpec> corridor;
    const int rooms = 40;
    for (int room = 1; room <= rooms; ++room)
        corridor.push_back({"", 0, room > 1 ? room - 1 : 0, 0, room < rooms ? room + 1 : 0});
    EditorFixture editor;
    editor::MapView& view = OpenPicture(editor, corridor);
    editor.Pick(1, 0);
    QCOMPARE(view.Current(), 1);
    const int startX = view.horizontalScrollBar()->value();
    const int startY = view.verticalScrollBar()->value();
    bool scrolled = false;
    for (int room = 2; room <= rooms; ++room) {
        QTest::keyClick(&view, Qt::Key_Right);
        QCOMPARE(view.Selected(), room);
        const QRect box(view.ViewportPointOf(room), view.Picture()->BoxOf(room).size().toSize());
        QVERIFY2(view.viewport()->rect().contains(box.translated(-box.width() / 2, -box.height() / 2)),
                 qPrintable(QString::number(room)));
        scrolled = scrolled || view.horizontalScrollBar()->value() != startX
            || view.verticalScrollBar()->value() != startY;
    }
    QVERIFY(scrolled);
}

QTEST_MAIN(MapWindowTest)
#include "map_window_test.moc"
