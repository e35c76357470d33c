/*
 * Checks a grid of equal items, first through the flow layout's arithmetic alone and then through
 * a live CollectionView. One fixture object is both data source and delegate: the grid asks it for
 * cells, and it logs the requests, the cells made and the selections. The tests change the names,
 * tell the grid of the change, then compare the cells on show and the log with what should have
 * happened. Since the grid takes its contents from the names, these must be changed before the
 * grid is told.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/Click.h"

#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/views/LayerPicturePool.h"
#include "app/ui/kit/views/ScrollView.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace kuldar {
namespace {

// Items named by text; counts the cells it is asked for and the cells made.
class Items : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    int numberOfItemsInSection(CollectionView&, int) override { return int(names.size()); }
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& grid, const IndexPath& path) override {
        // The log keeps the order of the requests and any repeats, so comparing it with a list
        // shows exactly which items were rebuilt.
        asked.append(path.row);
        CollectionViewCell* cell = grid.dequeueReusableCell("item", path);
        cell->setObjectName(names.value(path.row));
        return cell;
    }
    void didSelectItemAtIndexPath(CollectionView&, const IndexPath& path) override { selected.append(path.row); }

    QStringList names;
    QList<int> asked;
    QList<int> selected;
    int made = 0;
};

class CollectionViews : public test::ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        // Three items of 100 with two gaps of 10 need exactly 320 points, so a bar taking room
        // from the width would cost a column.
        grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The maker runs only when a new cell is needed, which lets a test tell a reused cell from
        // a new one.
        grid.registerClass("item", [this] {
            ++items.made;
            return new CollectionViewCell;
        });
        grid.setDataSource(&items);
        grid.setDelegate(&items);
        grid.collectionViewLayout().setItemSize({100, 100});
        grid.resize(320, 230);
        grid.show();
    }

    // Fills the grid with items named "0", "1" and so on. The log is cleared after the reload, so
    // a test sees only the requests it causes itself; the count of cells made runs on.
    void show(int count) {
        items.names.clear();
        for (int i = 0; i < count; ++i) items.names.append(QString::number(i));
        grid.reloadData();
        items.asked.clear();
    }
    // The names shown in the grid, item by item (empty for an item without a cell).
    QStringList shown() const {
        QStringList names;
        for (int i = 0; i < grid.numberOfItemsInSection(0); ++i) {
            const CollectionViewCell* cell = grid.cellForItemAtIndexPath({0, i});
            names.append(cell ? cell->objectName() : QString());
        }
        return names;
    }

    // Declared before the grid and therefore destroyed after it, so the data source and delegate
    // outlive the grid that was given their address.
    Items items;
    CollectionView grid;
};

TEST(CollectionViewFlowLayoutTest, RowsReachBothSidesWithTheRoomLeftBetweenItems) {
    CollectionViewFlowLayout layout;
    layout.setItemSize({100, 100});
    EXPECT_EQ(layout.columns(320), 3);
    EXPECT_EQ(layout.frameForItem(1, 320), QRectF(110, 0, 100, 100));
    EXPECT_EQ(layout.frameForItem(5, 320), QRectF(220, 110, 100, 100));
    EXPECT_EQ(layout.frameForItem(0, 320, true), QRectF(220, 0, 100, 100));
    // Three items leave 340 - 300 = 40 points, 20 for each of the two gaps, so the third item
    // starts at 2 * (100 + 20) = 240.
    EXPECT_EQ(layout.frameForItem(2, 340), QRectF(240, 0, 100, 100)) << "the extra room goes between the items";
    // An item wider than the room still gets a column; a count of zero would leave no way to place
    // it.
    EXPECT_EQ(layout.columns(50), 1);
    // Seven items in three columns make three rows: 3 * 100 + 2 * 10 = 320, with no gap after the
    // last row.
    EXPECT_DOUBLE_EQ(layout.contentHeight(7, 320), 320);
    // Three such widths and two gaps add up to 321 only on paper. Rounding in the division may
    // push the sum slightly over, and that must not drop the third column.
    layout.setItemSize({(321 - 20) / 3.0, 10});
    EXPECT_EQ(layout.columns(321), 3) << "a third of the room fits three times";
}

// 230 points show the first three rows (the third in part); the rest have no cells.
TEST_F(CollectionViews, OnlyItemsInViewHaveCellsAndScrolledOutCellsAreReused) {
    show(60);
    EXPECT_EQ(items.made, 9);
    EXPECT_EQ(shown().mid(0, 10), QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", ""}));
    EXPECT_EQ(grid.frameForItemAtIndexPath({0, 4}), QRect(110, 110, 100, 100));

    // Twenty rows are 20 * 110 - 10 = 2190 points high, so the grid stops at 2190 - 230 = 1960.
    // Rows 17 to 19 are then in view, nine items again, and the nine cells made at the start are
    // enough.
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    EXPECT_EQ(items.made, 9) << "the cells scrolled out are handed out again";
    EXPECT_EQ(shown().last(), "59");
    EXPECT_EQ(shown().first(), "");
}

// The pictures the layers of cells scrolled out let go wait for the cells scrolled in only while
// a list shows: they go when it is hidden or destroyed.
TEST_F(CollectionViews, TheLayersPicturesAreKeptOnlyWhileAListShows) {
    LayerPicturePool& pool = LayerPicturePool::shared();
    const auto keepOne = [&] { pool.give(QImage(64, 64, QImage::Format_ARGB32_Premultiplied)); };
    keepOne();
    EXPECT_GT(pool.keptBytes(), 0);
    grid.hide();
    EXPECT_EQ(pool.keptBytes(), 0);
    keepOne();
    EXPECT_EQ(pool.keptBytes(), 0);
    {
        // The second list is shown, hidden and shown again, then destroyed while visible. Each of
        // these must be counted once: a show counted twice would keep pictures after the last list
        // went, a hide counted twice would drop them too early.
        CollectionView other;
        other.show();
        grid.show();
        other.hide();
        other.show();
        keepOne();
    }
    EXPECT_GT(pool.keptBytes(), 0) << "the list still shown holds them";
    grid.hide();
    EXPECT_EQ(pool.keptBytes(), 0);
}

TEST_F(CollectionViews, ABatchUpdateKeepsTheCellsOfItemsItDoesNotName) {
    show(6);
    const QList<CollectionViewCell*> before = [&] {
        QList<CollectionViewCell*> cells;
        for (int i = 0; i < 6; ++i) cells.append(grid.cellForItemAtIndexPath({0, i}));
        return cells;
    }();
    // 0 1 2 3 4 5 -> remove 1, insert "new" at 0, move 5 to 1.
    items.names = {"new", "5", "0", "2", "3", "4"};
    // The arguments are removals, insertions and moves. Removals and the start of a move are
    // positions in the old order; insertions and the end of a move are positions in the new one.
    grid.performBatchUpdates({1}, {0}, {{5, 1}});

    EXPECT_EQ(shown(), items.names);
    EXPECT_EQ(items.asked, QList<int>({0})) << "only the inserted item is asked for";
    // Comparing pointers shows that the cell itself travelled with its item and was not merely
    // filled again with the same name.
    EXPECT_EQ(grid.cellForItemAtIndexPath({0, 1}), before[5]);
    EXPECT_EQ(grid.cellForItemAtIndexPath({0, 2}), before[0]);
    EXPECT_EQ(grid.cellForItemAtIndexPath({0, 5}), before[4]);

    items.asked.clear();
    grid.reloadItemsAtIndexPaths({{0, 3}});
    EXPECT_EQ(items.asked, QList<int>({3}));
}

TEST_F(CollectionViews, AnUpdateThatDoesNotAddUpShowsEverythingAnew) {
    show(4);
    items.names = {"0", "1", "2"};
    // Four items less none plus none is not the three the data source now reports, so single
    // changes cannot be trusted and all items are asked for.
    grid.performBatchUpdates({}, {}, {});  // says nothing of the item that went
    EXPECT_EQ(shown(), items.names);
    EXPECT_EQ(items.asked, QList<int>({0, 1, 2}));

    items.asked.clear();
    // Here the count does add up, 3 - 1 + 1 = 3, but item 0 cannot both go and move, so this too
    // ends in a full reload.
    grid.performBatchUpdates({0}, {0}, {{0, 1}});  // the removed item moves too
    EXPECT_EQ(items.asked, QList<int>({0, 1, 2}));
}

TEST_F(CollectionViews, AClickSelectsTheItem) {
    show(6);
    QWidget* window = grid.window();
    // Item 4 is in the second row and second column, from (110, 110) to (210, 210), so the click
    // lands in its middle.
    test::clickAt(*window, grid.mapTo(window, QPoint(160, 160)));
    EXPECT_EQ(items.selected, QList<int>({4}));
    test::clickAt(*window, grid.mapTo(window, QPoint(105, 50)));  // between two items
    EXPECT_EQ(items.selected, QList<int>({4}));
}

// A row of items that scrolls sideways inside a page: the wheel's up and down scroll the page
// wherever the pointer is; a sideways wheel or Shift scrolls the row.
TEST_F(CollectionViews, TheWheelOverASidewaysRowScrollsThePageUnlessItTurnsSidewaysOrWithShift) {
    ScrollView page;
    page.setWidgetResizable(false);
    auto* content = new QWidget;
    content->resize(320, 1000);
    page.setWidget(content);
    page.resize(320, 400);
    // Giving a widget a new parent hides it, hence the second call to show below.
    grid.setParent(content);
    grid.collectionViewLayout().setScrollDirection(CollectionViewFlowLayout::ScrollDirection::Horizontal);
    grid.setGeometry(0, 100, 320, 110);
    grid.show();
    page.show();
    show(12);
    struct Turn {
        const char* name;
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        bool pageMoves, rowMoves;
    };
    const Turn turns[] = {
        {"down", {0, -120}, Qt::NoModifier, true, false},
        {"sideways", {-120, 0}, Qt::NoModifier, false, true},
        {"down with Shift", {0, -120}, Qt::ShiftModifier, false, true},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.name);
        // Both bars go back to the start before each turn, so a movement seen afterwards comes
        // from that turn alone.
        page.verticalScrollBar()->setValue(0);
        grid.horizontalScrollBar()->setValue(0);
        const QPointF at(160, 50);
        QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), {}, turn.angle, Qt::NoButton, turn.modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &wheel);
        EXPECT_EQ(page.verticalScrollBar()->value() > 0, turn.pageMoves);
        EXPECT_EQ(grid.horizontalScrollBar()->value() > 0, turn.rowMoves);
        EXPECT_LT(grid.horizontalScrollBar()->value(), grid.horizontalScrollBar()->pageStep()) << "a step, not a page";
    }
    // The page deletes its content along with the content's children. The grid is a member of the
    // fixture, so it has to leave the page before the page goes out of scope, or it would be
    // destroyed twice.
    grid.setParent(nullptr);
}

}  // namespace
}  // namespace kuldar
