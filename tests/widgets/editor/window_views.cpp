/*
 * Reads the editor's labels and lists back as string lists, so that a test can compare a whole
 * view at once.
 */
#include "tests/widgets/editor/window_views.h"

#include <QAbstractItemView>
#include <QTest>

namespace editor::fixtures {

QStringList Numbers(int first, int last)
{
    QStringList numbers;
    for (int n = first; n <= last; ++n)
        numbers << QString::number(n);
    return numbers;
}

QStringList Compass(EditorFixture& editor)
{
    // Label 6 comes before 5 to give the header's order.
    return {editor.LabelText(3), editor.LabelText(4), editor.LabelText(6), editor.LabelText(5),
            editor.LabelText(7)};
}

QStringList RowTexts(const QAbstractItemView& list)
{
    const QAbstractItemModel& model = *list.model();
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 0).data().toString();
    return texts;
}

void VerifyListsFollow(EditorFixture& editor, int rooms)
{
    // A failed QCOMPARE returns from this helper only; the calling test runs on.
    QCOMPARE(editor.Rooms().RoomCount, rooms);
    QCOMPARE(editor.Entries(1), Numbers(1, rooms));
    for (int list = 2; list <= 5; ++list)
        QCOMPARE(editor.Entries(list), Numbers(0, rooms));
}

} // namespace editor::fixtures
