#pragma once

class QLineEdit;

namespace widgets {

// Makes the box take a line of any length and keep only the first line of any text
// put into it (pasted, dropped, committed by an input method), as the platform's
// one-line boxes do, so that its text never holds a line break.
void MakeOneLineOfAnyLength(QLineEdit& edit);

} // namespace widgets
