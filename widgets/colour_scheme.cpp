/*
 * Keeps the application's palette in step with the desktop's light or dark preference, which it
 * reads over D-Bus from the settings portal. The follower saves the palette it finds, applies the
 * portal's present answer and then listens for changes. Both the first answer and later signals go
 * through SchemeOfPortalValue and Apply, and the saved palette comes back when the follower is
 * destroyed.
 */
#include "widgets/colour_scheme.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>

namespace widgets {

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString SettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString AppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString SchemeKey = QStringLiteral("color-scheme");
// A portal that does not answer at once is taken as none: the window must open.
constexpr int PortalTimeoutMs = 500;

// The call blocks the caller until the portal answers or the timeout passes. No bus, an error
// reply, a timeout or an empty reply all give NoPreference.
ColourScheme ReadPortalScheme()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return ColourScheme::NoPreference;
    QDBusMessage read = QDBusMessage::createMethodCall(PortalService, PortalPath, SettingsInterface, QStringLiteral("Read"));
    read << AppearanceGroup << SchemeKey;
    const QDBusMessage reply = bus.call(read, QDBus::Block, PortalTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return ColourScheme::NoPreference;
    return SchemeOfPortalValue(reply.arguments().front());
}

bool IsDark(const QPalette& palette)
{
    // Lightness runs from 0 to 255, so this splits the range in the middle.
    return palette.color(QPalette::Window).lightness() < 128;
}

} // namespace

ColourScheme SchemeOfPortalValue(const QVariant& value)
{
    QVariant inner = value;
    // The number may arrive wrapped in several variants, some still undecoded as a QDBusArgument.
    // Each turn takes off one layer, and the limit of four ends the loop whatever the sender
    // nests.
    for (int depth = 0; depth < 4; ++depth) {
        if (inner.canConvert<QDBusVariant>())
            inner = inner.value<QDBusVariant>().variant();
        else if (inner.canConvert<QDBusArgument>())
            inner = qdbus_cast<QDBusVariant>(inner.value<QDBusArgument>()).variant();
        else
            break;
    }
    // toUInt returns 0 for a value that is no number, so the flag is what tells that apart from a
    // real 0. Here both end as NoPreference, as does any number other than 1 and 2.
    bool number = false;
    const uint scheme = inner.toUInt(&number);
    if (!number)
        return ColourScheme::NoPreference;
    return scheme == 1 ? ColourScheme::Dark : scheme == 2 ? ColourScheme::Light : ColourScheme::NoPreference;
}

QPalette PaletteFor(ColourScheme scheme, const QPalette& desktop)
{
    // Only a wish for dark on a light desktop needs new colours. A desktop that is already dark
    // keeps its own, and Light does not lighten it.
    if (scheme != ColourScheme::Dark || IsDark(desktop))
        return desktop;
    // Starting from a copy keeps the desktop's colour for any role not set below.
    QPalette dark = desktop;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230), disabled(127, 127, 127);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Disabled widgets differ only in their text, which is greyed; the backgrounds are the
        // same in all three groups.
        const QColor shown = group == QPalette::Disabled ? disabled : text;
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::ToolTipBase, window);
        dark.setColor(group, QPalette::WindowText, shown);
        dark.setColor(group, QPalette::ButtonText, shown);
        dark.setColor(group, QPalette::Text, shown);
        dark.setColor(group, QPalette::ToolTipText, shown);
        dark.setColor(group, QPalette::PlaceholderText, disabled);
        dark.setColor(group, QPalette::BrightText, Qt::red);
        dark.setColor(group, QPalette::Link, QColor(120, 170, 255));
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
        // The bevel shades are derived from the window colour, so they follow it when it changes:
        // darker(150) divides its brightness by 1.5, taking 53 to about 35.
        dark.setColor(group, QPalette::Light, window.lighter(150));
        dark.setColor(group, QPalette::Midlight, window.lighter(125));
        dark.setColor(group, QPalette::Mid, window.darker(120));
        dark.setColor(group, QPalette::Dark, window.darker(150));
        dark.setColor(group, QPalette::Shadow, Qt::black);
    }
    return dark;
}

// desktop_ must be taken before Apply first runs, or it could hold the dark palette and the
// desktop's own would be lost.
ColourSchemeFollower::ColourSchemeFollower(QObject* parent) : QObject(parent), desktop_(QApplication::palette())
{
    Apply(ReadPortalScheme());
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        bus.connect(PortalService, PortalPath, SettingsInterface, QStringLiteral("SettingChanged"), this,
                    SLOT(SettingChanged(QString, QString, QDBusVariant)));
}

ColourSchemeFollower::~ColourSchemeFollower()
{
    QApplication::setPalette(desktop_);
}

void ColourSchemeFollower::SettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    // The portal sends this signal for every setting, so all but the colour scheme are ignored.
    if (group == AppearanceGroup && key == SchemeKey)
        Apply(SchemeOfPortalValue(value.variant()));
}

void ColourSchemeFollower::Apply(ColourScheme scheme)
{
    scheme_ = scheme;
    // Always worked out from the saved desktop palette, not the current one, so leaving Dark
    // brings back the original colours.
    QApplication::setPalette(PaletteFor(scheme, desktop_));
}

} // namespace widgets
