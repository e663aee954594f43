#pragma once
// The form is designed in "MS Sans Serif", which this platform does not have. It is
// drawn in a narrow sans-serif of the same point size, whose captions fit the
// design's label widths as the original font's do.

namespace editor {

// Safe to call more than once; the window calls it before building its widgets.
void SubstituteDesignFont();

} // namespace editor
