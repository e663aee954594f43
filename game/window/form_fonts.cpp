#include "game/window/form_fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace game_window {

void SubstituteDesignFont()
{
    // The first one installed wins; "Sans Serif" lets fontconfig pick when none is.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Sans Serif")});
}

} // namespace game_window
