#pragma once
// The Controls dialog's fields as data, and its rules for what is typed into them,
// so that every front end's dialog shows the same fields and refuses the same edits.

#include "game/core/controls.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct KeywordField {
    std::string_view Name;           // as the player knows the command; the edit is "edt" + Name
    std::string_view Label;          // the caption beside or above the edit
    std::string_view AccessibleName; // what a screen reader calls the edit
    std::string TKontrole::*Keyword;
};

// In the keyword file's order, which is the dialog's tab order.
inline constexpr std::array<KeywordField, 8> KeywordFields{{
    {"Help", "- Display help about commands", "Help keyword", &TKontrole::Help},
    {"Quit", "- Quit Game", "Quit keyword", &TKontrole::Quit},
    {"Look", "- Look around you", "Look keyword", &TKontrole::Look},
    {"Go", "- Move to other room", "Go keyword", &TKontrole::Go},
    {"West", "West", "West direction word", &TKontrole::West},
    {"East", "East", "East direction word", &TKontrole::East},
    {"North", "North", "North direction word", &TKontrole::North},
    {"South", "South", "South direction word", &TKontrole::South},
}};

// What the player typed into each field, as UTF-8, in KeywordFields' order.
using TypedKeywords = std::array<std::string, KeywordFields.size()>;

// What the dialog's Ok makes of the typed keywords.
struct KeywordCheck {
    // The fields left empty, named; Ok refuses while there are any, since an
    // empty keyword is a command nobody can type.
    std::vector<std::string_view> Empty;
    // The characters the code page lacks, each once, as UTF-8: they are stored as "?".
    std::string Unheld;
    // The keywords to store: in the code page, upper-cased.
    TKontrole Stored;

    // The message that refuses the edits; empty when Ok may store them.
    std::string Refusal() const;
    // The message once they are stored; empty when there is nothing to say.
    std::string AfterStoring() const;
};

KeywordCheck CheckKeywords(const TypedKeywords& typed);

} // namespace game
