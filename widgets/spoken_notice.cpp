/*
 * Announces a text by sending an accessibility event for a hidden widget. AddTo installs the
 * interface factory and nests the notice in a hidden bar inside the window; Say stores the text
 * and sends the event, and whoever handles it reads the text back through the notice's accessible
 * name.
 */
#include "widgets/spoken_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace widgets {

namespace {

// The bar only gives the notice the status bar a reader looks for above it.
class NoticeBar final : public QWidget {
public:
    explicit NoticeBar(QWidget& window) : QWidget(&window) {}
};

class NoticeAccessible final : public QAccessibleWidget {
public:
    explicit NoticeAccessible(SpokenNotice& notice) : QAccessibleWidget(&notice, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const SpokenNotice*>(widget())->Text();
        return QAccessibleWidget::text(kind);
    }

    // Never drawn, yet shown to the reader each time it speaks.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = false;
        state.offscreen = false;
        return state;
    }
};

QAccessibleInterface* NoticeInterface(const QString& /*className*/, QObject* object)
{
    if (auto* notice = qobject_cast<SpokenNotice*>(object))
        return new NoticeAccessible(*notice);
    // NoticeBar has no Q_OBJECT, so qobject_cast cannot tell it from other widgets; dynamic_cast
    // can. The nullptr below leaves other objects to Qt's remaining factories.
    if (auto* bar = dynamic_cast<NoticeBar*>(object))
        return new QAccessibleWidget(bar, QAccessible::StatusBar);
    return nullptr;
}

SpokenNotice::Listener& CurrentListener()
{
    static SpokenNotice::Listener listener = &QAccessible::updateAccessibility;
    return listener;
}

} // namespace

void SpokenNotice::SendTo(Listener listener)
{
    CurrentListener() = listener ? listener : &QAccessible::updateAccessibility;
}

SpokenNotice& SpokenNotice::AddTo(QWidget& window)
{
    // The static runs the installation once, however many windows get a notice.
    static const bool installed = (QAccessible::installFactory(&NoticeInterface), true);
    (void)installed;
    auto* bar = new NoticeBar(window);
    // An explicit hide keeps the bar hidden when the window is shown, which would otherwise show
    // its children too.
    bar->hide();
    return *new SpokenNotice(*bar);
}

SpokenNotice::SpokenNotice(QWidget& bar) : QWidget(&bar) {}

void SpokenNotice::Say(const QString& text)
{
    // Stored before the event goes out, because a listener may ask for the name during the call.
    text_ = text;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    CurrentListener()(&shown);
}

} // namespace widgets
