#include "widgets/one_line_edit.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace widgets {

namespace {

class FirstLineOnly final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& cursor) const override
    {
        const auto found = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
        if (found == text.cend())
            return Acceptable;
        const qsizetype lineBreak = found - text.cbegin();
        // The box held no line break before, so the inserted text holds it, and it ends at the cursor.
        const qsizetype insertedEnd = cursor > lineBreak ? cursor : text.size();
        text.remove(lineBreak, insertedEnd - lineBreak);
        cursor = static_cast<int>(lineBreak);
        return Acceptable;
    }
};

} // namespace

void MakeOneLineOfAnyLength(QLineEdit& edit)
{
    edit.setMaxLength(std::numeric_limits<int>::max());
    edit.setValidator(new FirstLineOnly(&edit));
}

} // namespace widgets
