#pragma once

#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegate.h"
#include "app/ui/kit/cells/CollectionViewFlowLayout.h"
#include "app/ui/kit/cells/IndexPath.h"
#include "app/ui/kit/cells/ReusableCellPool.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/kit/views/ScrollView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace kuldar {

class CollectionViewCell;

// A scrolling grid of items in one section, laid out by its flow layout. Only the items in view
// have cells: cells scrolled out of view go back to the reuse pool and dequeueReusableCell hands
// them out again. Changes that name their items (performBatchUpdates, reloadItemsAtIndexPaths)
// keep the cells of every other item as they are; reloadData asks for everything again.
// Main thread only.
class CollectionView : public ScrollView {
    Q_OBJECT
public:
    using CellFactory = std::function<CollectionViewCell*()>;
    struct Move {
        int from = 0;  // index before the update
        int to = 0;    // index after it
    };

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

    // Asks the data source for the count and the cells in view again.
    void reloadData();
    // Removes the items at `removed` (indexes before), inserts items at `inserted` (indexes
    // after) and moves items (before to after) in one step; every other item keeps its cell and
    // its order. An update that does not add up to the data source's new count, or names an item
    // twice, is shown by reloading everything.
    void performBatchUpdates(const QList<int>& removed, const QList<int>& inserted, const QList<Move>& moves);
    // Asks the data source again for the cells of these items.
    void reloadItemsAtIndexPaths(const QList<IndexPath>& indexPaths);

    int numberOfItemsInSection(int section) const { return section == 0 ? count_ : 0; }
    // The cell shown for the item; none for an item out of view or outside the grid.
    CollectionViewCell* cellForItemAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell* cell) const;
    // The item's frame in the grid's content (scrolled) coordinates.
    QRect frameForItemAtIndexPath(const IndexPath& indexPath) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The new place of every item before the update (-1: removed); none when the update is unsound.
    std::optional<QList<int>> placesAfter(const QList<int>& removed, const QList<int>& inserted, const QList<Move>& moves,
                                          int newCount) const;
    void recycle(CollectionViewCell* cell);
    void updateContentSize();
    void layoutVisibleItems();

    WeakDelegate<CollectionViewDataSource> dataSource_;
    WeakDelegate<CollectionViewDelegate> delegate_;
    CollectionViewFlowLayout layout_;
    ReusableCellPool pool_;
    QHash<int, QPointer<CollectionViewCell>> visible_;
    QWidget* content_;
    QPointer<CollectionViewCell> pressed_;
    int count_ = 0;
};

}  // namespace kuldar
