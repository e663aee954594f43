#pragma once
// What the terminal player tells a player whose folder has no keyword file: it has
// no Controls dialog to write one, so the player copies the sample file.

#include <optional>
#include <string>

namespace game::tty {

// The advice when controlsFile does not exist, naming the sample keyword file
// when it is there; nothing when controlsFile exists (or cannot be told apart).
std::optional<std::string> MissingKeywordFileAdvice(const std::string& controlsFile, const std::string& sampleFile);

} // namespace game::tty
