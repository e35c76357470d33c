/*
 * Runs the home page: an outer grid in which each section is one row of cards fed by its own data
 * source. The page owns five sources, registers them when the view loads and refreshes them
 * together; their reports lead to one redraw. What is shown comes from rows(), which is worked out
 * again for the section count, cells, headers and sizes, so a change to a flag or a source appears
 * once the outer grid reloads. Between appearing and disappearing, the page also watches the two
 * recent-items sources for lists that become empty.
 */
#include "app/browse/home/HomeNestedContentCollectionViewController.h"

#include "app/browse/home/ContinueActivityDataSource.h"
#include "app/browse/home/ContinueProgramDataSource.h"
#include "app/browse/home/FeaturedActivityDataSource.h"
#include "app/browse/home/FeaturedProgramDataSource.h"
#include "app/browse/home/GettingStartedActivitiesDataSource.h"
#include "app/browse/home/GettingStartedNotice.h"
#include "app/browse/home/HomeNestedContentOuterCollectionViewCell.h"
#include "app/browse/home/NestedContentHeaderReusableView.h"
#include "app/browse/lists/EmptyCollectionViewCell.h"
#include "app/content/filters/FilterModel.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/StringTable.h"
#include "app/foundation/core/AppConfigManager.h"
#include "app/foundation/core/SettingConfigHelper.h"
#include "app/ui/screens/ContentCellSize.h"
#include "app/ui/kit/cells/RefreshControl.h"
#include "app/ui/popups/services/ManagedFeaturePopupService.h"
#include "link/platform/MainQueue.h"

#include <QPointer>

namespace kuldar {

// What a refresh needs to know of one source. The pointer does not own it, as the page's
// unique_ptr members do. A factory is kept instead of a filter, so each refresh starts from a
// newly made one.
struct HomeNestedContentCollectionViewController::Registered {
    ContentCollectionDataSource* source;
    FilterModel (*factory)();
    // Featured programs are given the filter's choice in force, the others the whole filter.
    bool selectedOnly;
};

// All five sources exist from here on, so rows() can dereference them without a check. Their
// filters and callbacks follow in viewDidLoad.
HomeNestedContentCollectionViewController::HomeNestedContentCollectionViewController(QWidget* parent)
    : NestedContentCollectionViewController(parent),
      gettingStarted_(std::make_unique<GettingStartedActivitiesDataSource>()),
      featuredActivities_(std::make_unique<FeaturedActivityDataSource>()),
      featuredPrograms_(std::make_unique<FeaturedProgramDataSource>()),
      continueActivities_(std::make_unique<ContinueActivityDataSource>()),
      continuePrograms_(std::make_unique<ContinueProgramDataSource>()) {
    CollectionView* outer = outerCollectionView();
    outer->registerClass<HomeNestedContentOuterCollectionViewCell>(HomeNestedContentOuterCollectionViewCell::reuseIdentifier);
    outer->registerClassForSupplementaryView(CollectionView::elementKindSectionHeader, NestedContentHeaderReusableView::reuseIdentifier,
                                             [] { return new NestedContentHeaderReusableView; });
}

// Members are destroyed after this body has run, which is why the outer grid is deleted by hand:
// left to the base classes, it would outlive the sources its rows show.
HomeNestedContentCollectionViewController::~HomeNestedContentCollectionViewController() {
    stopObservingRecentItems();
    if (settingToken_) NotificationCenter::defaultCenter().removeObserver(settingToken_);
    // The rows go before the sources they show.
    delete outerCollectionView();
}

// A service set before viewDidLoad is kept in place of the default one. Null before that point
// still gets the default; null afterwards makes pressedClose do nothing.
void HomeNestedContentCollectionViewController::setPopup(std::unique_ptr<PopupService> popup) { popup_ = std::move(popup); }

// A function held in isOnline_ takes precedence over the server manager.
bool HomeNestedContentCollectionViewController::isOnline() const {
    return isOnline_ ? isOnline_() : ServerManager::sharedInstance().isOnline();
}

namespace {

// A row of the service's shows while it loads and once it has cards: one that loaded none (the
// service failed, or has nothing) stays hidden rather than leave an empty grey strip.
template <typename Source>
bool hasOrAwaitsCards(const Source& source) {
    // Still loading with 0 items gives true, finished with 0 gives false, and finished with 3
    // gives true.
    return !source.hasFinishedLoading() || source.numberOfItems() > 0;
}

}  // namespace

// The position in this list is the section number, so the order of the appends is the order on the
// page. With all five rows shown, recent programs are section 3; with Getting Started dismissed
// they move up to section 2. Offline the list is empty, whatever the sources hold.
QList<NestedModel> HomeNestedContentCollectionViewController::rows() const {
    if (!isOnline()) return {};
    QList<NestedModel> shown;
    if (!hasDismissedGettingStarted_ && hasOrAwaitsCards(*gettingStarted_))
        shown.append(NestedModel::create(NestedModelType::gettingStartedActivities, gettingStarted_.get()));
    if (hasOrAwaitsCards(*featuredActivities_))
        shown.append(NestedModel::create(NestedModelType::featuredKuldarActivities, featuredActivities_.get()));
    if (hasOrAwaitsCards(*featuredPrograms_))
        shown.append(NestedModel::create(NestedModelType::featuredKuldarPrograms, featuredPrograms_.get()));
    // The recent rows depend on their lists alone, so unlike the rows above they do not show while
    // they are still loading.
    if (!continuePrograms_->programs.isEmpty())
        shown.append(NestedModel::create(NestedModelType::continueRecentPrograms, continuePrograms_.get()));
    if (!continueActivities_->challenges.isEmpty())
        shown.append(NestedModel::create(NestedModelType::continueRecentActivities, continueActivities_.get()));
    return shown;
}

void HomeNestedContentCollectionViewController::viewDidLoad() {
    NestedContentCollectionViewController::viewDidLoad();
    // The guarded pointer becomes null when the page is destroyed, so a notification arriving
    // later does nothing.
    QPointer<HomeNestedContentCollectionViewController> self(this);
    settingToken_ = NotificationCenter::defaultCenter().addObserver(GettingStartedNotice::name, this,
                                                                    [self](const Notification& notification) {
                                                                        if (self) self->gettingStartedSettingChanged(notification);
                                                                    });
    hasDismissedGettingStarted_ = SettingConfigHelper::hasDismissedGettingStarted();
    addRefreshControl();
    CollectionView* outer = outerCollectionView();
    // The inset is read, changed and written back so that the other three edges keep their values.
    EdgeInsets inset = outer->contentInset();
    inset.bottom = bottomInset;
    outer->setContentInset(inset);
    outer->registerClass(EmptyCollectionViewCell::reuseIdentifier, [] { return ReusableCell::instantiateFromNib<EmptyCollectionViewCell>(); });
    if (!popup_) popup_ = std::make_unique<ManagedFeaturePopupService>(AppConfigManager::shared());
    // Each source is passed twice because its content and nested interfaces are separate base
    // classes. All the registrations must come before refreshAllData, whose loop visits only what
    // dataSources_ holds by then.
    registerDataSource(*gettingStarted_, *gettingStarted_, &FilterModel::initGettingStartedActivitiesFilter, false);
    registerDataSource(*featuredActivities_, *featuredActivities_, &FilterModel::initFeaturedKuldarActivitiesFilter, false);
    registerDataSource(*featuredPrograms_, *featuredPrograms_, &FilterModel::initFeaturedKuldarFilter, true);
    registerDataSource(*continuePrograms_, *continuePrograms_, &FilterModel::initMyProgramsFilter, false);
    registerDataSource(*continueActivities_, *continueActivities_, &FilterModel::initContinueChallengesFilter, false);
    refreshAllData();
    // The rows' loading cards until the page redraws, as a grid gets at its first layout.
    outerCollectionView()->reloadData();
}

// Gives the source its first filter, enters it in refresh_ and records it for later refreshes. A
// source that matches neither cast gets no filter here, only with the refresh.
void HomeNestedContentCollectionViewController::registerDataSource(ContentCollectionDataSource& source, NestedDataSource& nested,
                                                                   FilterModel (*factory)(), bool selectedOnly) {
    const FilterModel filter = factory();
    if (auto* activities = qobject_cast<ActivityContentCollectionDataSource*>(&source)) activities->setupWithFilterModel(filter);
    if (auto* programs = qobject_cast<ProgramContentCollectionDataSource*>(&source)) programs->setupWithFilterModel(filter);
    const std::size_t index = refresh_.add(nested);
    QPointer<HomeNestedContentCollectionViewController> self(this);
    // The index ties a report to its source: the callback hands back the number that refresh_ gave
    // out for it.
    nested.setFinishedReloading([self, index] {
        if (self) self->dataSourceFinished(index);
    });
    dataSources_.push_back(Registered{&source, factory, selectedOnly});
}

void HomeNestedContentCollectionViewController::refreshAllData() {
    // This comes before the first refreshData, so that a source that reports while the loop is
    // still running counts for this refresh.
    refresh_.begin();
    for (const Registered& entry : dataSources_) {
        const FilterModel filter = entry.factory();
        // With no choice in force, a default FilterModel is passed, so selectedFilter is not
        // dereferenced when it is empty.
        if (entry.selectedOnly)
            entry.source->refreshData(filter.selectedFilter ? *filter.selectedFilter : FilterModel(), true);
        else
            entry.source->refreshData(filter, true);
    }
}

// A report counts for the refresh under way only: the page redraws once every source has
// reported since that refresh began, not when flags left over from an earlier one add up.
void HomeNestedContentCollectionViewController::dataSourceFinished(std::size_t index) {
    if (refresh_.finished(index)) redraw();
}

// This also follows refreshes that nobody pulled for, such as the first one from viewDidLoad, and
// the page may have no refresh control at all.
void HomeNestedContentCollectionViewController::redraw() {
    if (RefreshControl* control = refreshControl()) control->endRefreshing();
    outerCollectionView()->reloadData();
    finishedRefreshing();
}

// When showWith returns true, the close goes no further and the row stays. Otherwise the stored
// setting and the page's own flag change together: rows() reads only the flag, so without it the
// row would still be there after the reload.
void HomeNestedContentCollectionViewController::pressedClose() {
    if (!popup_) return;
    if (popup_->showWith(AppConfigType::GettingStartedToggle)) return;
    SettingConfigHelper::setHasDismissedGettingStarted(true);
    hasDismissedGettingStarted_ = true;
    outerCollectionView()->reloadData();
}

// A notice without a usable value leaves the flag as it was, but the grid still reloads.
void HomeNestedContentCollectionViewController::gettingStartedSettingChanged(const Notification& notification) {
    if (const std::optional<bool> dismissed = GettingStartedNotice::hasDismissedGettingStarted(notification))
        hasDismissedGettingStarted_ = *dismissed;
    outerCollectionView()->reloadData();
}

void HomeNestedContentCollectionViewController::viewWillAppear(bool animated) {
    NestedContentCollectionViewController::viewWillAppear(animated);
    observeRecentItems();
}

// While the page is hidden, changes to the recent items are not followed here; rows() reads the
// current lists at the next reload.
void HomeNestedContentCollectionViewController::viewWillDisappear(bool animated) {
    NestedContentCollectionViewController::viewWillDisappear(animated);
    stopObservingRecentItems();
}

void HomeNestedContentCollectionViewController::observeRecentItems() {
    // Dropping the old connections first keeps a second appearance without a disappearance between
    // from connecting each signal twice.
    stopObservingRecentItems();
    // The page is the context object, so Qt drops these connections when it is destroyed and the
    // captured pointer is not used after that.
    recentItemsObservers_ << connect(continuePrograms_.get(), &ContinueProgramDataSource::programsChanged, this,
                                     [this] { recentItemsChanged(continuePrograms_->programs.isEmpty()); })
                          << connect(continueActivities_.get(), &ContinueActivityDataSource::activitiesChanged, this,
                                     [this] { recentItemsChanged(continueActivities_->challenges.isEmpty()); });
}

// Clearing the list makes a repeated call do nothing, so the destructor can call this whether or
// not the page has already disappeared.
void HomeNestedContentCollectionViewController::stopObservingRecentItems() {
    for (const QMetaObject::Connection& connection : recentItemsObservers_) disconnect(connection);
    recentItemsObservers_.clear();
}

// A recent-items row that has emptied goes at the next turn; a list with items waits for the
// next redraw.
void HomeNestedContentCollectionViewController::recentItemsChanged(bool empty) {
    if (!empty) return;
    QPointer<HomeNestedContentCollectionViewController> self(this);
    // Posting lets the source finish emitting its signal before the grid asks for its rows again.
    // The guarded pointer covers a page destroyed before that turn comes.
    MainQueue::shared().post([self] {
        if (self) self->outerCollectionView()->reloadData();
    });
}

// At least one section is reported, since the message cell needs a place: 0 rows give 1 section, 3
// rows give 3.
int HomeNestedContentCollectionViewController::numberOfSectionsInCollectionView(CollectionView&) {
    return std::max(int(rows().size()), 1);
}

CollectionViewCell* HomeNestedContentCollectionViewController::cellForItemAtIndexPath(CollectionView& collectionView,
                                                                                      const IndexPath& indexPath) {
    // One copy of the list serves both the empty test and the lookup below, so the two cannot
    // disagree.
    const QList<NestedModel> shown = rows();
    if (shown.isEmpty()) return isOnline() ? nothingLoadedCell(indexPath) : noInternetConnectionCell(indexPath);
    auto* cell = qobject_cast<HomeNestedContentOuterCollectionViewCell*>(
        collectionView.dequeueReusableCell(HomeNestedContentOuterCollectionViewCell::reuseIdentifier, indexPath));
    if (!cell) return collectionView.dequeueReusableCell(EmptyCollectionViewCell::reuseIdentifier, indexPath);
    // A row can drop out before the grid has reloaded. With 3 rows left, a request for section 3
    // gets a cell that is not set up, rather than reading past the end of the list.
    if (indexPath.section < shown.size()) cell->setupWithModel(shown.at(indexPath.section), navContainerDelegate(), indexPath.section, false);
    return cell;
}

// Online, with no row that loaded anything: what is missing, never an empty page.
CollectionViewCell* HomeNestedContentCollectionViewController::nothingLoadedCell(const IndexPath& indexPath) {
    // A function held in hasService_ takes precedence over the server manager. Only a configured
    // service leads to the advice to refresh, as without one a refresh would have nothing to ask.
    if (hasService_ ? hasService_() : ServerManager::sharedInstance().hasConfiguredService())
        return messageCell(indexPath, localized(QStringLiteral("Nothing Could Be Loaded")),
                           localized(QStringLiteral("The activities and programs could not be loaded. Pull to refresh.")));
    return messageCell(indexPath, localized(QStringLiteral("No Content Service")),
                       localized(QStringLiteral("Activities and shared programs come from a content service, and none is configured. "
                                                "To try them, start Kuldar Quev with --simulated-service. Your own programs are under "
                                                "Programs.")));
}

ReusableCell* HomeNestedContentCollectionViewController::viewForSupplementaryElementOfKind(CollectionView& collectionView,
                                                                                          const QString& kind,
                                                                                          const IndexPath& indexPath) {
    // The header is looked up in the same rows() as the cells, so the section number means the
    // same row for both.
    return rowHeader(collectionView, kind, indexPath, rows());
}

// A row is as wide as the page's visible area (the page's scroll bar takes room of its own) and as
// high as its cards with the strip's insets above and below them.
std::optional<QSizeF> HomeNestedContentCollectionViewController::sizeForItemAtIndexPath(CollectionView& collectionView,
                                                                                      const IndexPath& indexPath) {
    const QList<NestedModel> shown = rows();
    // With no rows, the single message cell fills the visible area.
    if (shown.isEmpty()) return QSizeF(collectionView.viewport()->size());
    // The bounds test comes first, so a section past the end gets the ordinary height instead of
    // an invalid lookup.
    const bool recentActivities =
        indexPath.section < shown.size() && shown.at(indexPath.section).type == NestedModelType::continueRecentActivities;
    // Only the recent activities row adds extra height to its cards. The inset counts twice: a
    // card 200 high with an inset of 10 would make a row 220 high.
    const double card = ContentCellSize::contentCellSize(*collectionView.viewport(), ContentCellSize::defaultContentCellTargetWidth(),
                                                         NestedContentOuterCollectionViewCell::minimumCardsPerRow,
                                                         recentActivities ? recentActivitiesExtraHeight : 0)
                            .height();
    return QSizeF(collectionView.viewport()->width(), card + 2 * NestedContentOuterCollectionViewCell::sectionInset);
}

}  // namespace kuldar
