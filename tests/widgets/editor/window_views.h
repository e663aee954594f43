#pragma once
// What the author reads off the editor's window, and the check that its lists
// follow the map.

#include "tests/widgets/editor/editor_fixture.h"

#include <QStringList>

class QAbstractItemView;

namespace editor::fixtures {

// The numbers first to last, as a list's entries.
QStringList Numbers(int first, int last);

// The compass as the author reads it: centre, top, left, bottom, right.
QStringList Compass(EditorFixture& editor);

// The lines of a list window ("Proveri mapu", "Uporedi sa…"), as shown.
QStringList RowTexts(const QAbstractItemView& list);

// The room chooser lists 1 to rooms and each exit chooser 0 to rooms.
void VerifyListsFollow(EditorFixture& editor, int rooms);

} // namespace editor::fixtures
