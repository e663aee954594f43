#pragma once
// The keywords the installed game plays with, for what stands in for it elsewhere
// (the editor's play-test, a published page).

#include "runtime/installation.h"

#include <optional>
#include <string>

namespace game {

// The keyword file that the installed game reads for this user: Controls.txt in
// $XDG_DATA_HOME/quorrin (~/.local/share/quorrin), where its launcher runs it.
std::string PlayerKeywordFile();

struct KeywordFileChoice {
    std::string File;
    bool Sample = false; // the shipped sample, since the player has no keyword file
};

// The player's keyword file when there is one (read or not), else the sample
// shipped with installation; nothing when neither is there.
std::optional<KeywordFileChoice> GameKeywordFile(const std::string& playerFile,
                                                 const std::optional<runtime::Installation>& installation);

} // namespace game
