/*
 * Checks and converts the typed keywords in one pass over the fields, leaving a result that the
 * two message methods read. Stored is filled even for an edit that is refused, so a caller asks
 * Refusal first and stores only when it is empty.
 */
#include "game/core/keyword_fields.h"

#include "game/core/texts.h"
#include "runtime/ansi.h"
#include "runtime/letter_case.h"

namespace game {

std::string KeywordCheck::Refusal() const
{
    if (Empty.empty())
        return {};
    std::string names;
    for (std::string_view name : Empty)
        names.append(names.empty() ? "" : ", ").append(name);
    return texts::EmptyKeywords(names);
}

std::string KeywordCheck::AfterStoring() const
{
    return Unheld.empty() ? std::string() : texts::UnheldInKeywords(Unheld);
}

KeywordCheck CheckKeywords(const TypedKeywords& typed)
{
    KeywordCheck check;
    std::string all;
    for (std::size_t i = 0; i < KeywordFields.size(); ++i) {
        const KeywordField& field = KeywordFields[i];
        if (typed[i].empty())
            check.Empty.push_back(field.Name);
        // Joined, so that one call looks through the fields together.
        all += typed[i];
        check.Stored.*field.Keyword = runtime::UpperCase(runtime::Utf8ToAnsiMarkingTheRest(typed[i]));
    }
    check.Unheld = runtime::UnheldCharacters(all);
    return check;
}

} // namespace game
