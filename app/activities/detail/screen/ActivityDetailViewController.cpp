/*
 * Builds and runs the details screen of an activity, showing either the plain activity or the
 * challenge the user has started from it. Content arrives through a setter, is stored, and once
 * the view is loaded passes through the data source, the list and then the title, bar buttons and
 * store watches. A finished reload enters by applyChallenge and shares the same data source step.
 * Both paths ask challenge() which of the two states applies, so the stored pointer should not be
 * read directly. The footer buttons are made in the constructor, because later steps use them
 * without a null check.
 */
#include "app/activities/detail/screen/ActivityDetailViewController.h"

#include "app/account/AccountManager.h"
#include "app/account/InstructorModel.h"
#include "app/activities/detail/screen/ActivityDetailFooterView.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/ActivityModel.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"
#include "app/ui/alerts/ViewControllerAlerts.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/RefreshControl.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/activities/media/PhotoCarouselPresenter.h"
#include "app/ui/popups/pickers/ImagePickerPresenting.h"
#include "app/ui/popups/presentation/DrawerTransitioningDelegate.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace kuldar {

ActivityDetailViewController::ActivityDetailViewController(QWidget* parent) : ContentDetailsViewController(true, parent) {
    buildFooter();
}

// The login observer is removed here just when viewWillDisappear has not already done so, which
// observingLogin_ records. The time-out is cancelled because it can still be pending when the
// screen goes.
ActivityDetailViewController::~ActivityDetailViewController() {
    challengeNotificationToken_.invalidate();
    challengeProgramToken_.invalidate();
    updateProgramToken_.invalidate();
    if (observingLogin_) NotificationCenter::defaultCenter().removeObserver(loginToken_);
    if (loginTimeout_) MainQueue::shared().cancel(loginTimeout_);
}

void ActivityDetailViewController::buildFooter() {
    footerView_ = new ActivityDetailFooterView(footerWhiteOutView());
    auto* fill = new QVBoxLayout(footerWhiteOutView());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(footerView_);
    auto* row = new QHBoxLayout(footerView_);
    row->setContentsMargins(int(footerSideInset), 0, int(footerSideInset), 0);
    // The gap starts at zero and is set later by updateFooterButtonConstraints, which knows
    // whether the second button shows.
    row->setSpacing(0);
    activityActionButton_ = new SolidButton(footerView_);
    activityActionButton_->setObjectName(QStringLiteral("activityActionButton"));
    activityActionButton_->setTitle(localized(QStringLiteral("Start Activity")));
    activityActionButton_->setFixedHeight(int(actionButtonHeight));
    activityActionButton_->setFillColor(QColor(TrovColor::quevBlue()));
    // The application's bold face: a button left without a font draws its title in the
    // platform's fallback face.
    activityActionButton_->setTitleFont(TrovFont::boldTrovFontOfSize(17));
    assignButton_ = new SolidButton(footerView_);
    assignButton_->setObjectName(QStringLiteral("assignButton"));
    assignButton_->setTitle(localized(QStringLiteral("Assign")));
    assignButton_->setFixedHeight(int(actionButtonHeight));
    assignButton_->setFillColor(QColor(TrovColor::quevGreen()));
    assignButton_->setTitleFont(TrovFont::boldTrovFontOfSize(17));
    // Stretch 1 against 0 gives the action button all the width that the fixed-width assign button
    // leaves.
    row->addWidget(activityActionButton_, 1);
    row->addWidget(assignButton_, 0);
    footerView_->setPassThroughTarget(collectionView()->viewport());
    connect(activityActionButton_, &QAbstractButton::clicked, this, [this] { activityActionButtonTapped(); });
    connect(assignButton_, &QAbstractButton::clicked, this, [this] { assignButtonTapped(assignButton_); });
}

void ActivityDetailViewController::setActivity(const std::shared_ptr<ActivityModel>& activity) {
    activity_ = activity;
    contentDidChange();
}

void ActivityDetailViewController::setChallenge(const std::shared_ptr<ChallengeModel>& challenge) {
    storeChallenge(challenge);
    contentDidChange();
}

// The identifier is copied while the object is still valid, since challenge() needs it after the
// object has been invalidated. A null challenge clears both fields, so an old identifier can't
// bring back an earlier challenge.
void ActivityDetailViewController::storeChallenge(const std::shared_ptr<ChallengeModel>& challenge) {
    safeChallenge_ = challenge;
    challengeId_ = challenge ? challenge->identifier() : std::nullopt;
}

// The variant's type picks the setter. Content of any other type is ignored and what was stored
// stays.
void ActivityDetailViewController::setDrawerContent(const QVariant& content) {
    if (content.canConvert<ActivityModelPtr>()) setActivity(content.value<ActivityModelPtr>());
    else if (content.canConvert<std::shared_ptr<ChallengeModel>>()) setChallenge(content.value<std::shared_ptr<ChallengeModel>>());
}

// A started activity deleted meanwhile is looked up again by its identifier (it may be gone).
std::shared_ptr<ChallengeModel> ActivityDetailViewController::challenge() {
    // The result of the lookup replaces the cached pointer. If it is null, later calls return null
    // without another lookup, until storeChallenge sets a new one.
    if (safeChallenge_ && safeChallenge_->isInvalidated()) {
        ObjectStore* store = ObjectStore::defaultStore();
        safeChallenge_ = store && challengeId_ ? store->objectForPrimaryKey<ChallengeModel>(*challengeId_) : nullptr;
    }
    return safeChallenge_;
}

void ActivityDetailViewController::viewDidLoad() {
    ContentDetailsViewController::viewDidLoad();
    showContent();
    refreshControl_ = new RefreshControl(collectionView());
    refreshControl_->setTintColor(QColor(TrovColor::quevBlue()));
    collectionView()->setRefreshControl(refreshControl_);
    connect(refreshControl_, &RefreshControl::valueChanged, this, [this] { refreshData(); });
    updateFooterButtonConstraints();
}

// The screen loads as it joins its drawer's stack, before the opener hands it the activity, so
// what it shows is set up again when the content comes.
void ActivityDetailViewController::showContent() {
    // The title comes from the started challenge's own activity when it has one, otherwise from
    // activity_; with neither, or with no name, it is empty.
    const std::shared_ptr<ChallengeModel> started = challenge();
    const std::shared_ptr<ActivityModel> shown = started && started->activity() ? started->activity() : activity_;
    setTitle(shown ? shown->name().value_or(QString()) : QString());
    // Work goes to a teacher or to the user's own page: a guest has neither.
    if (activity_ && !uploadWorkButton_ && AccountManager::sharedInstance().isLoggedIn()) addUploadWorkButton();
    // This runs on load and again on each content change, so the flag keeps a second share button
    // from being added.
    if (activity_ && activity_->canBeShared() && !hasShareButton_) addActivityShareButton();
    watchChallenges();
}

// Before the view is loaded the content is merely stored, and viewDidLoad shows it. The data
// source goes first because it can set activity_ from the challenge, and showContent reads
// activity_ for the bar buttons.
void ActivityDetailViewController::contentDidChange() {
    if (!isViewLoaded()) return;
    setupDataSource();
    collectionView()->reloadData();
    showContent();
}

void ActivityDetailViewController::addActivityShareButton() {
    hasShareButton_ = true;
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("shareButton"));
    button->setFixedSize(int(shareButtonSide), int(shareButtonSide));
    button->setIcon(QIcon(ImageColor::bundledImageNamed(QStringLiteral("share")).pixmap()));
    button->setAutoRaise(true);
    button->setAccessibleName(localized(QStringLiteral("Share This Activity")));
    connect(button, &QToolButton::clicked, this, [this, button] { shareButtonTapped(button); });
    // The current items are read, extended and set back, so buttons already in the bar are kept.
    QList<BarButtonItem*> items = navigationItem()->rightItems();
    items.append(BarButtonItem::widget(button));
    navigationItem()->setRightItems(items);
}

void ActivityDetailViewController::viewWillAppear(bool animated) {
    ContentDetailsViewController::viewWillAppear(animated);
    // The flag prevents a second registration, which would overwrite loginToken_ and leave the
    // first observer with no token to remove it by.
    if (!observingLogin_) {
        QPointer<ActivityDetailViewController> self(this);
        loginToken_ = NotificationCenter::defaultCenter().addObserver(LoginChangedNotification, this, [self](const Notification&) {
            if (self) self->loginChanged();
        });
        observingLogin_ = true;
    }
    if (refreshControl_) refreshControl_->endRefreshing();
}

void ActivityDetailViewController::viewWillDisappear(bool animated) {
    ContentDetailsViewController::viewWillDisappear(animated);
    if (observingLogin_) NotificationCenter::defaultCenter().removeObserver(loginToken_);
    observingLogin_ = false;
}

void ActivityDetailViewController::resizeEvent(QResizeEvent* event) {
    ContentDetailsViewController::resizeEvent(event);
    ViewQuadrilateral::makeRounded(activityActionButton_);
    ViewQuadrilateral::makeRounded(assignButton_);
    updateFooterButtonConstraints();
}

// With nobody signed in the cast works on a null pointer and gives null, so a guest counts as not
// a teacher.
bool ActivityDetailViewController::isTeacher() const {
    return dynamic_cast<const InstructorModel*>(AccountManager::sharedInstance().currentUser()) != nullptr;
}

bool ActivityDetailViewController::hasNothingPresented() const { return presentedViewController() == nullptr; }

// A teacher's footer holds both buttons; a learner's action button spans it.
void ActivityDetailViewController::updateFooterButtonConstraints() {
    activityActionButton_->setVisible(true);
    const bool teacher = isTeacher();
    assignButton_->setVisible(teacher);
    assignButton_->setFixedWidth(teacher ? int(assignButtonWidth) : 0);
    footerView_->layout()->setSpacing(teacher ? int(assignLeadingSpacing) : 0);
}

// A pull to refresh turns both buttons off, and endRefreshing turns them on again whether the
// reload succeeded or failed.
void ActivityDetailViewController::setFooterButtonsEnabled(bool enabled) {
    activityActionButton_->setEnabled(enabled);
    assignButton_->setEnabled(enabled);
}

// Creates the data source once and afterwards updates it in place. For example, a screen opened
// with a plain activity creates it and sets up its footer; when a reload then brings a challenge,
// existed is true, the same object gets updateChallenge, the title changes and the method returns
// early.
void ActivityDetailViewController::setupDataSource() {
    if (const std::shared_ptr<ChallengeModel> started = challenge()) {
        // The challenge's public activity replaces activity_. Without one, an activity already
        // held is kept, and the challenge's own activity serves just to fill an empty field.
        if (started->publicActivity()) activity_ = started->publicActivity();
        else if (!activity_) activity_ = started->activity();
        const bool existed = activityDetailsDataSource_ != nullptr;
        if (existed) activityDetailsDataSource_->updateChallenge(started);
        else activityDetailsDataSource_ = ActivityDetailsDataSource::initWithCollectionView(collectionView(), started, this);
        activityActionButton_->setTitle(localized(isTeacher() ? QStringLiteral("Continue") : QStringLiteral("Continue Activity")));
        // An existing data source already has its footer height and is already attached to the
        // list.
        if (existed) return;
    } else {
        // The cards' text sections are made from the first activity the list gets.
        if (!activity_) return;
        if (activityDetailsDataSource_) {
            activityDetailsDataSource_->updateActivity(activity_);
            return;
        }
        activityDetailsDataSource_ = ActivityDetailsDataSource::initWithCollectionView(collectionView(), activity_, this);
    }
    setupDataSourceFooter();
}

void ActivityDetailViewController::setupDataSourceFooter() {
    activityDetailsDataSource_->setFooterHeight(actionButtonHeight + 30);
    // The list receives a raw pointer while the member keeps ownership, so the data source must
    // stay alive as long as the list uses it.
    collectionView()->setDataSource(activityDetailsDataSource_.get());
}

// A null challenge is valid here: it clears the stored one, and setupDataSource then takes the
// plain activity branch.
void ActivityDetailViewController::applyChallenge(const std::shared_ptr<ChallengeModel>& started) {
    storeChallenge(started);
    setupDataSource();
    collectionView()->reloadData();
    // The posted block may run after the screen is destroyed, so it holds a guarded pointer and
    // checks it.
    QPointer<ActivityDetailViewController> self(this);
    // The fade follows the list once it has laid the new rows out.
    MainQueue::shared().post([self] {
        if (self) self->updateFooterView();
    });
}

std::optional<QString> ActivityDetailViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::activityDetails); }

// Until a data source exists, the base class's offset applies.
double ActivityDetailViewController::footerHeightOffset() const {
    return activityDetailsDataSource_ && activityDetailsDataSource_->canBeCancelled() ? actionButtonHeight
                                                                                     : ContentDetailsViewController::footerHeightOffset();
}

// Returns true when a user is present and the caller may go on. Otherwise it shows the sign-in
// gate and returns false, so the caller should stop there.
bool ActivityDetailViewController::userIsLoggedInFromSender(QObject* sender) {
    if (AccountManager::sharedInstance().currentUser()) return true;
    showLoginGateWithActionString(
        *this,
        localizedFormat(QStringLiteral("You need to be signed in to your %@ account to interact with activities."), {QStringLiteral("Kuldar Quev")}),
        sender);
    return false;
}

void ActivityDetailViewController::activityActionButtonTapped() {
    // The event is tracked just for an activity already started; the steps screen opens in both
    // cases.
    if (challenge()) AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::activityContinued));
    // The cast makes the variant hold a QObject*, since fromValue takes its type from the static
    // type of its argument.
    performSegue(activityStepsSegue, QVariant::fromValue(static_cast<QObject*>(activityActionButton_)));
}

void ActivityDetailViewController::closeButtonTapped() { dismiss(true); }

// Before any content has come there is no data source, and no size is given.
std::optional<QSizeF> ActivityDetailViewController::sizeForItemAtIndexPath(CollectionView& view, const IndexPath& indexPath) {
    return activityDetailsDataSource_ ? activityDetailsDataSource_->sizeForItemAtIndexPath(view, indexPath) : std::nullopt;
}

void ActivityDetailViewController::willDisplayCell(CollectionView& view, CollectionViewCell& cell, const IndexPath& indexPath) {
    if (!activityDetailsDataSource_) return;
    activityDetailsDataSource_->willDisplayCell(view, cell, indexPath);
    // The footer is updated as the section footer comes into view, in addition to the update that
    // follows a reload.
    if (ActivityDetailsDataSource::isSectionFooterDisplayedAtIndexPath(indexPath)) updateFooterView();
}

}  // namespace kuldar
