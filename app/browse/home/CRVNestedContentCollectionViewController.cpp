/*
 * Runs the outer grid in which each section is one category, and refreshes all categories as a
 * single reload. viewDidLoad builds a data source per category and starts the first refresh, which
 * asks every source to load and tracks the outstanding ones in a set. Each settled load takes its
 * source out of the set; the last one queues finishReload, which redraws the grid and allows the
 * next refresh. The sources' completions count offline errors, and a count above zero turns the
 * page into a single no-connection section. Rows host a category page, attached and detached by
 * the display events.
 */
#include "app/browse/home/CRVNestedContentCollectionViewController.h"

#include "app/analytics/Analytics.h"
#include "app/browse/home/ActivityPremiumDataSource.h"
#include "app/browse/home/CRVNestedContentOuterCollectionViewCell.h"
#include "app/browse/home/NestedCollectionSizes.h"
#include "app/browse/home/NestedContentHeaderReusableView.h"
#include "app/browse/lists/EmptyCollectionViewCell.h"
#include "app/content/filters/FilterModel.h"
#include "app/platform/FutureContinuation.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/kit/cells/RefreshControl.h"
#include "link/platform/MainQueue.h"

#include <algorithm>

namespace kuldar {

CRVNestedContentCollectionViewController::CRVNestedContentCollectionViewController(QWidget* parent)
    : NestedContentCollectionViewController(parent) {
    CollectionView* outer = outerCollectionView();
    outer->registerClass<CRVNestedContentOuterCollectionViewCell>(CRVNestedContentOuterCollectionViewCell::reuseIdentifier);
    outer->registerClassForSupplementaryView(CollectionView::elementKindSectionHeader, NestedContentHeaderReusableView::reuseIdentifier,
                                             [] { return new NestedContentHeaderReusableView; });
}

CRVNestedContentCollectionViewController::~CRVNestedContentCollectionViewController() = default;

QList<CorvaneCategoryModel> CRVNestedContentCollectionViewController::categories() {
    const std::optional<CloudConfigModel>& config = ConfigManager::sharedInstance().cloudConfigModel();
    // Without a configuration the list is empty, so no sources are built and the grid counts no
    // sections.
    return config ? config->categories : QList<CorvaneCategoryModel>();
}

void CRVNestedContentCollectionViewController::viewDidLoad() {
    NestedContentCollectionViewController::viewDidLoad();
    addRefreshControl();
    outerCollectionView()->registerClass(EmptyCollectionViewCell::reuseIdentifier,
                                         [] { return ReusableCell::instantiateFromNib<EmptyCollectionViewCell>(); });
    // Comes before the refresh, which takes its pending set from dataSources_; the other way round
    // it would end with nothing loaded.
    buildDataSources();
    refreshAllData();
}

// Once, from the configuration of when the page loaded. A source stays off any grid until its
// category's page takes it, so it never takes this page's grid over.
void CRVNestedContentCollectionViewController::buildDataSources() {
    for (const CorvaneCategoryModel& category : categories()) {
        // The last argument makes the page the source's parent, which then deletes it.
        auto* source = new ActivityPremiumDataSource(nullptr, FilterModel::initPremiumActivitiesFilterWithCategory(category.slug),
                                                     category, this);
        QPointer<CRVNestedContentCollectionViewController> self(this);
        source->setReloadingCompletion([self](const std::optional<Error>& error) {
            if (self) self->loadCompleted(error);
        });
        dataSources_.append(source);
    }
}

void CRVNestedContentCollectionViewController::refreshAllData() {
    // A request during a reload is dropped, not queued.
    if (isReloading_) return;
    isReloading_ = true;
    // Filled with all the sources before any load starts, so one that reports at once cannot empty
    // the set while others are still to be asked.
    pendingSources_ = QSet<ActivityPremiumDataSource*>(dataSources_.begin(), dataSources_.end());
    // With no source there is no report to end the reload, so the end is queued here; otherwise
    // isReloading_ would stay set and block later refreshes.
    if (pendingSources_.isEmpty()) {
        QPointer<CRVNestedContentCollectionViewController> self(this);
        MainQueue::shared().post([self] {
            if (self) self->finishReload();
        });
        return;
    }
    for (ActivityPremiumDataSource* source : std::as_const(dataSources_)) {
        const FilterModel filter = FilterModel::initPremiumActivitiesFilterWithCategory(source->category().slug);
        const std::optional<QFuture<void>> load = source->refreshData(filter, true);
        // A source counts as reported once its load has settled, however it ended.
        QPointer<ActivityPremiumDataSource> reported(source);
        const auto report = [this, reported] { sourceReported(reported); };
        // refreshData may return no future; the source is then reported right away so that the
        // reload can still end.
        if (load) Futures::whenSettled(*load, this, [report](const QFuture<void>&) { report(); });
        else report();
    }
}

void CRVNestedContentCollectionViewController::loadCompleted(const std::optional<Error>& error) {
    // Offline, offline, success leaves 0, while success, offline leaves 1: an offline error adds
    // one and any other ending, a different error included, starts again from zero.
    if (error && error->code() == offlineErrorCode) ++numberOfEmptiedDataSource_;
    else numberOfEmptiedDataSource_ = 0;
}

void CRVNestedContentCollectionViewController::sourceReported(ActivityPremiumDataSource* source) {
    // Only the report that empties the set goes on. Reports outside a reload, or from a source
    // already taken out, change nothing.
    if (!isReloading_ || !pendingSources_.remove(source) || !pendingSources_.isEmpty()) return;
    QPointer<CRVNestedContentCollectionViewController> self(this);
    MainQueue::shared().post([self] {
        if (self) self->finishReload();
    });
}

void CRVNestedContentCollectionViewController::finishReload() {
    if (RefreshControl* control = refreshControl()) control->endRefreshing();
    finishedRefreshing();
    outerCollectionView()->reloadData();
    pendingSources_.clear();
    // Cleared last, so a refresh requested by one of the steps above is ignored.
    isReloading_ = false;
}

void CRVNestedContentCollectionViewController::pressedQR() {
    if (navContainerDelegate()) navContainerDelegate()->pressedQRButton(QVariant());
}

std::optional<QString> CRVNestedContentCollectionViewController::analyticsScreenTitle() const {
    return Analytics::word(&PageName::premiumActivities);
}

int CRVNestedContentCollectionViewController::numberOfSectionsInCollectionView(CollectionView&) {
    // The no-connection state replaces all categories by one section.
    if (numberOfEmptiedDataSource_ > 0) return 1;
    return int(categories().size());
}

CollectionViewCell* CRVNestedContentCollectionViewController::cellForItemAtIndexPath(CollectionView& collectionView,
                                                                                    const IndexPath& indexPath) {
    if (numberOfEmptiedDataSource_ > 0) return noInternetConnectionCell(indexPath);
    auto* row = qobject_cast<CRVNestedContentOuterCollectionViewCell*>(
        collectionView.dequeueReusableCell(CRVNestedContentOuterCollectionViewCell::reuseIdentifier, indexPath));
    if (!row) return NestedContentCollectionViewController::cellForItemAtIndexPath(collectionView, indexPath);
    const QList<CorvaneCategoryModel> known = categories();
    // Row and source are paired by position. The categories are read anew while the sources stay
    // as built, so the lengths can differ and both are checked.
    if (indexPath.section < known.size() && indexPath.section < dataSources_.size())
        row->setupWithCategory(known.at(indexPath.section), dataSources_.at(indexPath.section));
    return row;
}

ReusableCell* CRVNestedContentCollectionViewController::viewForSupplementaryElementOfKind(CollectionView& collectionView,
                                                                                        const QString& kind,
                                                                                        const IndexPath& indexPath) {
    auto* header = qobject_cast<NestedContentHeaderReusableView*>(
        collectionView.dequeueReusableSupplementaryView(kind, NestedContentHeaderReusableView::reuseIdentifier, indexPath));
    if (!header) return nullptr;
    header->setDelegate(this);
    // The page has no rows to close.
    header->showCloseButton(false);
    // The header stays blank over the no-connection cell, and the refresh and QR buttons are not
    // set up.
    if (numberOfEmptiedDataSource_ > 0) {
        header->titleLabel()->setText(QString());
        return header;
    }
    const QList<CorvaneCategoryModel> known = categories();
    if (indexPath.section >= known.size()) return header;
    header->titleLabel()->setText(known.at(indexPath.section).title);
    showRefreshButton(*header, indexPath.section);
    // Passed for every section, so a reused header does not keep the button it had in the first.
    header->showQRButton(indexPath.section == 0);
    return header;
}

// Every row is as high as the page's sections together with their cards, whatever its category's
// number of sub-categories.
std::optional<QSizeF> CRVNestedContentCollectionViewController::sizeForItemAtIndexPath(CollectionView& collectionView,
                                                                                      const IndexPath& indexPath) {
    // The no-connection cell fills the whole grid.
    if (numberOfEmptiedDataSource_ > 0) return collectionView.size();
    QSizeF size = NestedCollectionSizes::fullSizeWithSection(collectionView, this, this, indexPath.section, true);
    // The row stands between the section's side insets.
    size.setWidth(std::max(0.0, size.width() - 2 * sectionSideInset));
    const double header = referenceSizeForHeaderInSection(collectionView, indexPath.section).value_or(QSizeF()).height();
    // A header adds the fixed headedRowExtra, not its own height; no header adds its zero height.
    size.rheight() += header > 0 ? headedRowExtra : header;
    const EdgeInsets insets = insetForSectionAtIndex(collectionView, indexPath.section).value_or(EdgeInsets{});
    size.rheight() += insets.top + insets.bottom;
    return size;
}

std::optional<EdgeInsets> CRVNestedContentCollectionViewController::insetForSectionAtIndex(CollectionView&, int) {
    return EdgeInsets{0, sectionSideInset, sectionBottomInset, sectionSideInset};
}

void CRVNestedContentCollectionViewController::willDisplayCell(CollectionView&, CollectionViewCell& cell, const IndexPath&) {
    // From here on the category page is a child of this controller, until didEndDisplayingCell
    // removes it.
    if (auto* row = qobject_cast<CRVNestedContentOuterCollectionViewCell*>(&cell)) row->addViewControllerTo(this);
}

void CRVNestedContentCollectionViewController::didEndDisplayingCell(CollectionView&, CollectionViewCell& cell, const IndexPath&) {
    if (auto* row = qobject_cast<CRVNestedContentOuterCollectionViewCell*>(&cell)) row->removeViewController();
}

}  // namespace kuldar
