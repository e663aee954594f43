#pragma once
// The status box as a screen reader reads it: a read-only multi-line text whose
// characters, caret, selection and rows are the view's (a CR LF one line
// break). Every range it is asked for is read from the log as it is asked, and
// a word, sentence or paragraph is sought within the piece of a line shown at
// once, so a reader's question never costs the whole of a huge description.

namespace game::window {

// Makes every StatusView accessible so; once is enough, again does nothing.
void InstallStatusViewAccessible();

} // namespace game::window
