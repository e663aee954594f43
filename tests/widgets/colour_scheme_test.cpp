// The desktop's colour scheme, read from a portal on a private session bus (the
// test runs under dbus-run-session) and followed as it changes.

#include "widgets/colour_scheme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>

using widgets::ColourScheme;

// Lets QVariant hold the enum, which the test table's "scheme" column and QFETCH rely on.
Q_DECLARE_METATYPE(widgets::ColourScheme)

namespace {

// A desktop portal that tells one colour scheme.
class FakePortal final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    uint Scheme = 0;

public slots:
    // Being a public slot exposes this on the bus through ExportAllSlots, so its name and
    // signature are what callers of the portal see.
    QDBusVariant Read(const QString& group, const QString& key)
    {
        if (group != u"org.freedesktop.appearance" || key != u"color-scheme")
            return QDBusVariant(QVariant());
        // Portals wrap the value in a second variant.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(Scheme))));
    }
};

// Lightness runs from 0 to 255, so 128 is the middle. Background and text must both qualify: a
// dark window with dark text does not count.
bool Dark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128 && palette.color(QPalette::Base).lightness() < 128
        && palette.color(QPalette::Text).lightness() > 128;
}

} // namespace

class ColourSchemeTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the two by name: the _data slot fills the table, then PortalValues runs once
    // for each row.
    void PortalValues_data();
    void PortalValues();
    void APaletteIsDarkOnlyWhenTheDesktopPrefersDark();
    void TheApplicationFollowsThePortal();
};

void ColourSchemeTest::PortalValues_data()
{
    // The rows below stream their values in the order of these columns, and QFETCH looks them up
    // by the same names and types.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<ColourScheme>("scheme");
    QTest::newRow("1 is dark") << QVariant(uint(1)) << ColourScheme::Dark;
    QTest::newRow("2 is light") << QVariant(uint(2)) << ColourScheme::Light;
    QTest::newRow("0 is no preference") << QVariant(uint(0)) << ColourScheme::NoPreference;
    // Numbers outside the known ones count as no preference instead of failing.
    QTest::newRow("an unknown number") << QVariant(uint(7)) << ColourScheme::NoPreference;
    QTest::newRow("wrapped once") << QVariant::fromValue(QDBusVariant(QVariant(uint(1)))) << ColourScheme::Dark;
    // Both layers must come off before the number is seen; this is the shape FakePortal::Read
    // answers with.
    QTest::newRow("wrapped twice") << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(uint(2))))))
                                   << ColourScheme::Light;
    // Only numbers are understood, so even the word "dark" expresses nothing.
    QTest::newRow("a word") << QVariant(u"dark"_qs) << ColourScheme::NoPreference;
    QTest::newRow("nothing") << QVariant() << ColourScheme::NoPreference;
}

void ColourSchemeTest::PortalValues()
{
    QFETCH(QVariant, value);
    QFETCH(ColourScheme, scheme);
    QCOMPARE(widgets::SchemeOfPortalValue(value), scheme);
}

void ColourSchemeTest::APaletteIsDarkOnlyWhenTheDesktopPrefersDark()
{
    // The window is 240, the base white and the text black, so this palette fails every condition
    // in Dark.
    const QPalette light(Qt::black, QColor(240, 240, 240), Qt::white, Qt::darkGray, Qt::gray, Qt::black, Qt::white);
    QVERIFY(!Dark(light));
    QVERIFY(Dark(widgets::PaletteFor(ColourScheme::Dark, light)));
    // Light does not lighten anything: like no preference, it hands back the palette it was given.
    QCOMPARE(widgets::PaletteFor(ColourScheme::Light, light), light);
    QCOMPARE(widgets::PaletteFor(ColourScheme::NoPreference, light), light);
    // A desktop palette that is dark already is the desktop's choice, and stays.
    const QPalette darkAlready = widgets::PaletteFor(ColourScheme::Dark, light);
    QCOMPARE(widgets::PaletteFor(ColourScheme::Dark, darkAlready), darkAlready);
}

void ColourSchemeTest::TheApplicationFollowsThePortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY2(bus.isConnected(), "runs on a session bus of its own");
    // Kept from before any follower exists, as the palette that must return whenever dark is not
    // wanted.
    const QPalette desktop = QApplication::palette();
    // On a desktop that starts out dark, the later checks for a dark palette would prove nothing.
    QVERIFY(!Dark(desktop));
    {
        // Without a portal nothing changes.
        widgets::ColourSchemeFollower follower;
        QCOMPARE(follower.Scheme(), ColourScheme::NoPreference);
        QCOMPARE(QApplication::palette(), desktop);
    }
    FakePortal portal;
    portal.Scheme = 1;
    // The object goes up before the service name, so whoever finds the name can already call Read.
    QVERIFY(bus.registerObject(u"/org/freedesktop/portal/desktop"_qs, &portal, QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(u"org.freedesktop.portal.Desktop"_qs));
    {
        widgets::ColourSchemeFollower follower;
        // Compared without waiting: the follower must know the scheme by the time its constructor
        // returns.
        QCOMPARE(follower.Scheme(), ColourScheme::Dark);
        QVERIFY(Dark(QApplication::palette()));
        // Sends the change without touching portal.Scheme, which stays 1. Reaching Light therefore
        // shows that the follower takes the value from the signal and does not read it again.
        auto announce = [&](uint scheme) {
            QDBusMessage changed = QDBusMessage::createSignal(u"/org/freedesktop/portal/desktop"_qs, u"org.freedesktop.portal.Settings"_qs,
                                                              u"SettingChanged"_qs);
            // The signal wraps the number once, where Read wraps it twice.
            changed << u"org.freedesktop.appearance"_qs << u"color-scheme"_qs << QVariant::fromValue(QDBusVariant(QVariant(scheme)));
            // A failure here leaves only the lambda; the waiting comparison after the call still
            // runs.
            QVERIFY(bus.send(changed));
        };
        announce(2);
        // The signal arrives through the event loop, so this keeps processing events until the
        // scheme matches or the wait runs out.
        QTRY_COMPARE(follower.Scheme(), ColourScheme::Light);
        QCOMPARE(QApplication::palette(), desktop);
        // Going dark again shows that the light step left the follower still listening.
        announce(1);
        QTRY_COMPARE(follower.Scheme(), ColourScheme::Dark);
        QVERIFY(Dark(QApplication::palette()));
    }
    // Gone, it leaves the desktop's palette behind.
    QCOMPARE(QApplication::palette(), desktop);
    bus.unregisterService(u"org.freedesktop.portal.Desktop"_qs);
}

// Creates the QApplication whose palette the last test reads and the follower changes.
QTEST_MAIN(ColourSchemeTest)
#include "colour_scheme_test.moc"
