#include "editor/design_font.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace editor {

void SubstituteDesignFont()
{
    // The first one installed wins; "Sans Serif" lets fontconfig pick when none is.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans Narrow"),
                                QStringLiteral("Sans Serif")});
}

} // namespace editor
