/*
 * Shows a class-code student's activities under a fixed banner: an optional Getting Started row
 * and, below it, the student's own list. rows() is worked out from the dismissed flag, and
 * sections, cells and headers all follow it, so a change of the flag needs a reload. Loading goes
 * from refreshAllData to the two data sources, whose finish callbacks come back through
 * dataSourceFinished, where refresh_ decides when to redraw. Scrolling is handed between the page
 * and the inner list by switching one off and the other on, driven by scroll positions and by the
 * wheel.
 */
#include "app/classes/activities/StudentActivitiesNestedCollectionViewController.h"

#include "app/browse/home/GettingStartedActivitiesDataSource.h"
#include "app/browse/home/GettingStartedNotice.h"
#include "app/browse/home/HomeNestedContentOuterCollectionViewCell.h"
#include "app/browse/home/NestedCollectionSizes.h"
#include "app/browse/home/NestedContentHeaderReusableView.h"
#include "app/browse/lists/ContentCollectionViewController.h"
#include "app/browse/lists/EmptyCollectionViewCell.h"
#include "app/classes/activities/ClassroomSectionHeaderViewController.h"
#include "app/classes/activities/NestedScrolling.h"
#include "app/classes/activities/StudentMyActivitiesDataSource.h"
#include "app/content/filters/FilterModel.h"
#include "app/foundation/core/Macros.h"
#include "app/foundation/core/SettingConfigHelper.h"
#include "app/ui/screens/ContentCellSize.h"
#include "app/ui/kit/cells/RefreshControl.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace kuldar {

namespace {

// Takes the option that is preselected in the challenges filter, or a default FilterModel when
// none is selected.
FilterModel myActivitiesFilter() {
    const FilterModel options = FilterModel::initMyChallengesFilter();
    return options.selectedFilter ? *options.selectedFilter : FilterModel();
}

}  // namespace

StudentActivitiesNestedCollectionViewController::StudentActivitiesNestedCollectionViewController(QWidget* parent)
    : NestedContentCollectionViewController(parent),
      gettingStarted_(std::make_unique<GettingStartedActivitiesDataSource>()),
      myActivities_(std::make_unique<StudentMyActivitiesDataSource>()) {
    // The identifiers are registered before anything can reload, because cellForItemAtIndexPath
    // and the headers dequeue by them.
    CollectionView* outer = outerCollectionView();
    outer->registerClass<HomeNestedContentOuterCollectionViewCell>(HomeNestedContentOuterCollectionViewCell::reuseIdentifier);
    outer->registerClass<NestedContentOuterCollectionViewCell>(NestedContentOuterCollectionViewCell::reuseIdentifier);
    outer->registerClass(EmptyCollectionViewCell::reuseIdentifier, [] { return ReusableCell::instantiateFromNib<EmptyCollectionViewCell>(); });
    outer->registerClassForSupplementaryView(CollectionView::elementKindSectionHeader, NestedContentHeaderReusableView::reuseIdentifier,
                                             [] { return new NestedContentHeaderReusableView; });
    // The banner above the rows, set up before it loads.
    banner_ = new ClassroomSectionHeaderViewController;
    // The title is set before the banner loads because the banner reads it once, in its
    // viewDidLoad.
    banner_->sectionTitle = Macros::trovString(QStringLiteral("My Activities"), QStringLiteral("Classroom view activites section header"));
    banner_->setDelegate(this);
    adoptChild(banner_);
    banner_->setParent(this);
    // Qt hides a widget when its parent is set, so the banner has to be shown again after
    // setParent.
    banner_->show();
    // The top inset equals the height that resizeEvent gives the banner, so the rows start right
    // below it. Both use preferredHeight and must stay in step.
    ViewQuadrilateral::makeFullSizeInView(outer, this, EdgeInsets{double(ClassroomSectionHeaderViewController::preferredHeight), 0, 0, 0});
    // Each change of the page's vertical position checks whether the inner list should take over.
    connect(outer->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrollViewDidScroll(); });
}

StudentActivitiesNestedCollectionViewController::~StudentActivitiesNestedCollectionViewController() {
    if (settingToken_) NotificationCenter::defaultCenter().removeObserver(settingToken_);
    // The rows go before the sources they show.
    delete outerCollectionView();
}

void StudentActivitiesNestedCollectionViewController::resizeEvent(QResizeEvent* event) {
    NestedContentCollectionViewController::resizeEvent(event);
    // The banner is placed by hand at full width, since it is not in a layout.
    banner_->setGeometry(0, 0, width(), ClassroomSectionHeaderViewController::preferredHeight);
}

ClassroomSectionHeaderViewController* StudentActivitiesNestedCollectionViewController::banner() const { return banner_; }

// The section numbers depend on the flag: My Activities is section 1 while Getting Started is
// shown and section 0 once it is dismissed. Code that needs the list's section must work it out
// from the current count, as scrollViewDidScroll does.
QList<NestedModel> StudentActivitiesNestedCollectionViewController::rows() const {
    QList<NestedModel> shown{NestedModel::create(NestedModelType::studentMyActivities, myActivities_.get())};
    if (!hasDismissedGettingStarted_) shown.prepend(NestedModel::create(NestedModelType::gettingStartedActivities, gettingStarted_.get()));
    return shown;
}

void StudentActivitiesNestedCollectionViewController::viewDidLoad() {
    NestedContentCollectionViewController::viewDidLoad();
    banner_->loadViewIfNeeded();
    QPointer<StudentActivitiesNestedCollectionViewController> self(this);
    settingToken_ = NotificationCenter::defaultCenter().addObserver(GettingStartedNotice::name, this, [self](const Notification& notice) {
        if (self) self->gettingStartedSettingChanged(notice);
    });
    // The stored setting gives the starting value; after that the notification and pressedClose
    // keep the flag current.
    hasDismissedGettingStarted_ = SettingConfigHelper::hasDismissedGettingStarted();
    addRefreshControl();
    gettingStarted_->setupWithFilterModel(FilterModel::initGettingStartedActivitiesFilter());
    registerDataSource(*gettingStarted_);
    myActivities_->setupWithFilterModel(myActivitiesFilter());
    registerDataSource(*myActivities_);
    // Both sources are set up and registered by now, so their finish callbacks are in place before
    // the first load starts.
    refreshAllData();
    // The rows' loading cards until the page redraws, as a grid gets at its first layout.
    outerCollectionView()->reloadData();
}

// The index that refresh_ hands out is captured in the callback, so a finish can be credited to
// the right source. The guarded pointer makes a callback that comes after the screen has gone do
// nothing.
void StudentActivitiesNestedCollectionViewController::registerDataSource(NestedDataSource& source) {
    const std::size_t index = refresh_.add(source);
    QPointer<StudentActivitiesNestedCollectionViewController> self(this);
    source.setFinishedReloading([self, index] {
        if (self) self->dataSourceFinished(index);
    });
}

// Getting Started loads while hidden too, so that it shows at once when the setting brings it back.
void StudentActivitiesNestedCollectionViewController::refreshAllData() {
    // The round is opened before either source starts, so a source that finishes at once is still
    // counted in it.
    refresh_.begin();
    gettingStarted_->refreshData(FilterModel::initGettingStartedActivitiesFilter(), true);
    myActivities_->refreshData(myActivitiesFilter(), true);
}

void StudentActivitiesNestedCollectionViewController::dataSourceFinished(std::size_t index) {
    // Until refresh_ returns true for a finishing source, the refresh control keeps spinning and
    // the page is not redrawn.
    if (!refresh_.finished(index)) return;
    if (RefreshControl* control = refreshControl()) control->endRefreshing();
    outerCollectionView()->reloadData();
    finishedRefreshing();
}

void StudentActivitiesNestedCollectionViewController::pressedClose() {
    SettingConfigHelper::setHasDismissedGettingStarted(true);
    // The flag is set here directly, so the reload below already leaves the row out and does not
    // depend on the notification having arrived.
    hasDismissedGettingStarted_ = true;
    outerCollectionView()->reloadData();
}

void StudentActivitiesNestedCollectionViewController::gettingStartedSettingChanged(const Notification& notification) {
    // A notice that carries no value leaves the flag as it was; the page is reloaded either way.
    if (const std::optional<bool> dismissed = GettingStartedNotice::hasDismissedGettingStarted(notification))
        hasDismissedGettingStarted_ = *dismissed;
    outerCollectionView()->reloadData();
}

void StudentActivitiesNestedCollectionViewController::didTapAtActivityCodeButton() {
    if (delegate_) delegate_->didTapAtActivityCodeButton();
}

void StudentActivitiesNestedCollectionViewController::didTapAtQRButton() {
    if (delegate_) delegate_->didTapAtQRButton();
}

// Hands scrolling from the page to the inner list. With two sections, headers of 40 and a first
// row of 200, nothing happens before offset 280; from there the page is switched off and the list
// switched on. innerScrollViewDidScroll does the reverse.
void StudentActivitiesNestedCollectionViewController::scrollViewDidScroll() {
    CollectionView& outer = *outerCollectionView();
    const int sections = outer.numberOfSections();
    // With a single section there is no row above the list, so its height is taken as 0. A size
    // that cannot be told also counts as 0.
    const double pagedRow = sections >= 2 ? sizeForItemAtIndexPath(outer, {0, 0}).value_or(QSizeF()).height() : 0;
    if (!NestedScrolling::listTakesOver(outer.contentOffset().y(), sections, headerHeight, pagedRow)) return;
    // The list is in section 1 below Getting Started and in section 0 when it stands alone.
    // Without a cell for it the page simply goes on scrolling.
    auto* cell = qobject_cast<NestedContentOuterCollectionViewCell*>(outer.cellForItemAtIndexPath({sections >= 2 ? 1 : 0, 0}));
    if (!cell) return;
    NestedScrolling::setScrollEnabled(outer, false);
    if (CollectionView* list = cell->collectionView()) {
        // This comes before watchListAtTop on purpose. Qt runs the filter installed last first, so
        // this screen's filter sees a wheel before the list's own passing filter does. When it
        // switches the list off, the passing filter can send that same wheel turn on to the page.
        NestedScrolling::setScrollEnabled(*list, true);
        watchListAtTop(*list);
    }
}

// Runs for the list's own scrolling and also from eventFilter. Offsets above 0 change nothing; at
// 0 or less the list is switched off and the page on again.
void StudentActivitiesNestedCollectionViewController::innerScrollViewDidScroll(ScrollView& scrollView) {
    if (!NestedScrolling::pageTakesBack(scrollView.contentOffset().y())) return;
    NestedScrolling::setScrollEnabled(scrollView, false);
    NestedScrolling::setScrollEnabled(*outerCollectionView(), true);
}

// A wheel turned upwards on a list already at its top moves it no further, so it reports no
// scrolling: it hands the page back all the same.
void StudentActivitiesNestedCollectionViewController::watchListAtTop(ScrollView& list) {
    // The same list can be handed over many times, so a repeat returns early. For a different list
    // the filter is first taken off the old one, which leaves one list watched at a time.
    if (watchedList_ == &list) return;
    if (watchedList_) watchedList_->viewport()->removeEventFilter(this);
    watchedList_ = &list;
    list.viewport()->installEventFilter(this);
}

bool StudentActivitiesNestedCollectionViewController::eventFilter(QObject* watched, QEvent* event) {
    // A positive vertical angle delta is a turn upwards. The list must still be enabled and at its
    // minimum; a list further down scrolls by itself and reports that in the usual way.
    if (watchedList_ && watched == watchedList_->viewport() && event->type() == QEvent::Wheel &&
        static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 && NestedScrolling::isScrollEnabled(*watchedList_) &&
        watchedList_->verticalScrollBar()->value() <= watchedList_->verticalScrollBar()->minimum())
        innerScrollViewDidScroll(*watchedList_);
    // The event is not consumed here but goes on to the base class, so other filtering still takes
    // place.
    return NestedContentCollectionViewController::eventFilter(watched, event);
}

int StudentActivitiesNestedCollectionViewController::numberOfSectionsInCollectionView(CollectionView&) { return int(rows().size()); }

CollectionViewCell* StudentActivitiesNestedCollectionViewController::cellForItemAtIndexPath(CollectionView& collectionView,
                                                                                           const IndexPath& indexPath) {
    const QList<NestedModel> shown = rows();
    const bool paged = isPagedRow(indexPath);
    const QString identifier = paged ? HomeNestedContentOuterCollectionViewCell::reuseIdentifier : NestedContentOuterCollectionViewCell::reuseIdentifier;
    CollectionViewCell* dequeued = collectionView.dequeueReusableCell(identifier, indexPath);
    // Both casts end in a pointer to NestedContentOuterCollectionViewCell, from which the paged
    // cell derives, so the code below treats the two kinds alike.
    auto* cell = paged ? qobject_cast<HomeNestedContentOuterCollectionViewCell*>(dequeued)
                       : qobject_cast<NestedContentOuterCollectionViewCell*>(dequeued);
    // A cell of an unexpected type is replaced by the empty cell, so the collection view still
    // gets one to show.
    if (!cell) return collectionView.dequeueReusableCell(EmptyCollectionViewCell::reuseIdentifier, indexPath);
    // The list row alone gets this screen as its delegate; the paged row has no part in the
    // scrolling handover.
    if (!paged) cell->setDelegate(this);
    // An index path can be older than the current rows: section 1 no longer exists once Getting
    // Started is dismissed. Such a cell is returned without a model instead of reading past the
    // end.
    if (indexPath.section < shown.size())
        cell->setupWithModel(shown.at(indexPath.section), navContainerDelegate(), indexPath.section, indexPath.section == 0);
    return cell;
}

ReusableCell* StudentActivitiesNestedCollectionViewController::viewForSupplementaryElementOfKind(CollectionView& collectionView,
                                                                                                const QString& kind,
                                                                                                const IndexPath& indexPath) {
    return rowHeader(collectionView, kind, indexPath, rows());
}

// The paged row is one line of cards with the strip's insets; the list row as tall as its whole
// list, but never taller than the visible page.
std::optional<QSizeF> StudentActivitiesNestedCollectionViewController::sizeForItemAtIndexPath(CollectionView& collectionView,
                                                                                            const IndexPath& indexPath) {
    const QSizeF page = collectionView.viewport()->size();
    if (isPagedRow(indexPath)) {
        // The card height comes from the same target width and minimum cards per row as the grid's
        // sizing rule. A card 200 high with an inset of 10 makes the row 200 + 2 * 10 = 220 high.
        const double card = ContentCellSize::contentCellSize(*collectionView.viewport(), ContentCellSize::defaultContentCellTargetWidth(),
                                                             NestedContentOuterCollectionViewCell::minimumCardsPerRow)
                                .height();
        return QSizeF(page.width(), card + 2 * NestedContentOuterCollectionViewCell::sectionInset);
    }
    // The full height of the list is worked out at the page's width, with sizingCell_ passed in
    // for the measuring.
    const QSizeF list = NestedCollectionSizes::fullyExpandedSizeWithSection(collectionView, myActivities_.get(), &sizingCell_, 0,
                                                                            page.width(), listCardExtraHeight);
    // On a page 600 high, a list of 300 gets a row of 300 and needs no scrolling of its own. A
    // list of 900 gets the page's 600, and the rest is reached by scrolling inside the row once it
    // has taken over.
    return page.height() < list.height() ? page : list;
}

}  // namespace kuldar
