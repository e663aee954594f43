#include "widgets/design_font.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace widgets {

void SubstituteDesignFont()
{
    // The first one installed wins; the condensed DejaVu comes closest when Liberation
    // is missing, and "Sans Serif" lets fontconfig pick when neither is there.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed"),
                                QStringLiteral("Sans Serif")});
}

} // namespace widgets
