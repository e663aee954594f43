#pragma once
// The forms are designed in "MS Sans Serif", which this platform does not have.
// It is drawn in an installed sans-serif of the same point size instead, chosen
// so that every caption fits the box the design gives it: Liberation Sans (the
// widths of Arial) does, in both programs' windows; the DejaVu faces are wider
// and clip some.

namespace widgets {

// Safe to call more than once; each window calls it before building its widgets.
void SubstituteDesignFont();

} // namespace widgets
