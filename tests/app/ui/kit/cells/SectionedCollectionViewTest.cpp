/*
 * Checks grids of several sections at two levels: FlowLayoutPass on its own, which turns section
 * metrics into frames, and a live CollectionView whose delegate supplies sizes, insets, spacing
 * and headers per section. The fixture's data source records which cells are asked for and how
 * often each item is shown and ended. Tests change its counts, then reload, update or scroll the
 * grid and compare frames, kept cells and those records. Animations are set to finish at once, so
 * results can be read right after a call.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"

#include "app/platform/Animator.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/kit/cells/FlowLayoutPass.h"
#include "app/ui/kit/cells/RefreshControl.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include <map>

namespace kuldar {
namespace {

using Direction = CollectionViewFlowLayout::ScrollDirection;

// Builds the metrics of a section whose items share one size. Header and footer get the same
// extent both ways, so the value holds whether the section runs down or sideways; across the
// scrolling direction the layout stretches them to the full room.
FlowSection section(int count, QSizeF size, EdgeInsets inset = {}, double header = 0, double footer = 0) {
    FlowSection metrics;
    metrics.count = count;
    metrics.itemSize = [size](int) { return size; };
    metrics.inset = inset;
    metrics.headerSize = {header, header};
    metrics.footerSize = {footer, footer};
    return metrics;
}

// Sections follow each other: header, inset, lines, inset, footer; an empty section only its
// header and footer.
TEST(FlowLayoutPassTest, SectionsStackTheirHeadersInsetsLinesAndFooters) {
    // The first section ends at 60. The empty one adds only its footer, up to 80. The third has
    // its header to 110, an inset to 120, two lines of 100 with a gap of 10 to 330, and the lower
    // inset to 340.
    const FlowLayoutPass pass({section(1, {320, 60}), section(0, {100, 100}, {50, 0, 50, 0}, 0, 20),
                               section(5, {100, 100}, {10, 0, 10, 0}, 30)},
                              Direction::Vertical, 320, false);
    EXPECT_EQ(pass.frameForItem({0, 0}), QRectF(0, 0, 320, 60));
    EXPECT_EQ(pass.footerFrame(1), QRectF(0, 60, 320, 20)) << "no inset room for an empty section";
    EXPECT_EQ(pass.headerFrame(2), QRectF(0, 80, 320, 30));
    EXPECT_EQ(pass.frameForItem({2, 0}), QRectF(0, 120, 100, 100));
    EXPECT_EQ(pass.frameForItem({2, 4}), QRectF(110, 230, 100, 100)) << "columns share the room left over";
    EXPECT_EQ(pass.contentSize(), QSizeF(320, 340));
    // A header of no size and an item past the end both give a null frame instead of failing.
    EXPECT_TRUE(pass.headerFrame(0).isNull());
    EXPECT_TRUE(pass.frameForItem({2, 5}).isNull());
    // The strip from 100 to 130 touches the header and the first line, which starts at 120; only
    // the items of that line are returned.
    EXPECT_EQ(pass.itemsIn({0, 100, 320, 30}), QList<IndexPath>({{2, 0}, {2, 1}, {2, 2}}));
}

TEST(FlowLayoutPassTest, MixedSizesFillLinesAndHorizontalOrMirroredLayoutsTurnTheFrames) {
    FlowSection mixed;
    mixed.count = 4;
    const QList<QSizeF> sizes{{100, 40}, {150, 60}, {200, 40}, {50, 40}};
    mixed.itemSize = [sizes](int item) { return sizes[item]; };
    const FlowLayoutPass lines({mixed}, Direction::Vertical, 300, false);
    // The first line holds 100 and 150, as another 200 would not fit into 300. It is as high as
    // its tallest item, 60, so the item of 40 stands (60 - 40) / 2 = 10 lower.
    EXPECT_EQ(lines.frameForItem({0, 0}), QRectF(0, 10, 100, 40)) << "centred across its line";
    // The line's items take 250 of 300 points, and the single gap gets the remaining 50: 100 + 50
    // = 150.
    EXPECT_EQ(lines.frameForItem({0, 1}), QRectF(150, 0, 150, 60)) << "a full line reaches both sides";
    // The second line starts at 60 + 10 = 70. Its gap stays at 10 although 40 points are left
    // over, so the item stands at 200 + 10 = 210.
    EXPECT_EQ(lines.frameForItem({0, 3}), QRectF(210, 70, 50, 40)) << "the last line keeps the least spacing";

    const FlowLayoutPass row({section(3, {100, 80}, {0, 20, 0, 20})}, Direction::Horizontal, 100, false);
    // Insets are given as top, left, bottom, right. The third item stands at 20 + 2 * 110 = 240,
    // and the right inset brings the width to 340 + 20 = 360.
    EXPECT_EQ(row.frameForItem({0, 2}), QRectF(240, 0, 100, 80)) << "a one-line row runs sideways";
    EXPECT_EQ(row.contentSize(), QSizeF(360, 100));

    const FlowLayoutPass mirrored({section(2, {100, 100}, {0, 10, 0, 0}, 40)}, Direction::Vertical, 320, true);
    // Unmirrored, the item would start at the left inset of 10; mirrored, it starts at 320 - 10 -
    // 100 = 210. The header fills the whole width, so mirroring leaves it where it is.
    EXPECT_EQ(mirrored.frameForItem({0, 0}), QRectF(210, 40, 100, 100));
    EXPECT_EQ(mirrored.headerFrame(0), QRectF(0, 0, 320, 40));
}

// Three sections as a content list has them: a bar, cards and a footer line; a header on the
// cards. Records the display hooks of every item.
class Sections : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
public:
    int numberOfSectionsInCollectionView(CollectionView&) override { return int(counts.size()); }
    // A section outside the list counts as empty, because value() returns 0 for an index out of
    // range.
    int numberOfItemsInSection(CollectionView&, int section) override { return counts.value(section); }
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& grid, const IndexPath& path) override {
        asked.append(path);
        CollectionViewCell* cell = grid.dequeueReusableCell("item", path);
        cell->setObjectName(QStringLiteral("%1.%2").arg(path.section).arg(path.row));
        return cell;
    }
    ReusableCell* viewForSupplementaryElementOfKind(CollectionView& grid, const QString& kind, const IndexPath& path) override {
        ReusableCell* view = grid.dequeueReusableSupplementaryView(kind, "title", path);
        // The kind's last six letters and the section make the name, such as "Header1", by which a
        // test recognises the view.
        view->setObjectName(kind.right(6) + QString::number(path.section));
        return view;
    }
    // Cards have a fixed size; the other sections have rows as wide as the viewport, so each of
    // their items fills a line.
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& grid, const IndexPath& path) override {
        if (path.section == 1) return QSizeF(100, 100);
        return QSizeF(grid.viewport()->width(), 50);
    }
    // No value means that the delegate has nothing to say for that section; for insets and headers
    // the tests then expect no room at all.
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView&, int section) override {
        return section == 1 ? std::optional(EdgeInsets{10, 0, 10, 0}) : std::nullopt;
    }
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView&, int section) override {
        return section == 1 ? std::optional(10.0) : std::optional(0.0);
    }
    std::optional<QSizeF> referenceSizeForHeaderInSection(CollectionView&, int section) override {
        return section == 1 ? std::optional(QSizeF(40, 40)) : std::nullopt;
    }
    void willDisplayCell(CollectionView&, CollectionViewCell& cell, const IndexPath& path) override {
        ++shows[path];
        // The name is set while the cell is being filled, so this also checks that a cell is
        // announced only after it was filled, and for the right item.
        EXPECT_EQ(cell.objectName(), QStringLiteral("%1.%2").arg(path.section).arg(path.row));
    }
    void didEndDisplayingCell(CollectionView&, CollectionViewCell&, const IndexPath& path) override { ++ends[path]; }

    QList<int> counts{1, 30, 1};
    QList<IndexPath> asked;
    std::map<IndexPath, int> shows;
    std::map<IndexPath, int> ends;
};

class SectionedGrid : public test::ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        // The mode belongs to the Animator as a whole and not to this grid, so TearDown sets it
        // back for the tests that follow.
        Animator::setMode(Animator::Mode::Immediate);
        grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid.registerClass("item", [] { return new CollectionViewCell; });
        grid.registerClassForSupplementaryView(CollectionView::elementKindSectionHeader, "title", [] { return new ReusableCell; });
        grid.setDataSource(&sections);
        grid.setDelegate(&sections);
        grid.resize(320, 300);
        grid.show();
        grid.reloadData();
    }
    void TearDown() override {
        Animator::setMode(Animator::Mode::Real);
        ViewsFixture::TearDown();
    }
    void scrollTo(int y) { grid.verticalScrollBar()->setValue(y); }
    // Every item is shown exactly once more than it ended while it has a cell, as often otherwise.
    void expectDisplayBalanced() {
        const QList<IndexPath> visible = grid.visibleIndexPaths();
        // Goes through the items shown at least once. An item never ended has no entry in the
        // other map, and at() would throw for it, hence the count() first.
        for (const auto& [path, shown] : sections.shows) {
            const int ended = sections.ends.count(path) ? sections.ends.at(path) : 0;
            EXPECT_EQ(shown - ended, visible.contains(path) ? 1 : 0) << path.section << "." << path.row;
        }
    }

    // Stands before the grid so that it is destroyed after it, as the grid was given its address.
    Sections sections;
    CollectionView grid;
};

// The bar (50), the header (40), the inset (10), then rows of cards 110 apart.
TEST_F(SectionedGrid, SectionsTakeTheirOwnSizesInsetsAndHeaders) {
    EXPECT_EQ(grid.numberOfSections(), 3);
    EXPECT_EQ(grid.frameForItemAtIndexPath({0, 0}), QRect(0, 0, 320, 50));
    EXPECT_EQ(grid.frameForItemAtIndexPath({1, 3}), QRect(0, 210, 100, 100));
    ReusableCell* header = grid.supplementaryViewForElementKind(CollectionView::elementKindSectionHeader, {1, 0});
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->objectName(), "Header1");
    EXPECT_EQ(header->geometry(), QRect(0, 50, 320, 40));
    // In 300 points the rows of cards at 100 and 210 are in view; the next would start at 320, so
    // card 6 has no cell.
    EXPECT_EQ(grid.visibleIndexPaths(),
              QList<IndexPath>({{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}));
}

TEST_F(SectionedGrid, EachItemIsShownOnceAsItEntersAndEndedOnceAsItLeaves) {
    // Ten rows of cards end at 1190; with the inset of 10 and the last row of 50 the content is
    // 1250 high, which puts the bottom at 1250 - 300 = 950.
    const int bottom = grid.widget()->height() - grid.viewport()->height();
    for (int y : {120, 400, bottom, 500, 0, bottom, 0}) {
        scrollTo(y);
        expectDisplayBalanced();
    }
    // One show comes from SetUp; the bar then leaves at 120 and returns at 0, leaves again at the
    // bottom and returns at the last 0.
    EXPECT_EQ(sections.shows.at({0, 0}), 3) << "the bar left twice and came back twice";
    EXPECT_EQ(sections.ends.at({2, 0}), 2);

    sections.counts = {1, 2, 1};
    grid.reloadData();
    expectDisplayBalanced();
    sections.counts = {1, 1, 1};
    // The first argument is the section, the others are removals, insertions and moves within it.
    // The data source already has to report the new count.
    grid.performBatchUpdates(1, {1}, {}, {});
    expectDisplayBalanced();
    grid.reloadItemsAtIndexPaths({{0, 0}});
    expectDisplayBalanced();
    EXPECT_EQ(sections.ends.at({1, 1}), sections.shows.at({1, 1})) << "the removed item's cell ended";
}

TEST_F(SectionedGrid, BatchUpdatesAndSectionReloadsKeepTheCellsOfOtherSections) {
    CollectionViewCell* bar = grid.cellForItemAtIndexPath({0, 0});
    CollectionViewCell* second = grid.cellForItemAtIndexPath({1, 1});
    sections.asked.clear();
    sections.counts[1] = 29;
    grid.performBatchUpdates(1, {0}, {}, {});
    EXPECT_EQ(grid.cellForItemAtIndexPath({0, 0}), bar);
    EXPECT_EQ(grid.cellForItemAtIndexPath({1, 0}), second);
    // Cards 1 to 5 move up by one and keep their cells, so only the sixth place needs a new one.
    EXPECT_EQ(sections.asked, QList<IndexPath>({{1, 5}})) << "only the item that moved into view";

    sections.asked.clear();
    sections.counts[1] = 2;
    grid.reloadSections({1});
    EXPECT_EQ(grid.cellForItemAtIndexPath({0, 0}), bar);
    // With two cards the section ends at 100 + 100 + 10 = 210, which brings the last row into
    // view. It is asked for because it had no cell yet, not because its section was reloaded.
    EXPECT_EQ(sections.asked, QList<IndexPath>({{1, 0}, {1, 1}, {2, 0}}));

    sections.counts = {1, 2};
    grid.reloadSections({1});
    EXPECT_EQ(grid.numberOfSections(), 2) << "a change in the sections reloads everything";
    sections.counts = {1, 4};
    // The update names section 0, which is unchanged, while section 1 grew from two items to four.
    // The counts of the sections not named are compared as well.
    grid.performBatchUpdates(0, {}, {}, {});
    EXPECT_EQ(grid.numberOfItemsInSection(1), 4) << "an update that misses a section's change reloads everything";
}

TEST_F(SectionedGrid, ScrollingAnItemToAnEdgeStopsAtTheContentsEnds) {
    // Card 9 opens the fourth row of cards, at 100 + 3 * 110 = 430. To put its lower edge at the
    // bottom of the view, the grid scrolls to 530 - 300 = 230.
    grid.scrollToItemAtIndexPath({1, 9}, CollectionView::ScrollPosition::Top, false);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 430);
    EXPECT_TRUE(grid.visibleIndexPaths().contains(IndexPath{1, 9}));
    grid.scrollToItemAtIndexPath({1, 9}, CollectionView::ScrollPosition::Bottom, false);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 230);
    // Card 4 runs from 210 to 310, so its middle is at 260, and half the view above that is 260 -
    // 150 = 110.
    grid.scrollToItemAtIndexPath({1, 4}, CollectionView::ScrollPosition::CenteredVertically, false);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 110);
    // The last row starts at 1200, beyond the furthest offset of 950, so the scroll stops there.
    // In the same way the bar's lower edge would need 50 - 300 = -250 and gets 0.
    grid.scrollToItemAtIndexPath({2, 0}, CollectionView::ScrollPosition::Top, false);
    EXPECT_EQ(grid.verticalScrollBar()->value(), grid.verticalScrollBar()->maximum());
    grid.scrollToItemAtIndexPath({0, 0}, CollectionView::ScrollPosition::Bottom, true);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    grid.scrollToItemAtIndexPath({5, 0}, CollectionView::ScrollPosition::Top, false);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0) << "an item outside the grid moves nothing";
}

TEST_F(SectionedGrid, AHorizontalGridRunsItsSectionsSideways) {
    grid.collectionViewLayout().setScrollDirection(Direction::Horizontal);
    // The first section is empty and takes no room, so the second one's header starts at 0.
    // Between the upper and lower insets at most 280 points are left, enough for two cards of 100
    // but not three, so card 2 opens the next column at 40 + 100 + 10 = 150.
    sections.counts = {0, 12};
    grid.reloadData();
    EXPECT_EQ(grid.frameForItemAtIndexPath({1, 0}).left(), 40) << "the header stands at the left";
    EXPECT_EQ(grid.frameForItemAtIndexPath({1, 1}).left(), 40) << "columns fill down the height first";
    EXPECT_EQ(grid.frameForItemAtIndexPath({1, 2}).left(), 150);
    EXPECT_FALSE(grid.visibleIndexPaths().contains(IndexPath{1, 11}));
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    EXPECT_TRUE(grid.visibleIndexPaths().contains(IndexPath{1, 11}));
    EXPECT_FALSE(grid.visibleIndexPaths().contains(IndexPath{1, 0}));
    expectDisplayBalanced();
}

// Three notches of the wheel upwards at the top pull the control once; the content moves down
// under it until the owner ends it.
TEST_F(SectionedGrid, PullingPastTheTopRefreshesOnce) {
    auto* control = new RefreshControl;
    control->setTintColor(Qt::red);
    grid.setRefreshControl(control);
    QSignalSpy pulled(control, &RefreshControl::valueChanged);
    // Sends one notch upwards, 120 in Qt's units, straight to the viewport. The event is handled
    // before the call returns, so the results can be read at once.
    auto wheelUp = [&] {
        QWheelEvent wheel(QPointF(100, 100), grid.viewport()->mapToGlobal(QPointF(100, 100)), {}, QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &wheel);
    };
    scrollTo(50);
    for (int i = 0; i < 3; ++i) wheelUp();
    EXPECT_EQ(pulled.count(), 0) << "the wheel scrolled back to the top first";
    scrollTo(0);
    // More notches than one pull needs: those that arrive while the control is refreshing must not
    // send the signal again.
    for (int i = 0; i < 6; ++i) wheelUp();
    EXPECT_EQ(pulled.count(), 1);
    EXPECT_TRUE(control->isRefreshing());
    EXPECT_TRUE(control->isVisible());
    // While refreshing, the content starts below the control, so the first item's frame moves down
    // by the control's height and returns to 0 at the end.
    EXPECT_EQ(grid.frameForItemAtIndexPath({0, 0}).top(), RefreshControl::height);
    EXPECT_EQ(control->tintColor(), QColor(Qt::red));

    control->endRefreshing();
    EXPECT_FALSE(control->isRefreshing());
    EXPECT_EQ(grid.frameForItemAtIndexPath({0, 0}).top(), 0);
    control->beginRefreshing();
    EXPECT_EQ(pulled.count(), 1) << "beginning by hand sends nothing";
}

}  // namespace
}  // namespace kuldar
