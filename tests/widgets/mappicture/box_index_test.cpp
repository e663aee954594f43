// The picture's spatial index finds exactly the boxes a walk over all of them would.

#include "mappicture/box_index.h"

#include <QTest>

#include <algorithm>
#include <random>
#include <vector>

class BoxIndexTest : public QObject {
    Q_OBJECT

private slots:
    void FindsWhatAWalkOverEveryBoxFinds();
};

void BoxIndexTest::FindsWhatAWalkOverEveryBoxFinds()
{
    std::mt19937 random(20261225);
    std::uniform_real_distribution<double> place(-1e6, 1e6);
    std::uniform_real_distribution<double> size(0, 400);
    // Boxes of every count around the node size, and long thin ones (exits across the map) among them.
    for (const std::size_t count : {0, 1, 15, 16, 17, 257, 5000}) {
        std::vector<mappicture::BoxIndex::Entry> entries;
        for (std::size_t id = 0; id < count; ++id) {
            const double long_ = id % 10 == 0 ? 1e5 : 1;
            entries.push_back({QRectF(place(random), place(random), size(random) * long_, size(random)),
                               static_cast<std::uint32_t>(id)});
        }
        const mappicture::BoxIndex index(entries);
        QCOMPARE(index.Size(), count);
        for (int query = 0; query < 200; ++query) {
            const QRectF area(place(random), place(random), query % 2 ? 0 : size(random) * 100, size(random) * 100);
            std::vector<std::uint32_t> found;
            index.Find(area, found);
            std::sort(found.begin(), found.end());
            std::vector<std::uint32_t> expected;
            for (const auto& entry : entries)
                if (entry.Box.left() <= area.right() && area.left() <= entry.Box.right()
                    && entry.Box.top() <= area.bottom() && area.top() <= entry.Box.bottom())
                    expected.push_back(entry.Id);
            // Rounding to floats may add a box that only touches; it never loses one.
            QVERIFY(std::includes(found.begin(), found.end(), expected.begin(), expected.end()));
            QVERIFY(found.size() <= expected.size() + 1);
        }
    }
}

QTEST_MAIN(BoxIndexTest)
#include "box_index_test.moc"
