#include "app/ui/kit/cells/CollectionView.h"

#include "app/ui/kit/cells/CollectionViewCell.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>

#include <cmath>
#include <vector>

namespace kuldar {

namespace {
bool allWithin(const QList<int>& indexes, int count) {
    QSet<int> seen;
    for (int index : indexes) {
        if (index < 0 || index >= count || seen.contains(index)) return false;
        seen.insert(index);
    }
    return true;
}
}  // namespace

CollectionView::CollectionView(QWidget* parent) : ScrollView(parent), content_(new QWidget(this)) {
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content_);
    layout_.setInvalidation([this] {
        updateContentSize();
        layoutVisibleItems();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CollectionView::layoutVisibleItems);
    viewport()->installEventFilter(this);
}

CollectionView::~CollectionView() { layout_.setInvalidation({}); }

void CollectionView::setDataSource(CollectionViewDataSource* dataSource) { dataSource_.set(dataSource); }
void CollectionView::setDelegate(CollectionViewDelegate* delegate) { delegate_.set(delegate); }

void CollectionView::registerClass(const QString& identifier, CellFactory factory) {
    pool_.registerFactory(identifier, std::move(factory));
}

CollectionViewCell* CollectionView::dequeueReusableCell(const QString& identifier, const IndexPath&) {
    return static_cast<CollectionViewCell*>(pool_.dequeue(identifier, content_, this));
}

void CollectionView::recycle(CollectionViewCell* cell) {
    if (pressed_ == cell) pressed_ = nullptr;
    pool_.recycle(cell);
}

void CollectionView::reloadData() {
    for (const QPointer<CollectionViewCell>& cell : std::as_const(visible_)) recycle(cell);
    visible_.clear();
    CollectionViewDataSource* source = dataSource_.get();
    count_ = source ? std::max(0, source->numberOfItemsInSection(*this, 0)) : 0;
    updateContentSize();
    layoutVisibleItems();
}

std::optional<QList<int>> CollectionView::placesAfter(const QList<int>& removed, const QList<int>& inserted,
                                                      const QList<Move>& moves, int newCount) const {
    QList<int> from;
    QList<int> to;
    for (const Move& move : moves) {
        from.append(move.from);
        to.append(move.to);
    }
    if (count_ - removed.size() + inserted.size() != newCount || !allWithin(removed + from, count_) ||
        !allWithin(inserted + to, newCount))
        return std::nullopt;
    constexpr int undecided = -2;
    QList<int> places(count_, undecided);
    std::vector<bool> taken(newCount, false);
    for (int index : removed) places[index] = -1;
    for (int index : inserted) taken[index] = true;
    for (const Move& move : moves) {
        places[move.from] = move.to;
        taken[move.to] = true;
    }
    // The items that stay keep their order in the places left.
    int slot = 0;
    for (int& place : places) {
        if (place != undecided) continue;
        while (slot < newCount && taken[slot]) ++slot;
        if (slot == newCount) return std::nullopt;
        place = slot;
        taken[slot] = true;
    }
    return places;
}

void CollectionView::performBatchUpdates(const QList<int>& removed, const QList<int>& inserted, const QList<Move>& moves) {
    CollectionViewDataSource* source = dataSource_.get();
    const int newCount = source ? std::max(0, source->numberOfItemsInSection(*this, 0)) : 0;
    const std::optional<QList<int>> places = placesAfter(removed, inserted, moves, newCount);
    if (!places) {
        qWarning("A grid's update does not match its items; the grid is shown anew");
        reloadData();
        return;
    }
    QHash<int, QPointer<CollectionViewCell>> kept;
    for (auto it = visible_.cbegin(); it != visible_.cend(); ++it) {
        const int place = places->value(it.key(), -1);
        if (place < 0) recycle(it.value());
        else kept.insert(place, it.value());
    }
    visible_ = kept;
    count_ = newCount;
    updateContentSize();
    layoutVisibleItems();
}

void CollectionView::reloadItemsAtIndexPaths(const QList<IndexPath>& indexPaths) {
    for (const IndexPath& path : indexPaths) {
        if (path.section != 0) continue;
        if (const QPointer<CollectionViewCell> cell = visible_.take(path.row)) recycle(cell);
    }
    layoutVisibleItems();
}

CollectionViewCell* CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) const {
    return indexPath.section == 0 ? visible_.value(indexPath.row) : nullptr;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const {
    for (auto it = visible_.cbegin(); it != visible_.cend(); ++it)
        if (cell && it.value() == cell) return IndexPath{0, it.key()};
    return std::nullopt;
}

QRect CollectionView::frameForItemAtIndexPath(const IndexPath& indexPath) const {
    if (indexPath.section != 0 || indexPath.row < 0 || indexPath.row >= count_) return {};
    return layout_.frameForItem(indexPath.row, viewport()->width(), layoutDirection() == Qt::RightToLeft).toRect();
}

void CollectionView::updateContentSize() {
    const int width = viewport()->width();
    const int height = static_cast<int>(std::ceil(layout_.contentHeight(count_, width)));
    content_->resize(width, std::max(height, viewport()->height()));
}

// Cells for the items in view, and none for the others.
void CollectionView::layoutVisibleItems() {
    const int width = viewport()->width();
    const int top = verticalScrollBar()->value();
    const auto [first, last] = layout_.itemsBetween(top, top + viewport()->height(), count_, width);
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!it.value() || it.key() < first || it.key() > last) {
            recycle(it.value());
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    CollectionViewDataSource* source = dataSource_.get();
    for (int item = first; item <= last; ++item) {
        QPointer<CollectionViewCell> cell = visible_.value(item);
        if (!cell && source) {
            cell = source->cellForItemAtIndexPath(*this, IndexPath{0, item});
            if (!cell) continue;
            if (cell->parentWidget() != content_) {
                cell->setParent(content_);
                cell->installEventFilter(this);
            }
            visible_.insert(item, cell);
        }
        if (!cell) continue;
        cell->setGeometry(frameForItemAtIndexPath(IndexPath{0, item}));
        cell->show();
    }
}

void CollectionView::resizeEvent(QResizeEvent* event) {
    ScrollView::resizeEvent(event);
    updateContentSize();
    layoutVisibleItems();
}

// A press and a release on the same item select it.
bool CollectionView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport() && event->type() == QEvent::Resize) {
        updateContentSize();
        layoutVisibleItems();
        return ScrollView::eventFilter(watched, event);
    }
    auto* cell = qobject_cast<CollectionViewCell*>(watched);
    if (!cell || cell->parentWidget() != content_) return ScrollView::eventFilter(watched, event);
    const bool left = (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
                      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (!left) return ScrollView::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        pressed_ = cell;
        return true;
    }
    const bool selected = pressed_ == cell && cell->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
    pressed_ = nullptr;
    const std::optional<IndexPath> path = indexPathForCell(cell);
    if (selected && path)
        if (CollectionViewDelegate* delegate = delegate_.get()) delegate->didSelectItemAtIndexPath(*this, *path);
    return true;
}

}  // namespace kuldar
