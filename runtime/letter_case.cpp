#include "runtime/letter_case.h"

#include "runtime/ansi.h"
#include "runtime/errors.h"

#include <array>
#include <locale.h>
#include <wctype.h>

namespace runtime {

namespace {

using CaseTable = std::array<char, 256>;

// The pairs come from Unicode's case mapping of each byte's character, as the C
// library's built-in UTF-8 locale knows it, so they follow the code page's own
// table instead of a list of letters. The player's locale plays no part: a Turkish
// one would turn i into a letter the keywords do not hold.
CaseTable BuildTable(wint_t (*change)(wint_t, locale_t))
{
    locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    if (unicode == locale_t{})
        throw Error("The C library has no C.UTF-8 locale for letter case");
    CaseTable table{};
    for (unsigned byte = 0; byte < table.size(); ++byte) {
        const auto character = static_cast<wint_t>(AnsiToUnicode(static_cast<unsigned char>(byte)));
        const auto changed = UnicodeToAnsi(static_cast<char32_t>(change(character, unicode)));
        table[byte] = static_cast<char>(changed ? *changed : byte);
    }
    freelocale(unicode);
    return table;
}

std::string Changed(std::string_view text, const CaseTable& table)
{
    std::string result(text);
    for (char& c : result)
        c = table[static_cast<unsigned char>(c)];
    return result;
}

} // namespace

std::string UpperCase(std::string_view text)
{
    static const CaseTable upper = BuildTable(towupper_l);
    return Changed(text, upper);
}

std::string LowerCase(std::string_view text)
{
    static const CaseTable lower = BuildTable(towlower_l);
    return Changed(text, lower);
}

} // namespace runtime
