#include "widgets/design_font.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace widgets {

void SubstituteDesignFont(DesignFontWidth width)
{
    // The first one installed wins; "Sans Serif" lets fontconfig pick when none is.
    const QStringList families = width == DesignFontWidth::Condensed
        ? QStringList{QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("Sans Serif")}
        : QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), families);
}

} // namespace widgets
