/*
 * Shows a scrolling grid of cells, headers and footers, with views just for the part on screen.
 * The data source's counts are kept in counts_; updateContentSize turns them and the layout's
 * settings into the frames held by pass_; layoutVisibleItems then matches the views to those
 * frames. A change of counts, settings or size needs both steps in that order, while scrolling
 * needs just the second. Views that leave go back to a pool for reuse. Calls that change the items
 * raise generation_, which tells a layout already under way that a callback has overtaken it.
 */
#include "app/ui/kit/cells/CollectionView.h"

#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/kit/cells/RefreshControl.h"
#include "app/ui/kit/views/LayerPicturePool.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kuldar {

namespace {
// Three notches of the wheel upwards at the top of the grid make a pull.
constexpr int pullDistance = 3 * 120;

// True when each index lies between 0 and count - 1 and none comes twice: for a count of 3, {0, 2}
// passes while {0, 3} and {1, 1} fail. An empty list passes.
bool allWithin(const QList<int>& indexes, int count) {
    QSet<int> seen;
    for (int index : indexes) {
        if (index < 0 || index >= count || seen.contains(index)) return false;
        seen.insert(index);
    }
    return true;
}

// Cells, headers and footers share one pool, so the kind goes into the key: a header and a footer
// may then use the same identifier with different factories.
QString supplementaryPoolKey(const QString& kind, const QString& identifier) { return kind + QLatin1Char('/') + identifier; }
}  // namespace

CollectionView::CollectionView(QWidget* parent) : ScrollView(parent), content_(new QWidget(this)) {
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content_);
    // The frames have to be worked out anew before the items are placed, as layoutVisibleItems
    // reads them from pass_.
    layout_.setInvalidation([this] {
        updateContentSize();
        layoutVisibleItems();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CollectionView::layoutVisibleItems);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &CollectionView::layoutVisibleItems);
    // Lets eventFilter see the viewport's resizes, and its wheel turns before the scroll area acts
    // on them.
    viewport()->installEventFilter(this);
}

CollectionView::~CollectionView() {
    // The callback holds a pointer to this grid, so it is cleared before the members it uses are
    // destroyed.
    layout_.setInvalidation({});
    // Gives back the hold taken in showEvent if no hide event has done so.
    if (holdsPictures_) LayerPicturePool::shared().release();
}

void CollectionView::setDataSource(CollectionViewDataSource* dataSource) { dataSource_.set(dataSource); }
void CollectionView::setDelegate(CollectionViewDelegate* delegate) { delegate_.set(delegate); }

void CollectionView::registerClass(const QString& identifier, CellFactory factory) {
    pool_.registerFactory(identifier, std::move(factory));
}

// The pool hands out the base type and the cast is not checked, so the factory registered under
// this identifier has to make a CollectionViewCell.
CollectionViewCell* CollectionView::dequeueReusableCell(const QString& identifier, const IndexPath&) {
    return static_cast<CollectionViewCell*>(pool_.dequeue(identifier, content_, this));
}

void CollectionView::registerClassForSupplementaryView(const QString& kind, const QString& identifier, SupplementaryFactory factory) {
    pool_.registerFactory(supplementaryPoolKey(kind, identifier), std::move(factory));
}

ReusableCell* CollectionView::dequeueReusableSupplementaryView(const QString& kind, const QString& identifier, const IndexPath&) {
    return pool_.dequeue(supplementaryPoolKey(kind, identifier), content_, this);
}

void CollectionView::recycle(ReusableCell* view) {
    // Forgets a press on a view that goes back to the pool. Otherwise the same widget, reused for
    // another item before the release, would count as a tap on that item.
    if (view && pressed_ == view) pressed_ = nullptr;
    pool_.recycle(view);
}

// The cell leaves the view: back to the pool first, then the delegate hears of it.
void CollectionView::takeOut(const IndexPath& indexPath) {
    // Removed from visible_ before anything is called, so a delegate that asks for the cell at
    // this path gets none. An entry whose cell has been deleted goes too, without a word to the
    // delegate.
    const QPointer<CollectionViewCell> cell = visible_.take(indexPath);
    if (!cell) return;
    recycle(cell);
    if (CollectionViewDelegate* delegate = delegate_.get()) delegate->didEndDisplayingCell(*this, *cell, indexPath);
}

void CollectionView::takeOutSection(int section) {
    // visibleIndexPaths returns a list of its own, so takeOut may remove entries from visible_
    // during the loop.
    for (const IndexPath& path : visibleIndexPaths())
        if (path.section == section) takeOut(path);
    for (const QString& kind : {elementKindSectionHeader, elementKindSectionFooter})
        if (const QPointer<ReusableCell> view = supplementaries_.take({kind, section})) recycle(view);
}

void CollectionView::takeOutAll() {
    for (const IndexPath& path : visibleIndexPaths()) takeOut(path);
    for (const QPointer<ReusableCell>& view : std::as_const(supplementaries_)) recycle(view);
    supplementaries_.clear();
}

// Without a data source there are no sections, and a negative count is read as zero.
QList<int> CollectionView::countsFromDataSource() {
    CollectionViewDataSource* source = dataSource_.get();
    if (!source) return {};
    QList<int> counts;
    const int sections = std::max(0, source->numberOfSectionsInCollectionView(*this));
    for (int section = 0; section < sections; ++section) counts.append(std::max(0, source->numberOfItemsInSection(*this, section)));
    return counts;
}

void CollectionView::reloadData() {
    // Raised before the first callback, so that a layoutVisibleItems further up the stack stops
    // instead of going on with the old paths.
    ++generation_;
    takeOutAll();
    counts_ = countsFromDataSource();
    updateContentSize();
    layoutVisibleItems();
}

void CollectionView::reloadSections(const QList<int>& sections) {
    const QList<int> counts = countsFromDataSource();
    // Sections are matched by their number alone, so when there are more or fewer than before the
    // whole grid is reloaded.
    if (counts.size() != counts_.size()) return reloadData();
    ++generation_;
    for (int section : sections) {
        if (section < 0 || section >= counts.size()) continue;
        takeOutSection(section);
        // Only the named sections take their new count; the others keep the one they had.
        counts_[section] = counts[section];
    }
    updateContentSize();
    layoutVisibleItems();
}

// Gives, for each old index, the item's new index, or -1 if it is removed. Removed items and the
// start of a move are old indexes; inserted items and the end of a move are new ones. With 4
// items, index 1 removed and index 0 inserted, the places are {1, -1, 2, 3}.
std::optional<QList<int>> CollectionView::placesAfter(int oldCount, const QList<int>& removed, const QList<int>& inserted,
                                                      const QList<Move>& moves, int newCount) const {
    QList<int> from;
    QList<int> to;
    for (const Move& move : moves) {
        from.append(move.from);
        to.append(move.to);
    }
    // The counts have to add up, and no old index may be both removed and moved, nor a new one
    // both inserted and moved to. The range check also has to come before the lists below are
    // indexed.
    if (oldCount - removed.size() + inserted.size() != newCount || !allWithin(removed + from, oldCount) ||
        !allWithin(inserted + to, newCount))
        return std::nullopt;
    constexpr int undecided = -2;
    QList<int> places(oldCount, undecided);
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

void CollectionView::performBatchUpdates(int section, const QList<int>& removed, const QList<int>& inserted, const QList<Move>& moves) {
    const QList<int> counts = countsFromDataSource();
    // The update describes one section, so it is used only if the number of sections and the
    // counts of all the others are unchanged.
    bool othersKept = counts.size() == counts_.size() && section >= 0 && section < counts.size();
    for (int other = 0; othersKept && other < counts.size(); ++other)
        if (other != section && counts[other] != counts_[other]) othersKept = false;
    const std::optional<QList<int>> places =
        othersKept ? placesAfter(counts_[section], removed, inserted, moves, counts[section]) : std::nullopt;
    if (!places) {
        qWarning("A grid's update does not match its items; the grid is shown anew");
        reloadData();
        return;
    }
    ++generation_;
    // All the kept cells are taken out before any is put back under its new path. If items 0 and 1
    // change places, putting the first straight in at 1 would overwrite the second before its
    // turn.
    QList<std::pair<IndexPath, QPointer<CollectionViewCell>>> kept;
    for (const IndexPath& path : visibleIndexPaths()) {
        if (path.section != section) continue;
        const int place = places->value(path.row, -1);
        if (place < 0) takeOut(path);
        else kept.append({IndexPath{section, place}, visible_.take(path)});
    }
    for (const auto& [path, cell] : kept) visible_.insert(path, cell);
    counts_[section] = counts[section];
    updateContentSize();
    layoutVisibleItems();
}

void CollectionView::reloadItemsAtIndexPaths(const QList<IndexPath>& indexPaths) {
    ++generation_;
    // The counts and frames stay as they are: the cells are dropped and layoutVisibleItems asks
    // the data source for new ones. For a path with no cell on screen, takeOut does nothing.
    for (const IndexPath& path : indexPaths) takeOut(path);
    layoutVisibleItems();
}

CollectionViewCell* CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) const { return visible_.value(indexPath); }

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const {
    for (auto it = visible_.cbegin(); it != visible_.cend(); ++it)
        if (cell && it.value() == cell) return it.key();
    return std::nullopt;
}

QList<IndexPath> CollectionView::visibleIndexPaths() const {
    QList<IndexPath> paths = visible_.keys();
    std::sort(paths.begin(), paths.end());
    return paths;
}

ReusableCell* CollectionView::supplementaryViewForElementKind(const QString& kind, const IndexPath& indexPath) const {
    return supplementaries_.value({kind, indexPath.section});
}

QRect CollectionView::frameForItemAtIndexPath(const IndexPath& indexPath) const {
    // pass_ measures from the start of the items, while widgets are placed in content_, where a
    // refresh in progress pushes the items down; contentOrigin is the difference.
    const QRectF frame = pass_.frameForItem(indexPath);
    if (frame.isNull()) return {};
    return frame.translated(contentOrigin()).toRect();
}

void CollectionView::scrollToItemAtIndexPath(const IndexPath& indexPath, ScrollPosition position, bool animated) {
    const QRectF frame = pass_.frameForItem(indexPath).translated(contentOrigin());
    // isNull looks only at width and height, so a missing frame is still recognised after being
    // moved.
    if (frame.isNull()) return;
    QPointF offset = contentOffset();
    const QSize view = viewport()->size();
    // Each position sets one axis and leaves the other alone. For an item at y 500 and 100 high in
    // a view 300 high, Top asks for 500, CenteredVertically for 550 - 150 = 400 and Bottom for 600
    // - 300 = 300.
    switch (position) {
    case ScrollPosition::Top: offset.setY(frame.top()); break;
    case ScrollPosition::CenteredVertically: offset.setY(frame.center().y() - view.height() / 2.0); break;
    case ScrollPosition::Bottom: offset.setY(frame.bottom() - view.height()); break;
    case ScrollPosition::Left: offset.setX(frame.left()); break;
    case ScrollPosition::CenteredHorizontally: offset.setX(frame.center().x() - view.width() / 2.0); break;
    case ScrollPosition::Right: offset.setX(frame.right() - view.width()); break;
    }
    setContentOffset(offset, animated);
}

void CollectionView::setRefreshControl(RefreshControl* control) {
    // The grid owns its control and deletes the old one below, so setting the same one again has
    // to stop here.
    if (refreshControl_ == control) return;
    delete refreshControl_;
    refreshControl_ = control;
    if (control) {
        control->setParent(content_);
        // The start and end of a refresh change contentOrigin, so both the content's size and the
        // places of the items have to follow.
        connect(control, &RefreshControl::refreshingChanged, this, [this] {
            updateContentSize();
            layoutVisibleItems();
        });
    }
    updateContentSize();
    layoutVisibleItems();
}

bool CollectionView::isVertical() const { return layout_.scrollDirection() == CollectionViewFlowLayout::ScrollDirection::Vertical; }

QPointF CollectionView::contentOrigin() const {
    const bool refreshing = isVertical() && refreshControl_ && refreshControl_->isRefreshing();
    return {0, refreshing ? double(RefreshControl::height) : 0};
}

FlowSection CollectionView::sectionMetrics(int section, CollectionViewDelegateFlowLayout* flow) {
    FlowSection metrics;
    metrics.count = counts_.value(section);
    const QSizeF itemSize = layout_.itemSize();
    // A function rather than one size, as the flow delegate may give each item its own; where it
    // gives none, the layout's size is used. The measures below fall back in the same way.
    metrics.itemSize = [this, flow, section, itemSize](int item) {
        return flow ? flow->sizeForItemAtIndexPath(*this, {section, item}).value_or(itemSize) : itemSize;
    };
    metrics.inset = flow ? flow->insetForSectionAtIndex(*this, section).value_or(layout_.sectionInset()) : layout_.sectionInset();
    metrics.lineSpacing = flow ? flow->minimumLineSpacingForSectionAtIndex(*this, section).value_or(layout_.minimumLineSpacing())
                               : layout_.minimumLineSpacing();
    metrics.interitemSpacing =
        flow ? flow->minimumInteritemSpacingForSectionAtIndex(*this, section).value_or(layout_.minimumInteritemSpacing())
             : layout_.minimumInteritemSpacing();
    metrics.headerSize = flow ? flow->referenceSizeForHeaderInSection(*this, section).value_or(layout_.headerReferenceSize())
                              : layout_.headerReferenceSize();
    metrics.footerSize = flow ? flow->referenceSizeForFooterInSection(*this, section).value_or(layout_.footerReferenceSize())
                              : layout_.footerReferenceSize();
    return metrics;
}

void CollectionView::updateContentSize() {
    const bool vertical = isVertical();
    setHorizontalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (!vertical) setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* flow = dynamic_cast<CollectionViewDelegateFlowLayout*>(delegate_.get());
    QList<FlowSection> sections;
    for (int section = 0; section < counts_.size(); ++section) sections.append(sectionMetrics(section, flow));
    const QSize view = viewport()->size();
    // The pass gets the room across the scroll direction: the width for a vertical grid, the
    // height for a horizontal one.
    pass_ = FlowLayoutPass(sections, layout_.scrollDirection(), vertical ? view.width() : view.height(),
                           layoutDirection() == Qt::RightToLeft);
    const QPointF origin = contentOrigin();
    const QSizeF size = pass_.contentSize() + QSizeF(origin.x(), origin.y());
    // Rounded up so that no part of a pixel is lost, and at least as large as the view: a height
    // of 450.4 becomes 451, while 250 in a view 400 high becomes 400.
    content_->resize(std::max(int(std::ceil(size.width())), view.width()), std::max(int(std::ceil(size.height())), view.height()));
    if (refreshControl_) refreshControl_->setGeometry(0, 0, view.width(), RefreshControl::height);
}

// Cells for the items in view, and none for the others.
void CollectionView::layoutVisibleItems() {
    // The delegate and the data source may reload the grid from within their callbacks. That inner
    // call does its own layout, so this run compares generations and drops its outdated paths.
    const int generation = generation_;
    const QPointF origin = contentOrigin();
    // Moves the visible part into the coordinates of pass_: with an offset of 80 and an origin of
    // 50, it starts at 30.
    const QRectF inView = QRectF(contentOffset() - origin, QSizeF(viewport()->size()));
    const QList<IndexPath> wanted = pass_.itemsIn(inView);
    const QSet<IndexPath> wantedSet(wanted.cbegin(), wanted.cend());
    for (const IndexPath& path : visibleIndexPaths())
        if (!wantedSet.contains(path) || !visible_.value(path)) takeOut(path);
    if (generation != generation_) return;
    CollectionViewDataSource* source = dataSource_.get();
    for (const IndexPath& path : wanted) {
        QPointer<CollectionViewCell> cell = visible_.value(path);
        const bool arriving = !cell;
        if (arriving && source) {
            cell = source->cellForItemAtIndexPath(*this, path);
            if (!cell || generation != generation_) continue;
            // A cell that is not yet a child of the content becomes one and gets the event filter,
            // through which eventFilter hears of its presses.
            if (cell->parentWidget() != content_) {
                cell->setParent(content_);
                cell->installEventFilter(this);
            }
            visible_.insert(path, cell);
        }
        if (!cell) continue;
        cell->setGeometry(frameForItemAtIndexPath(path));
        cell->show();
        // Told after the cell has its place and is shown, and only for an item that has just come
        // into view, not for one that was merely moved.
        if (arriving)
            if (CollectionViewDelegate* delegate = delegate_.get()) delegate->willDisplayCell(*this, *cell, path);
        if (generation != generation_) return;
    }
    layoutVisibleSupplementaries(inView);
}

void CollectionView::layoutVisibleSupplementaries(const QRectF& inView) {
    const QList<int> headers = pass_.headersIn(inView);
    const QList<int> footers = pass_.footersIn(inView);
    // Erasing gives the next position, so the loop steps on by itself only when the view stays.
    for (auto it = supplementaries_.begin(); it != supplementaries_.end();) {
        const QList<int>& wanted = it.key().first == elementKindSectionHeader ? headers : footers;
        if (!it.value() || !wanted.contains(it.key().second)) {
            recycle(it.value());
            it = supplementaries_.erase(it);
        } else {
            ++it;
        }
    }
    for (int section : headers) showSupplementary(elementKindSectionHeader, section, pass_.headerFrame(section));
    for (int section : footers) showSupplementary(elementKindSectionFooter, section, pass_.footerFrame(section));
}

void CollectionView::showSupplementary(const QString& kind, int section, const QRectF& frame) {
    QPointer<ReusableCell> view = supplementaries_.value({kind, section});
    // A view already in place is only moved. If the data source gives none, nothing is stored and
    // the next layout asks again.
    if (!view) {
        CollectionViewDataSource* source = dataSource_.get();
        view = source ? source->viewForSupplementaryElementOfKind(*this, kind, {section, 0}) : nullptr;
        if (!view) return;
        if (view->parentWidget() != content_) view->setParent(content_);
        supplementaries_.insert({kind, section}, view);
    }
    view->setGeometry(frame.translated(contentOrigin()).toRect());
    view->show();
}

void CollectionView::showEvent(QShowEvent* event) {
    ScrollView::showEvent(event);
    // The flag pairs each hold with one release: a second show event without a hide between them
    // takes no second hold.
    if (!std::exchange(holdsPictures_, true)) LayerPicturePool::shared().hold();
}

// The cells inside heard of it first: their pictures are in the pool, let go with it.
void CollectionView::hideEvent(QHideEvent* event) {
    ScrollView::hideEvent(event);
    if (std::exchange(holdsPictures_, false)) LayerPicturePool::shared().release();
}

void CollectionView::resizeEvent(QResizeEvent* event) {
    ScrollView::resizeEvent(event);
    updateContentSize();
    layoutVisibleItems();
}

// The wheel turned on upwards while the grid is at its top pulls the refresh control.
bool CollectionView::pulledPastTop(QEvent* event) {
    if (event->type() != QEvent::Wheel || !refreshControl_ || !isVertical() || refreshControl_->isRefreshing()) return false;
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    // Turning down, or being away from the top, starts the count again. With notches of 120, the
    // first two give 120 and 240 and scroll as usual; the third reaches 360, starts the refresh
    // and is used up here.
    if (delta <= 0 || verticalScrollBar()->value() > verticalScrollBar()->minimum()) {
        pull_ = 0;
        return false;
    }
    pull_ += delta;
    if (pull_ < pullDistance) return false;
    pull_ = 0;
    refreshControl_->pullToRefresh();
    return true;
}

// A row that scrolls sideways inside a page leaves the wheel's up and down to the page, so that
// the page scrolls wherever the pointer is; a sideways wheel, or the wheel with Shift, scrolls the
// row (a step at a time, not the page at a time Shift would ask of the scroll bar). A row with no
// page around it scrolls with the wheel as it comes. The page gets the turn handed over, as Qt
// passes on no wheel turn it did not get from the window system.
void CollectionView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (isVertical() || std::abs(delta.x()) > std::abs(delta.y())) {
        ScrollView::wheelEvent(event);
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    QAbstractScrollArea* page = nullptr;
    for (QWidget* above = parentWidget(); above && !page; above = above->parentWidget()) page = qobject_cast<QAbstractScrollArea*>(above);
    const bool toPage = page && !modifiers.testFlag(Qt::ShiftModifier);
    QWidget* target = toPage ? page->viewport() : static_cast<QWidget*>(horizontalScrollBar());
    // The event carries a position local to its receiver, so the pointer's place is mapped to the
    // target first.
    const QPointF at = target->mapFromGlobal(event->globalPosition());
    QWheelEvent handed(at, event->globalPosition(), event->pixelDelta(), delta, event->buttons(),
                       toPage ? modifiers : modifiers & ~Qt::ShiftModifier, event->phase(), event->inverted(), event->source());
    QCoreApplication::sendEvent(target, &handed);
    // A turn given to the page counts as accepted even if the page ignored it; otherwise Qt would
    // offer the original to the parents and the page could get it twice.
    event->setAccepted(toPage || handed.isAccepted());
}

// A press and a release on the same item select it.
bool CollectionView::eventFilter(QObject* watched, QEvent* event) {
    // The viewport can change size while the grid keeps its own, for example when a scroll bar
    // comes or goes, so this runs the same two steps as resizeEvent.
    if (watched == viewport() && event->type() == QEvent::Resize) {
        updateContentSize();
        layoutVisibleItems();
        return ScrollView::eventFilter(watched, event);
    }
    if (watched == viewport() && pulledPastTop(event)) return true;
    auto* cell = qobject_cast<CollectionViewCell*>(watched);
    if (!cell || cell->parentWidget() != content_) return ScrollView::eventFilter(watched, event);
    const bool left = (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
                      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (!left) return ScrollView::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // The cell is remembered, not its path: an update before the release may move it to
        // another index, so the path is looked up only then.
        pressed_ = cell;
        return true;
    }
    // Qt sends the release to the pressed widget even if the pointer has left it, so letting go
    // outside the cell selects nothing.
    const bool selected = pressed_ == cell && cell->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
    pressed_ = nullptr;
    const std::optional<IndexPath> path = indexPathForCell(cell);
    if (selected && path)
        if (CollectionViewDelegate* delegate = delegate_.get()) delegate->didSelectItemAtIndexPath(*this, *path);
    return true;
}

}  // namespace kuldar
