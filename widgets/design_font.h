#pragma once
// The forms are designed in "MS Sans Serif", which this platform does not have.
// It is drawn in an installed sans-serif of the same point size instead: the
// editor's in a condensed one, whose captions fit its label widths as the
// original font's do, the game's windows in the regular one.

namespace widgets {

enum class DesignFontWidth { Regular, Condensed };

// Safe to call more than once; each window calls it before building its widgets.
void SubstituteDesignFont(DesignFontWidth width);

} // namespace widgets
