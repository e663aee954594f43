#pragma once
// Descriptions in the memo: the room holds a byte string of the code page with
// any line breaks; the memo shows it as lines, and what the author typed is
// stored back with CR LF between the lines.

#include <QString>

#include <string>
#include <string_view>

class QPlainTextEdit;

namespace editor {

// The memo's lines for a description: each CR LF, lone CR or lone LF one break ('\n').
QString MemoLines(std::string_view description);

// The memo's text as typed, its lines separated by '\n', every other character
// (no-break spaces among them) as it stands.
QString MemoLines(const QPlainTextEdit& memo);

// Shows a description; a memo that already holds its lines is left untouched.
void ShowDescription(QPlainTextEdit& memo, std::string_view description);

// The memo's text as typed, in UTF-8: its lines joined by CR LF, a break after
// the last line only where the author typed one.
std::string TypedText(const QPlainTextEdit& memo);

} // namespace editor
