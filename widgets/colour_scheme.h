#pragma once
// Following the desktop's light or dark colour scheme. Qt 6.4 does not tell it,
// so it is read where desktops publish it: the freedesktop portal's setting
// org.freedesktop.appearance color-scheme, on the session bus, which also
// announces each change.

#include <QDBusVariant>
#include <QObject>
#include <QPalette>

namespace widgets {

enum class ColourScheme { NoPreference, Dark, Light };

// What a value of the portal's color-scheme stands for: 1 dark, 2 light,
// anything else (0 too) no preference. Variants inside variants are unwrapped.
ColourScheme SchemeOfPortalValue(const QVariant& value);

// The palette to show: the desktop's own, unless the desktop prefers dark and
// its palette is light; then a dark one of the same roles.
QPalette PaletteFor(ColourScheme scheme, const QPalette& desktop);

// Keeps the application's palette on the desktop's scheme, from construction
// until destruction. Without a session bus or a portal nothing changes.
class ColourSchemeFollower final : public QObject {
    Q_OBJECT

public:
    explicit ColourSchemeFollower(QObject* parent = nullptr);
    ~ColourSchemeFollower() override;

    ColourScheme Scheme() const { return scheme_; }

private slots:
    // The portal's SettingChanged signal; QtDBus connects signals by name only.
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void Apply(ColourScheme scheme);

    QPalette desktop_;
    ColourScheme scheme_ = ColourScheme::NoPreference;
};

} // namespace widgets
