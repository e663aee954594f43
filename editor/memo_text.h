#pragma once
// Descriptions in the memo: the room holds a byte string of the code page with
// any line breaks; the memo shows it as lines, and what the author typed is
// stored back with CR LF between the lines. A line longer than the memo should
// lay out at once is shown in pieces that continue it, each a block of its own
// marked so (widgets/display_pieces.h), and joined again when it is read back:
// a description of any length shows at once and keeps every byte. A word longer
// than the memo's width is broken anywhere, for display only.

#include <string>
#include <string_view>

class QPlainTextEdit;

namespace editor {

// Shows a description; a memo that already holds it is left untouched.
void ShowDescription(QPlainTextEdit& memo, std::string_view description);

// The memo's text as typed, in UTF-8: its lines joined by CR LF, a break after
// the last line only where the author typed one, every other character (no-break
// spaces among them) as it stands.
std::string TypedText(const QPlainTextEdit& memo);

} // namespace editor
