/*
 * Runs the workbook page around its data source: first load, sign-in changes, opening a card and
 * removing a dead one. If a signed-in user has challenges that exist only on this device,
 * viewDidLoad starts their upload, and the refresh from the service waits for
 * didFinishSyncChallenges. The syncing state is held twice, by the page for pull to refresh and by
 * the source for its list, and both must change together. Opening and removing are asynchronous,
 * with a progress display from start to end.
 */
#include "app/browse/workbook/MyWorkbookViewController.h"

#include "app/account/AccountManager.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/browse/workbook/MyWorkbookDataSource.h"
#include "app/analytics/Analytics.h"
#include "app/content/ActivityManager.h"
#include "app/content/SyncingChallengeController.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/foundation/core/Macros.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"
#include "app/ui/alerts/ViewControllerAlerts.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/cells/CollectionViewCell.h"

#include <QPointer>

namespace kuldar {

MyWorkbookViewController::MyWorkbookViewController(QWidget* parent) : ActivityContentCollectionViewController(parent) {}

MyWorkbookViewController::~MyWorkbookViewController() {
    // The token is 0 until viewDidLoad has run, so a page that never loaded has nothing to remove.
    if (loginToken_) NotificationCenter::defaultCenter().removeObserver(loginToken_);
}

MyWorkbookDataSource* MyWorkbookViewController::workbookDataSource() const { return qobject_cast<MyWorkbookDataSource*>(contentDataSource()); }

std::optional<QString> MyWorkbookViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::workbookActivities); }

void MyWorkbookViewController::setupFilter() {
    // Keeps an existing filter; loginChanged therefore drops the old one before calling this.
    if (!filterModel) filterModel = FilterModel::initMyChallengesFilter();
}

ContentCollectionDataSource* MyWorkbookViewController::setupDataSources() {
    ActivityContentCollectionViewController::setupDataSources();
    // Reads the filter directly, so setupFilter must have run before.
    auto* source = new MyWorkbookDataSource(collectionView(), *filterModel);
    // Before the first load, which may end at once (signed out or offline).
    setEmptyTexts(*source);
    return source;
}

bool MyWorkbookViewController::shouldLoadMoreItems() {
    const MyWorkbookDataSource* source = workbookDataSource();
    // Asks for another page only when none is loading, the service has more and at least two cards
    // are listed.
    return source && !source->showLoadingMoreCells && ActivityManager::sharedInstance().hasMoreChallenges() && source->numberOfItems() > 1;
}

void MyWorkbookViewController::viewDidLoad() {
    // Read before the base class loads, because the result decides whether that load may refresh.
    const QList<std::shared_ptr<ChallengeModel>> local = ChallengeModel::localChallenges();
    const bool syncing = AccountManager::sharedInstance().isLoggedIn() && !local.isEmpty();
    // While the upload runs the list neither refreshes from the service nor offers pull to refresh.
    if (syncing) setIsSyncingData(true);
    ActivityContentCollectionViewController::viewDidLoad();
    MyWorkbookDataSource* source = workbookDataSource();
    if (source) source->setGoToSignInDelegate(this);
    if (syncing && source) {
        // The source is told separately, after the base class has loaded, and then shows its
        // loading state until the upload ends.
        source->isSyncingData = true;
        source->startLoading();
    }
    QPointer<MyWorkbookViewController> self(this);
    loginToken_ = NotificationCenter::defaultCenter().addObserver(LoginChangedNotification, this, [self](const Notification&) {
        if (self) self->loginChanged();
    });
    // Called once by hand, so the page starts in the same state a later sign-in change would give
    // it.
    loginChanged();
    // Started last: however early didFinishSyncChallenges is called, the flags it clears and the
    // source it refreshes are in place.
    if (syncing) SyncingChallengeController::shared().startSyncChallenges(local, this, this);
}

// A learner with a class code gets a title alone; message and image are emptied because there is
// nothing to browse for. Others are told where to find activities.
void MyWorkbookViewController::setEmptyTexts(MyWorkbookDataSource& source) {
    if (AccountManager::sharedInstance().currentClassCode()) {
        source.emptyTitle = Macros::trovString(QStringLiteral("Your teacher hasn't assigned any activities yet."));
        source.emptyMessage.clear();
        source.emptyImage = Image();
        return;
    }
    source.emptyTitle = Macros::trovString(QStringLiteral("You have no Activities in progress"));
    source.emptyMessage = Macros::trovString(
        QStringLiteral("Browse the Kuldar and Community tabs to find and start an activity. Activities assigned to you will display here."));
}

// "In Review" is offered according to the signed-in user's class.
void MyWorkbookViewController::loginChanged() {
    MyWorkbookDataSource* source = workbookDataSource();
    CollectionView* grid = collectionView();
    if (grid && source) grid->setDataSource(source);
    // With a user present the filter is built anew, which also drops the status chosen in the old
    // one. Signed out, the old filter stays.
    if (AccountManager::sharedInstance().currentUser()) {
        filterModel.reset();
        setupFilter();
    }
    if (grid) grid->reloadData();
}

void MyWorkbookViewController::viewWillAppear(bool animated) {
    ActivityContentCollectionViewController::viewWillAppear(animated);
    const int inset = AccountManager::sharedInstance().currentUser() ? 0 : signedOutInset;
    if (CollectionView* grid = collectionView()) grid->setContentInset(EdgeInsets{double(inset), 0, double(inset), 0});
    MyWorkbookDataSource* source = workbookDataSource();
    // Renews the query under the chosen status when the page returns. An empty list is left to the
    // refresh, whose end runs the same fetch.
    if (source && source->numberOfItems() > 0) source->performSortedFetchWithFilterModel(selectedFilter());
}

void MyWorkbookViewController::didFinishSyncChallenges() {
    // Both flags go down before the refresh control is made, since shouldDisablePullToRefresh
    // answers from the page's flag and would still refuse it.
    setIsSyncingData(false);
    if (MyWorkbookDataSource* source = workbookDataSource()) source->isSyncingData = false;
    makeRefreshControl();
    // This only leaves word for the page that reads the flag; this page's own refresh is the next
    // call.
    shouldRefreshData = true;
    refreshDataFromAPI();
}

void MyWorkbookViewController::didSelectItemAtIndexPath(const IndexPath& indexPath) {
    MyWorkbookDataSource* source = workbookDataSource();
    if (!source) return;
    // Offline with cards listed, the tap gets a message instead of a load that cannot succeed.
    // With no cards it goes on and finds no challenge.
    if (!isOnline() && source->numberOfItems() > 0) {
        showNoInternetConnectionWithMessage(*this, Macros::trovString(QStringLiteral("You need an internet connection in order to work on activities.")),
                                            nullptr);
        return;
    }
    // Null for a row outside the list or during a refresh; the tap is then ignored.
    if (const std::shared_ptr<ChallengeModel> challenge = source->challengeAtIndexPath(indexPath)) openDetails(challenge, indexPath);
}

void MyWorkbookViewController::openDetails(const std::shared_ptr<ChallengeModel>& challenge, const IndexPath& indexPath) {
    startActivityWithText(*this, Macros::trovString(QStringLiteral("Loading...")));
    // Guarded, because the grid may discard the cell while the details load; the removal sheet is
    // later shown from it.
    QPointer<QObject> card(collectionView() ? collectionView()->cellForItemAtIndexPath(indexPath) : nullptr);
    Futures::handleToEnd(
        ActivityManager::sharedInstance().loadActivityDetailsForChallenge(challenge, false), this,
        [this](const std::shared_ptr<ChallengeModel>& loaded) {
            stopActivity(*this);
            performSegue(activityDetailsSegue, QVariant::fromValue(loaded));
        },
        [this, challenge, card](const Error& error) {
            // Codes 96 and 97 mean the activity is gone, which leads to the offer to remove it;
            // other codes are shown as errors and the card stays.
            if (error.code() != deletedActivityCode && error.code() != removedActivityCode) {
                showError(*this, error);
                return;
            }
            stopActivity(*this);
            offerRemoval(challenge, card);
        });
}

void MyWorkbookViewController::offerRemoval(const std::shared_ptr<ChallengeModel>& challenge, QObject* card) {
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(
        QString(),
        Macros::trovString(
            QStringLiteral("This activity has been deleted and is no longer accessible. Would you like to remove it from your workbook?")),
        UIAlertController::Style::ActionSheet);
    // The sheet's action may run after the page is gone, so it checks a guarded pointer. The
    // challenge is captured by shared pointer and lives as long as the action.
    QPointer<MyWorkbookViewController> self(this);
    sheet->addAction(UIAlertAction::actionWithTitle(Macros::trovString(QStringLiteral("Remove")), UIAlertAction::Style::Destructive,
                                                    [self, challenge](const UIAlertAction&) {
                                                        if (self) self->removeChallenge(challenge);
                                                    }));
    // Has no handler: cancelling leaves the challenge in the workbook.
    sheet->addAction(UIAlertAction::actionWithTitle(Macros::trovString(QStringLiteral("Cancel")), UIAlertAction::Style::Cancel));
    showFromViewController(*sheet, *this, card, true);
}

// Reports only how the deletion ended. The list is not touched here; it follows the store through
// the data source's live query.
void MyWorkbookViewController::removeChallenge(const std::shared_ptr<ChallengeModel>& challenge) {
    startActivityWithText(*this, Macros::trovString(QStringLiteral("Removing...")));
    Futures::handleToEnd(
        challenge->deleteChallenge(), this, [this] { showSuccess(*this, Macros::trovString(QStringLiteral("Challenge Removed."))); },
        [this](const Error& error) { showError(*this, error); });
}

// Only asks for the sign-in screen; the page reacts to the outcome in loginChanged, when the login
// notification arrives.
void MyWorkbookViewController::signInTapped() { NotificationCenter::defaultCenter().post(ToggleLoginNotification, this); }

}  // namespace kuldar
