#pragma once
// The command lines typed in this session, for Up and Down in a command box, as
// shells and interpreters keep them: Up walks from the newest to older lines,
// Down back again, and Down past the newest gives back what was being typed.
// Lines are kept as given, whatever their encoding.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace game {

class CommandHistory {
public:
    // A line was entered: it becomes the newest, unless it is empty or repeats the
    // newest. Any walk ends, and the next Up starts from the newest again.
    void Remember(const std::string& line);

    // Up: the next older line. shown is what the box holds; when the walk starts it
    // is kept as the line being typed. Nothing when there is no older line.
    std::optional<std::string> Older(const std::string& shown);

    // Down: the next newer line, or past the newest the line that was being typed.
    // Nothing when no walk is going on.
    std::optional<std::string> Newer();

private:
    std::vector<std::string> lines_;
    std::size_t position_ = 0; // the line shown during a walk; lines_.size() when none is
    std::string typed_;
};

} // namespace game
