/*
 * Sets up the list of the user's programs, keeps its filter, paging and empty-list texts in step
 * with the account, and runs the checks due when the screen appears. Account, robot and importer
 * are reached through replaceable members that fall back to the shared instances. Picking mode is
 * state shared with the selection code: refreshing, filtering, sorting, searching, and coming to
 * or leaving the screen all end it. A login change rebuilds the filter before it refreshes the
 * list, and then either starts the program tutorial or ends it.
 */
#include "app/programs/screens/MyProgramsViewController.h"

#include "app/account/AccountManager.h"
#include "app/analytics/Analytics.h"
#include "app/browse/lists/UserProgramDataSource.h"
#include "app/content/ContentManager.h"
#include "app/content/edits/ProgramIcons.h"
#include "app/platform/StringTable.h"
#include "app/programs/ProgramImporter.h"
#include "app/programs/screens/ImportRefusalAlert.h"
#include "app/programs/screens/ProgramsAddButton.h"
#include "app/robot/RobotManager.h"
#include "app/ui/screens/MainScreenServices.h"
#include "app/ui/screens/NavContainerLinks.h"
#include "app/ui/alerts/ViewControllerAlerts.h"
#include "app/ui/alerts/ViewControllerToast.h"
#include "app/foundation/util/StoreHelpers.h"
#include "app/ui/kit/views/SolidButton.h"

#include <QResizeEvent>

namespace kuldar {

MyProgramsViewController::MyProgramsViewController(QWidget* parent) : ProgramContentCollectionViewController(parent) {
    setObjectName(sceneIdentifier);
    addNewButton_ = ProgramsAddButton::make(this);
    // The button passes itself as sender; addTapped offers the tour only when there is one.
    connect(addNewButton_, &SolidButton::clicked, this, [this] { addTapped(addNewButton_); });
}

MyProgramsViewController::~MyProgramsViewController() = default;

AccountManager& MyProgramsViewController::accountManager() const {
    return accounts_ ? *accounts_ : AccountManager::sharedInstance();
}

bool MyProgramsViewController::isLoggedIn() const { return accountManager().isLoggedIn(); }

int MyProgramsViewController::connectedRobotType() const {
    return robotType_ ? robotType_() : RobotManager::sharedInstance().robotType();
}

bool MyProgramsViewController::hasProgramScreen() const {
    // Without a replacement check, a program delegate registered with the robot manager is taken
    // to mean that a program screen is open.
    return hasProgramScreen_ ? hasProgramScreen_() : RobotManager::sharedInstance().programDelegate() != nullptr;
}

UserProgramDataSource* MyProgramsViewController::userDataSource() const {
    // Null before the data source is set up or when it is of another type, so callers test the
    // result.
    return qobject_cast<UserProgramDataSource*>(contentDataSource());
}

void MyProgramsViewController::viewDidLoad() {
    ProgramContentCollectionViewController::viewDidLoad();
    // The screen owns the recogniser; the group passes it the touches that cellEvent reports from
    // the cells.
    longPress_ = std::make_unique<LongPressGestureRecognizer>([this](GestureRecognizer& recognizer) { handleLongPress(recognizer); });
    gestures_.add(*longPress_);
    addNewButton_->setAccessibleName(localized(QStringLiteral("Create Program")));
    addNewButton_->raise();
    placeAddButton();
}

void MyProgramsViewController::viewWillAppear(bool animated) {
    ProgramContentCollectionViewController::viewWillAppear(animated);
    // Runs at each appearance, not just the first, so uploads left pending get another chance
    // whenever the user comes back.
    ContentManager::sharedInstance().resolvePendingUploads();
    endMultiSelect();
}

void MyProgramsViewController::viewDidAppear(bool animated) {
    ProgramContentCollectionViewController::viewDidAppear(animated);
    if (window()) performViewDidAppear();
}

void MyProgramsViewController::viewWillDisappear(bool animated) {
    ProgramContentCollectionViewController::viewWillDisappear(animated);
    endMultiSelect();
}

// The deep link comes last, since following it closes what is open, which may include what the
// earlier steps have just shown.
void MyProgramsViewController::performViewDidAppear() {
    if (noConnectionNoticeDue()) showNoInternetConnectionWithMessage(*this, localized(noConnectionMessage), nullptr);
    accountManager().shouldShowAppReview();
    importWaitingPrograms();
    openDeepLink();
}

bool MyProgramsViewController::noConnectionNoticeDue() {
    // The order matters: online, the account is not asked, so the notice is not used up. Whichever
    // caller asks first while offline gets it: if it was shown on appearing, a later tap on a card
    // gets false and opens the details.
    return !isOnline() && !accountManager().seenNoInternetPopUp() && isLoggedIn();
}

// The main container takes the link over: it closes what is open and shows the linked item.
void MyProgramsViewController::openDeepLink() {
    if (!MainScreenServices::shared().hasDeepLink()) return;
    // The nearest ancestor that can follow links takes it. If there is none, the link is left as
    // it is.
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        if (auto* container = dynamic_cast<NavContainerLinks*>(ancestor)) {
            container->checkDeepLink();
            return;
        }
}

// Files that did not become programs are told in an alert, those of this run with those refused
// when they were opened.
void MyProgramsViewController::importWaitingPrograms() {
    ProgramImporter& importer = importer_ ? *importer_ : ProgramImporter::sharedInstance();
    if (!importer.hasProgramToImport()) return;
    QPointer<MyProgramsViewController> self(this);
    // Checked apart from hasProgramToImport, so that with an empty inbox the refusals are still
    // told.
    if (!importer.contentsOfInbox().isEmpty()) {
        importer.importPrograms(ContentManager::sharedInstance(), [self](const ProgramModelPtr& last) {
            if (!self) return;
            showToast(*self, localized(QStringLiteral("Copied to My Programs")), last ? ProgramIcons::canvasIcon(*last).pixels() : QImage());
            // The details open only for a signed-in user with no program screen open, so an import
            // does not cover a program being worked on. `last` may be null, in which case only the
            // toast is shown, without an icon.
            if (last && self->isLoggedIn() && !self->hasProgramScreen()) self->showMyProgramDetails(last);
            self->endOnboarding();
        });
    }
    // The import may have run its callback already, so the screen is checked again before it is
    // used. The refusals are taken after the import call, so that they include those it has added
    // by then.
    if (self) ImportRefusalAlert::show(*this, importer.takeRefusals());
}

ContentCollectionDataSource* MyProgramsViewController::setupDataSources() {
    ProgramContentCollectionViewController::setupDataSources();
    auto* source = new UserProgramDataSource(collectionView());
    // Falls back to a default filter if setupFilter has not set one.
    source->initWithFilterModel(filterModel.value_or(FilterModel()));
    source->hideSignedOutFilter = !isLoggedIn();
    AccountManager& accounts = accountManager();
    // A tutorial that is due is started, and the empty list loses its picture. One that is still
    // recorded as the current state but no longer due is ended, so it does not linger.
    if (accounts.shouldStartTutorial(AccountManager::programTutorial)) {
        accounts.startTutorial(AccountManager::programTutorial);
        source->emptyImage = Image();
    } else if (accounts.tutorialState() == AccountManager::programTutorial) {
        accounts.endTutorial(AccountManager::programTutorial);
    }
    source->emptyTitle = localized(noProgramsTitle);
    source->emptyMessage = localized(noProgramsMessage);
    return source;
}

void MyProgramsViewController::setupFilter() {
    // A filter already set is kept, so the user's choice survives a repeated call;
    // loginChangedPrograms has to reset it first to get a fresh one.
    if (filterModel) return;
    filterModel = FilterModel::initMyProgramsFilter();
    filterModel->virtualEnv = true;
    if (filterModel->selectedFilter) filterModel->selectedFilter->virtualEnv = true;
}

bool MyProgramsViewController::shouldLoadMoreItems() {
    UserProgramDataSource* source = userDataSource();
    // The store must have more, no loading cells may be showing, and the list must hold more than
    // one item: with 0 or 1 the answer is no. The paging guard is asked last, with the current
    // count.
    return source && !source->showLoadingMoreCells && ContentManager::sharedInstance().hasMoreUserPrograms() &&
           source->numberOfItems() > 1 && paging_.mayAskAt(source->numberOfItems());
}

void MyProgramsViewController::loadNextPage() {
    // The count is noted before the base class loads, while it is still the one the request was
    // made at.
    if (UserProgramDataSource* source = userDataSource()) paging_.askedAt(source->numberOfItems());
    ProgramContentCollectionViewController::loadNextPage();
}

void MyProgramsViewController::refreshDataWithLoadingSection(bool showLoadingSection) {
    endMultiSelect();
    // The guard's record belongs to the old list and is dropped before the new one loads.
    paging_.reset();
    ProgramContentCollectionViewController::refreshDataWithLoadingSection(showLoadingSection);
}

void MyProgramsViewController::loginChangedPrograms() {
    endMultiSelect();
    // Cleared first, because setupFilter leaves an existing filter alone and the previous user's
    // choice would stay.
    filterModel.reset();
    setupFilter();
    UserProgramDataSource* source = userDataSource();
    if (source) source->hideSignedOutFilter = !isLoggedIn();
    refreshDataWithLoadingSection(false);
    AccountManager& accounts = accountManager();
    // With no tutorial due, endOnboarding puts the usual empty-list texts back; otherwise they are
    // cleared below.
    if (!accounts.shouldStartTutorial(AccountManager::programTutorial)) {
        endOnboarding();
        return;
    }
    accounts.startTutorial(AccountManager::programTutorial);
    if (!source) return;
    source->emptyTitle.clear();
    source->emptyMessage.clear();
    source->emptyImage = Image();
}

void MyProgramsViewController::filterTappedDelegate(Button* sender) {
    // Picking ends before the base class acts, so no pick outlives a change in what the list
    // shows. Sorting and searching follow the same order.
    endMultiSelect();
    ProgramContentCollectionViewController::filterTappedDelegate(sender);
}

void MyProgramsViewController::sortTappedDelegate(Button* sender) {
    endMultiSelect();
    ProgramContentCollectionViewController::sortTappedDelegate(sender);
}

void MyProgramsViewController::searchTappedWithState(quint64 state) {
    endMultiSelect();
    ProgramContentCollectionViewController::searchTappedWithState(state);
}

std::optional<QString> MyProgramsViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::myPrograms); }

void MyProgramsViewController::resizeEvent(QResizeEvent* event) {
    ProgramContentCollectionViewController::resizeEvent(event);
    // Placed after the base class has handled the resize, from the screen's new rectangle.
    placeAddButton();
}

void MyProgramsViewController::placeAddButton() {
    if (!addNewButton_) return;
    ProgramsAddButton::place(addNewButton_, rect());
    // Raised each time it is placed, so the list does not cover the button.
    addNewButton_->raise();
}

}  // namespace kuldar
