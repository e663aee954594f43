/*
 * Stores entered lines and walks a position over them.
 */
#include "game/core/command_history.h"

#include <utility>

namespace game {

void CommandHistory::Remember(const std::string& line)
{
    if (!line.empty() && (lines_.empty() || lines_.back() != line))
        lines_.push_back(line);
    position_ = lines_.size();
    typed_.clear();
}

std::optional<std::string> CommandHistory::Older(const std::string& shown)
{
    if (position_ == 0)
        return std::nullopt;
    if (position_ == lines_.size())
        typed_ = shown;
    // With lines a and b, position_ goes from 2 to 1 to 0: Older gives b, a, then nothing. Newer
    // then gives b and the typed text.
    return lines_[--position_];
}

std::optional<std::string> CommandHistory::Newer()
{
    if (position_ == lines_.size())
        return std::nullopt;
    if (++position_ == lines_.size())
        return std::exchange(typed_, std::string());
    return lines_[position_];
}

} // namespace game
