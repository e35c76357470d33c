/*
 * Runs a grid of content cards from load to teardown: it asks its delegate for a data source,
 * connects that to the grid, and reloads or pages it with the filter choice in force. The delegate
 * starts as the controller itself, so a subclass takes part by overriding the hooks, while another
 * delegate can be set in its place. Loads and reloads read the choice from filterModel, so it has
 * to be current before they start. Pull to refresh, the bar's refresh button and a login change go
 * through the same delegate hook.
 */
#include "app/browse/lists/ContentCollectionViewController.h"

#include "app/account/AccountManager.h"
#include "app/browse/filters/FilterReusableView.h"
#include "app/browse/lists/ContentCollectionDataSource.h"
#include "app/browse/lists/FilterCoverView.h"
#include "app/content/service/ServerManager.h"
#include "app/ui/screens/ContentCellSize.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/RefreshControl.h"

#include <QBoxLayout>
#include <QEvent>

namespace kuldar {

// The hooks are not called here, because virtual calls in a constructor would not reach a
// subclass's overrides; the data source waits for viewDidLoad.
ContentCollectionViewController::ContentCollectionViewController(QWidget* parent)
    : AppViewController(parent), collectionView_(new CollectionView(this)), delegate_(this) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(collectionView_);
    collectionView_->setObjectName(QStringLiteral("collectionView"));
    // Wheel events arrive at the viewport, not at the grid around it, so eventFilter has to watch
    // the viewport.
    collectionView_->viewport()->installEventFilter(this);
}

// A token of 0 means no observer is registered. The grid is deleted by hand because members, the
// owned data source among them, are destroyed before the base class deletes child widgets.
ContentCollectionViewController::~ContentCollectionViewController() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    if (loginToken_) center.removeObserver(loginToken_);
    if (keyboardToken_) center.removeObserver(keyboardToken_);
    // The grid goes before the data source it asks.
    delete collectionView_;
}

// The order matters: refreshDataFromAPI does nothing until setupCollectionView has stored a data
// source, and the cover made in finishSetup is stacked above the grid because it is the later
// child.
void ContentCollectionViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    setupCollectionView();
    refreshDataFromAPI();
    finishSetup();
}

void ContentCollectionViewController::setupCollectionView() {
    CollectionView* grid = collectionView_;
    grid->setDelegate(this);
    applyBackground();
    // The sync flag is read only once for this, so it must be set before the view loads to keep
    // the control away.
    if (!isSyncingData_) makeRefreshControl();
    ContentCollectionDataSource* source = delegate_ ? delegate_->setupDataSources() : nullptr;
    contentDataSource_ = source;
    // With ownership off, only the QPointer refers to the source, and it turns null if the owner
    // deletes the source first.
    if (source && ownsContentDataSource()) ownedDataSource_.reset(source);
    if (!source) return;
    // Read only after setupDataSources has run, since the base version of that hook is what sets
    // filterDelegate_.
    source->setDelegate(filterDelegate_);
    source->setContentRefreshDelegate(this);
    // A source this list does not own may ask after the list has gone.
    source->setNetworkCheck([self = QPointer<ContentCollectionViewController>(this)] {
        return self ? self->isOnline() : ServerManager::sharedInstance().isOnline();
    });
    // Comes last, so that the delegates and the network check are in place before the source meets
    // the grid.
    source->setupWithCollectionView(grid);
}

// The grid's own fill, not a layer: a layer would draw the whole list through an effect at every
// scroll. The grid around its viewport takes it too: a content inset (the signed-out workbook's)
// leaves a band there, which would show the screen's default light ground in the dark style.
void ContentCollectionViewController::applyBackground() {
    const std::optional<TrovColor> colour = TrovColor::collectionBackgroundColor();
    for (QWidget* ground : {static_cast<QWidget*>(collectionView_.data()), collectionView_->viewport()}) {
        // Without a colour the fill is switched off and the palette is left as it was.
        ground->setAutoFillBackground(colour.has_value());
        if (!colour) continue;
        QPalette palette = ground->palette();
        palette.setColor(QPalette::Window, QColor(*colour));
        // Both roles are set so that the fill is the same whichever of the two a widget paints its
        // background with.
        palette.setColor(QPalette::Base, QColor(*colour));
        ground->setPalette(palette);
    }
}

// The palettes hold a resolved colour, which does not change with the interface style by itself,
// so it is looked up and set again.
void ContentCollectionViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    applyBackground();
    if (filterCoverView_) filterCoverView_->update();
}

void ContentCollectionViewController::makeRefreshControl() {
    // No answer from the delegate counts as not disabled; only an explicit true leaves the list
    // without the control.
    const std::optional<bool> disabled = delegate_ ? delegate_->shouldDisablePullToRefresh() : std::nullopt;
    if (disabled.value_or(false)) return;
    auto* control = new RefreshControl;
    control->setTintColor(QColor(TrovColor::quevBlue()));
    connect(control, &RefreshControl::valueChanged, this, &ContentCollectionViewController::refreshData);
    collectionView_->setRefreshControl(control);
}

void ContentCollectionViewController::refreshDataFromAPI() {
    if (isSyncingData_ || !contentDataSource_) return;
    contentDataSource_->refreshData(selectedFilterOrDefault(), true);
}

void ContentCollectionViewController::finishSetup() {
    filterCoverView_ = new FilterCoverView(this);
    filterCoverView_->setGeometry(rect());
    connect(filterCoverView_, &FilterCoverView::tapped, this, &ContentCollectionViewController::filterCoverTapped);
    QPointer<ContentCollectionViewController> self(this);
    // The callback holds a QPointer, so a notification that comes after the list has gone does
    // nothing.
    loginToken_ = NotificationCenter::defaultCenter().addObserver(LoginChangedNotification, this, [self](const Notification&) {
        if (self) self->loginChangedPrograms();
    });
}

// Ends any pull still showing from an earlier visit. The token test keeps a second appearance
// without a disappearance between from adding a second keyboard observer.
void ContentCollectionViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    endRefreshing();
    QPointer<ContentCollectionViewController> self(this);
    if (!keyboardToken_)
        keyboardToken_ = NotificationCenter::defaultCenter().addObserver(keyboardWillHideNotification, this, [self](const Notification&) {
            if (self) self->keyboardWillHide();
        });
    setupFilter();
    scrollFilter();
}

void ContentCollectionViewController::viewDidAppear(bool animated) {
    AppViewController::viewDidAppear(animated);
    scrollFilter();
}

void ContentCollectionViewController::viewWillDisappear(bool animated) {
    AppViewController::viewWillDisappear(animated);
    if (keyboardToken_) NotificationCenter::defaultCenter().removeObserver(keyboardToken_);
    // Back to 0 so that the next viewWillAppear registers again and the destructor does not remove
    // the observer twice.
    keyboardToken_ = 0;
}

void ContentCollectionViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    // Card sizes follow the list's width: the grid asks for them again as it resizes.
    if (filterCoverView_) filterCoverView_->setGeometry(rect());
}

bool ContentCollectionViewController::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the event, so the wheel does not move the grid while scrolling is
    // off; other kinds of event still pass.
    if (!scrollEnabled_ && collectionView_ && watched == collectionView_->viewport() && event->type() == QEvent::Wheel) return true;
    return AppViewController::eventFilter(watched, event);
}

bool ContentCollectionViewController::isOnline() const {
    return isOnline_ ? isOnline_() : ServerManager::sharedInstance().isOnline();
}

ContentCollectionDataSource* ContentCollectionViewController::contentDataSource() const { return contentDataSource_.get(); }

// Makes no source: an override has to supply one, or the list stays empty and loads nothing. It
// also makes this controller the filter delegate, which an override that skips the base would
// lose.
ContentCollectionDataSource* ContentCollectionViewController::setupDataSources() {
    setupFilter();
    filterDelegate_ = this;
    return nullptr;
}

void ContentCollectionViewController::didSelectItemAtIndexPath(const IndexPath&) {}

void ContentCollectionViewController::loadNextPage() {
    // Sends the same choice as a reload does, so that further pages continue the list under the
    // same order and filter.
    if (contentDataSource_) contentDataSource_->loadNextPageWithOrder(selectedFilterOrDefault());
}

void ContentCollectionViewController::refreshDataWithLoadingSection(bool showLoadingSection) {
    if (contentDataSource_) contentDataSource_->refreshData(selectedFilterOrDefault(), showLoadingSection);
}

// The reload starts before setupFilter, so with the base hook it uses the choice that was in force
// when the user asked. Offline, nothing is requested and only the progress indicators are stopped.
void ContentCollectionViewController::refreshData() {
    if (isOnline()) {
        // The items stay while the list reloads.
        if (delegate_) delegate_->refreshDataWithLoadingSection(false);
        setupFilter();
        return;
    }
    if (FilterReusableView* bar = filterBar()) bar->finishedRefreshing();
    endRefreshing();
}

// The pointer leads into the filter that filterModel holds, so do not keep it across
// setSelectedFilter or a reset of filterModel.
FilterModel* ContentCollectionViewController::selectedFilter() const {
    return filterModel ? filterModel->selectedFilter.get() : nullptr;
}

void ContentCollectionViewController::setSelectedFilter(const FilterModel& filter) {
    if (!filterModel) filterModel = FilterModel();
    // A new choice, never an edit of the one the data source's copy of the options may share.
    filterModel->selectedFilter = std::make_shared<FilterModel>(filter);
}

FilterModel ContentCollectionViewController::selectedFilterOrDefault() const {
    const FilterModel* chosen = selectedFilter();
    return chosen ? *chosen : FilterModel();
}

// The old options are dropped and rebuilt before the reload, which would otherwise ask with the
// previous account's choice. Where setupFilter makes no options, the reload uses an empty filter.
void ContentCollectionViewController::loginChangedPrograms() {
    filterModel.reset();
    setupFilter();
    if (delegate_) delegate_->refreshDataWithLoadingSection(true);
}

RefreshControl* ContentCollectionViewController::refreshControl() const {
    return collectionView_ ? collectionView_->refreshControl() : nullptr;
}

// A list without a refresh control, such as one that syncs, answers false.
bool ContentCollectionViewController::isRefreshing() const {
    RefreshControl* control = refreshControl();
    return control && control->isRefreshing();
}

void ContentCollectionViewController::addRefreshControl() {
    // The grid keeps its control; one that is there only ends its pull.
    endRefreshing();
}

// A refresh can show in the bar and in the pull control, and either may be absent, so each is
// ended separately.
void ContentCollectionViewController::endRefreshing() {
    if (FilterReusableView* bar = filterBar()) bar->finishedRefreshing();
    if (RefreshControl* control = refreshControl()) control->endRefreshing();
}

void ContentCollectionViewController::refreshTappedDelegate(Button*) { refreshData(); }

bool ContentCollectionViewController::showsFilterBar() const {
    return contentDataSource_ && contentDataSource_->needFilter && !contentDataSource_->tempHideFilter;
}

// The bar is the first cell of the filter section. The result is null when the grid is gone or has
// no such cell to give, so callers test it each time and do not store it.
FilterReusableView* ContentCollectionViewController::filterBar() const {
    if (!collectionView_) return nullptr;
    return qobject_cast<FilterReusableView*>(collectionView_->cellForItemAtIndexPath({ContentCollectionDataSource::filterSection, 0}));
}

}  // namespace kuldar
