/*
 * Measures the captions of a form's labels and buttons against the space they are drawn in.
 * CaptionFits walks the form's controls and has each label or button measured in its own font;
 * Names and Misfits then turn the resulting list into strings that a test can compare.
 */
#include "tests/support/caption_fit.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace test_support {

namespace {

CaptionFit LabelFit(const QLabel& label)
{
    const QFontMetrics metrics = label.fontMetrics();
    // contentsRect leaves out the frame but not the label's margin: with a margin of 2, contents
    // of 100x20 leave a box of 96x16.
    const QRect box = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    QSize needed(metrics.horizontalAdvance(label.text()), metrics.height());
    // The width is held to the box and the height left practically unbounded, so a caption that
    // wraps to too many lines shows up as too tall.
    if (label.wordWrap())
        needed = metrics.boundingRect(QRect(QPoint(), QSize(box.width(), QWIDGETSIZE_MAX)),
                                      int(label.alignment()) | Qt::TextWordWrap, label.text()).size();
    return {label.objectName(), label.text(), needed, box.size()};
}

CaptionFit ButtonFit(const QPushButton& button)
{
    QStyleOptionButton option;
    // initFrom copies only general widget state; the text and the default mark, which a style may
    // give extra room, are added by hand.
    option.initFrom(&button);
    option.text = button.text();
    if (button.isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    const QRect box = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QFontMetrics metrics = button.fontMetrics();
    return {button.objectName(), button.text(), QSize(metrics.horizontalAdvance(button.text()), metrics.height()),
            box.size()};
}

} // namespace

std::vector<CaptionFit> CaptionFits(const QWidget& form)
{
    std::vector<CaptionFit> fits;
    for (const QWidget* control : form.findChildren<QWidget*>()) {
        // Not the captions of windows that the form owns.
        if (control->window() != &form)
            continue;
        // Controls of other kinds and those without a caption add no entry.
        if (const auto* label = qobject_cast<const QLabel*>(control); label && !label->text().isEmpty())
            fits.push_back(LabelFit(*label));
        else if (const auto* button = qobject_cast<const QPushButton*>(control); button && !button->text().isEmpty())
            fits.push_back(ButtonFit(*button));
    }
    return fits;
}

QStringList Names(const std::vector<CaptionFit>& fits)
{
    QStringList names;
    for (const CaptionFit& fit : fits)
        names << fit.Name;
    return names;
}

QStringList Misfits(const std::vector<CaptionFit>& fits)
{
    QStringList misfits;
    // A caption 40 wide and 15 high in a box of 36x20 is reported as needs 40x15 of 36x20.
    for (const CaptionFit& fit : fits)
        if (!fit.Fits())
            misfits << QStringLiteral("%1 \"%2\" needs %3x%4 of %5x%6")
                           .arg(fit.Name, fit.Caption)
                           .arg(fit.Needed.width())
                           .arg(fit.Needed.height())
                           .arg(fit.Box.width())
                           .arg(fit.Box.height());
    return misfits;
}

} // namespace test_support
