#pragma once

#include "app/ui/kit/cells/RefreshControl.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegate.h"
#include "app/ui/kit/cells/CollectionViewFlowLayout.h"
#include "app/ui/kit/cells/FlowLayoutPass.h"
#include "app/ui/kit/cells/IndexPath.h"
#include "app/ui/kit/cells/ReusableCellPool.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/kit/views/ScrollView.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace kuldar {

class CollectionViewCell;
class CollectionViewDelegateFlowLayout;
class ReusableCell;

// A scrolling grid of items in sections, laid out by its flow layout (sizes, insets and spacings
// per section when the delegate is a CollectionViewDelegateFlowLayout), with optional section
// headers and footers, scrolling vertically or horizontally. Only the items in view have cells:
// cells scrolled out of view go back to the reuse pool and dequeueReusableCell hands them out
// again; the delegate hears of each cell once as it comes into view and once as it leaves.
// Changes that name their items (performBatchUpdates, reloadItemsAtIndexPaths, reloadSections)
// keep the cells of every other item as they are; reloadData asks for everything again.
// Main thread only.
class CollectionView : public ScrollView {
    Q_OBJECT
public:
    using CellFactory = std::function<CollectionViewCell*()>;
    using SupplementaryFactory = std::function<ReusableCell*()>;
    struct Move {
        int from = 0;  // index before the update
        int to = 0;    // index after it
    };
    enum class ScrollPosition { Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };

    static inline const QString elementKindSectionHeader = QStringLiteral("UICollectionElementKindSectionHeader");
    static inline const QString elementKindSectionFooter = QStringLiteral("UICollectionElementKindSectionFooter");

    explicit CollectionView(QWidget* parent = nullptr);
    ~CollectionView() override;

    // Held weakly (a QObject counts as gone once destroyed).
    void setDataSource(CollectionViewDataSource* dataSource);
    void setDelegate(CollectionViewDelegate* delegate);
    CollectionViewFlowLayout& collectionViewLayout() { return layout_; }

    // The cells handed out for a reuse identifier; a later registration replaces the earlier.
    void registerClass(const QString& identifier, CellFactory factory);
    template <typename T>
    void registerClass(const QString& identifier) {
        registerClass(identifier, [] { return new T; });
    }
    // A cell from the reuse pool or a new one; none (with a warning) when nothing is registered
    // under the identifier.
    CollectionViewCell* dequeueReusableCell(const QString& identifier, const IndexPath& indexPath);
    // The same for headers and footers, kept apart by kind.
    void registerClassForSupplementaryView(const QString& kind, const QString& identifier, SupplementaryFactory factory);
    ReusableCell* dequeueReusableSupplementaryView(const QString& kind, const QString& identifier, const IndexPath& indexPath);

    // Asks the data source for the sections, counts and the cells in view again.
    void reloadData();
    // Removes the items at `removed` (indexes before), inserts items at `inserted` (indexes
    // after) and moves items (before to after) within one section in one step; every other item
    // keeps its cell and its order. An update that does not add up to the data source's new
    // counts, or names an item twice, is shown by reloading everything.
    void performBatchUpdates(int section, const QList<int>& removed, const QList<int>& inserted, const QList<Move>& moves);
    void performBatchUpdates(const QList<int>& removed, const QList<int>& inserted, const QList<Move>& moves) {
        performBatchUpdates(0, removed, inserted, moves);
    }
    // Asks the data source again for the cells of these items.
    void reloadItemsAtIndexPaths(const QList<IndexPath>& indexPaths);
    // Asks again for these sections' counts, cells, headers and footers; the others keep theirs.
    // A change in the number of sections reloads everything.
    void reloadSections(const QList<int>& sections);

    int numberOfSections() const { return int(counts_.size()); }
    int numberOfItemsInSection(int section) const { return counts_.value(section); }
    // The cell shown for the item; none for an item out of view or outside the grid.
    CollectionViewCell* cellForItemAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell* cell) const;
    // The items that have a cell now, in order.
    QList<IndexPath> visibleIndexPaths() const;
    // The header or footer shown for the section (the index path's row is ignored); none out of view.
    ReusableCell* supplementaryViewForElementKind(const QString& kind, const IndexPath& indexPath) const;
    // The item's frame in the grid's content (scrolled) coordinates; empty outside the grid.
    QRect frameForItemAtIndexPath(const IndexPath& indexPath) const;

    // Scrolls so that the item sits at that edge (or centre) of the view, as far as the content
    // lets it.
    void scrollToItemAtIndexPath(const IndexPath& indexPath, ScrollPosition position, bool animated);

    // Takes the control (none removes the current one); vertical grids only.
    void setRefreshControl(RefreshControl* control);
    RefreshControl* refreshControl() const { return refreshControl_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    using SupplementaryKey = QPair<QString, int>;

    // The new place of every item before the update (-1: removed); none when the update is unsound.
    std::optional<QList<int>> placesAfter(int oldCount, const QList<int>& removed, const QList<int>& inserted,
                                          const QList<Move>& moves, int newCount) const;
    QList<int> countsFromDataSource();
    FlowSection sectionMetrics(int section, CollectionViewDelegateFlowLayout* flow);
    bool isVertical() const;
    // Where the layout's content starts in the content widget (below a running refresh control).
    QPointF contentOrigin() const;
    void takeOut(const IndexPath& indexPath);
    void takeOutSection(int section);
    void takeOutAll();
    void recycle(ReusableCell* view);
    bool pulledPastTop(QEvent* event);
    void updateContentSize();
    void layoutVisibleItems();
    void layoutVisibleSupplementaries(const QRectF& inView);
    void showSupplementary(const QString& kind, int section, const QRectF& frame);

    WeakDelegate<CollectionViewDataSource> dataSource_;
    WeakDelegate<CollectionViewDelegate> delegate_;
    CollectionViewFlowLayout layout_;
    FlowLayoutPass pass_;
    ReusableCellPool pool_;
    QHash<IndexPath, QPointer<CollectionViewCell>> visible_;
    QHash<SupplementaryKey, QPointer<ReusableCell>> supplementaries_;
    QList<int> counts_;
    QWidget* content_;
    QPointer<CollectionViewCell> pressed_;
    QPointer<RefreshControl> refreshControl_;
    // Turns of the wheel upwards at the top, towards a pull.
    int pull_ = 0;
    // Raised by every change of the items, so a layout pass a delegate's call interrupted stops.
    int generation_ = 0;
    // While shown, the layers of cells scrolled out leave their pictures to the cells coming in.
    bool holdsPictures_ = false;
};

}  // namespace kuldar
