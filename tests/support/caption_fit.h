#pragma once
// Whether the captions of a form's labels and buttons fit the boxes they were
// designed for, in the font they are drawn in.

#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace test_support {

struct CaptionFit {
    QString Name;    // the control's object name
    QString Caption;
    QSize Needed;    // what the caption takes, wrapped where the label wraps
    QSize Box;       // where the control draws it

    bool Fits() const { return Needed.width() <= Box.width() && Needed.height() <= Box.height(); }
};

// Every label and button of the form (not of the windows it owns) that has a
// caption, in the order of the form's children.
std::vector<CaptionFit> CaptionFits(const QWidget& form);

// The names of those, and of those whose captions do not fit, each with what it needs.
QStringList Names(const std::vector<CaptionFit>& fits);
QStringList Misfits(const std::vector<CaptionFit>& fits);

} // namespace test_support
