#pragma once
// The forms are designed in "MS Sans Serif", which this platform does not have;
// it is drawn in a sans-serif family of the same point size instead.

namespace game_window {

// Safe to call more than once; every form calls it before building its widgets.
void SubstituteDesignFont();

} // namespace game_window
