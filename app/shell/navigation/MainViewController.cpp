/*
 * Runs the main tab screen: a stack of section screens above a bar of buttons, with the firmware
 * screen, review prompt, driving screen and sign-in opened from it. Clicks and program steps both
 * end in setSelectedIndex, which keeps stack and buttons in step. Requests from elsewhere arrive
 * as notifications: four are heard only between viewDidAppear and viewDidDisappear, while the one
 * for leaving the canvas is heard from viewDidLoad until destruction. Firmware reports and the
 * prompt are handed on to FirmwareOverlay and ReviewPrompt.
 */
#include "app/shell/navigation/MainViewController.h"

#include "app/platform/NavigationItem.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/Window.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/shell/navigation/DrivingScreen.h"
#include "app/shell/navigation/FirmwareOverlay.h"
#include "app/ui/screens/MainScreenServices.h"
#include "app/shell/navigation/ReviewPrompt.h"
#include "app/ui/screens/ViewControllerPresentation.h"
#include "app/ui/alerts/ReviewView.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QButtonGroup>
#include <QLoggingCategory>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kuldar {

namespace {
Q_LOGGING_CATEGORY(mainLog, "kuldar.main")

constexpr int tabBarHeight = 56;
// Tab numbers follow the order given to setViewControllers; MainScenes puts Home at 0, My Programs
// at 1, Activities at 2 and Drive at 3. Reordering the tabs there means changing these too.
constexpr int importTab = 1;
constexpr int tutorialTab = 1;
constexpr int tutorialActivityTab = 2;
constexpr int firstRunTutorial = 1;
constexpr int drivingFromMainScreens = 1;
}  // namespace

MainViewController::MainViewController(QWidget* parent)
    : AppViewController(parent),
      stack_(new QStackedWidget(this)),
      tabBar_(new QWidget(this)),
      tabButtons_(new QButtonGroup(this)),
      firmwareOverlay_(new FirmwareOverlay(this)),
      reviewPrompt_(new ReviewPrompt(*this, tabBar_, [this] { return tabBar_->rect(); })) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(stack_, 1);
    layout->addWidget(tabBar_);
    tabBar_->setFixedHeight(tabBarHeight);
    tabBar_->setAutoFillBackground(true);
    QPalette bar = tabBar_->palette();
    bar.setColor(QPalette::Window, Qt::white);
    tabBar_->setPalette(bar);
    auto* tabs = new QHBoxLayout(tabBar_);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    // The group does not manage the checks itself; setSelectedIndex sets every button.
    tabButtons_->setExclusive(false);
    // Qt has already toggled the clicked button when this runs. With tab 0 selected, a click on
    // Drive checks button 3, is refused, and the last call unchecks 3 and checks 0 again.
    // setChecked does not emit a click, so this does not run again.
    connect(tabButtons_, &QButtonGroup::idClicked, this, [this](int index) {
        if (index >= 0 && index < tabs_.size() && shouldSelectViewController(tabs_[index])) setSelectedIndex(index);
        setSelectedIndex(selectedIndex_);  // the buttons show the selection, whatever was clicked
    });
}

FirmwareUpdateScreen* MainViewController::firmwareUpdateViewController() const { return firmwareOverlay_->screen(); }

// A screen destroyed while visible may still hold its four observers, so both kinds are removed
// here; their lambdas capture a plain this.
MainViewController::~MainViewController() {
    for (NotificationCenter::Token token : visibleObservers_) NotificationCenter::defaultCenter().removeObserver(token);
    if (exitCanvasObserver_) NotificationCenter::defaultCenter().removeObserver(exitCanvasObserver_);
}

// Replaces all tabs and their buttons, then selects the first. Titles are read once, here, so each
// screen needs its title beforehand.
void MainViewController::setViewControllers(const QList<ViewController*>& screens) {
    // buttons() returns a copy of the list, so deleting a button, which also takes it out of the
    // group, does not disturb the loop.
    for (QAbstractButton* button : tabButtons_->buttons()) delete button;
    for (ViewController* old : tabs_) old->removeFromParentViewController();
    tabs_ = screens;
    for (int index = 0; index < tabs_.size(); ++index) {
        ViewController* screen = tabs_[index];
        addChildViewController(screen, stack_);
        auto* button = new QToolButton(tabBar_);
        button->setText(screen->navigationItem()->title());
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setFont(TrovFont::mediumTrovFontOfSize(14));
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-top: 1px solid #E0E0E0; color: #7A7A7A; background: white; }"
                                             "QToolButton:checked { color: %1; border-top: 3px solid %1; }")
                                  .arg(QColor(TrovColor::quevBlue()).name()));
        tabBar_->layout()->addWidget(button);
        tabButtons_->addButton(button, index);
    }
    // The old index may not exist in the new list; with an empty list it stays -1, meaning no
    // selection.
    selectedIndex_ = -1;
    if (!tabs_.isEmpty()) setSelectedIndex(0);
}

// An index out of range is ignored and the current selection stays, which also covers calls made
// before there are tabs.
void MainViewController::setSelectedIndex(int index) {
    if (index < 0 || index >= tabs_.size()) return;
    selectedIndex_ = index;
    // The page is looked up by widget, so tab numbers need not equal the stack's own page numbers.
    stack_->setCurrentIndex(stack_->indexOf(tabs_[index]));
    for (QAbstractButton* button : tabButtons_->buttons()) button->setChecked(tabButtons_->id(button) == index);
}

QAbstractButton* MainViewController::tabButton(int index) const { return tabButtons_->button(index); }

// Decides about clicks only; setSelectedIndex called from code does not ask it. The last tab acts
// as a button: it posts the notification that toggleDrive answers while this screen is visible,
// and refuses the selection.
bool MainViewController::shouldSelectViewController(ViewController* screen) {
    if (!tabs_.isEmpty() && screen == tabs_.last()) {
        NotificationCenter::defaultCenter().post(ToggleDriveNotification);
        return false;
    }
    return true;
}

// Chooses the starting tab. In the first-run tutorial state the tutorial's tab opens and the deep
// link is not checked here; in any other state the link is checked and the first tab selected.
void MainViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    MainScreenServices& services = MainScreenServices::shared();
    if (services.tutorialState() == firstRunTutorial) {
        services.endTutorial(firstRunTutorial);
        setSelectedIndex(tutorialTab);
    } else {
        checkDeepLink();
        setSelectedIndex(0);
    }
    registerFirmwareCallbacks();
    // Kept apart from the visible observers because this one must also work while another screen
    // covers the tabs.
    exitCanvasObserver_ = NotificationCenter::defaultCenter().addObserver(ExitCanvasNotification, this,
                                                                          [this](const Notification&) { tutorialGoToActivity(); });
}

void MainViewController::registerFirmwareCallbacks() { firmwareOverlay_->followUpdates(); }

void MainViewController::viewDidAppear(bool animated) {
    AppViewController::viewDidAppear(animated);
    // Registered before the calls below, so a notification posted during them is already heard.
    observeWhileVisible();
    MainScreenServices& services = MainScreenServices::shared();
    services.shouldShowAppReview();
    // Comes after viewDidLoad's choice and so overrides it; as long as a program waits, each
    // appearance returns to this tab.
    if (services.hasProgramToImport()) setSelectedIndex(importTab);
    loadAnnouncements();
}

void MainViewController::viewDidDisappear(bool animated) {
    for (NotificationCenter::Token token : visibleObservers_) NotificationCenter::defaultCenter().removeObserver(token);
    // Emptying the list lets observeWhileVisible register again at the next appearance.
    visibleObservers_.clear();
    AppViewController::viewDidDisappear(animated);
}

void MainViewController::observeWhileVisible() {
    // A second appearance without a disappearance between must not register twice, or one request
    // would run its handler twice.
    if (!visibleObservers_.isEmpty()) return;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    visibleObservers_ = {
        center.addObserver(ToggleDriveNotification, this, [this](const Notification&) { toggleDrive(); }),
        center.addObserver(ToggleConnectionHelpNotification, this, [this](const Notification&) { toggleConnectionHelp(); }),
        center.addObserver(ToggleLoginNotification, this, [this](const Notification&) { toggleLogin(); }),
        center.addObserver(ShowAppReviewNotification, this, [this](const Notification&) { showReviewPrompt(); }),
    };
}

void MainViewController::tutorialGoToActivity() {
    const int state = MainScreenServices::shared().tutorialState();
    // In other states the selection stays as it is.
    if (state == 3 || state == 5) setSelectedIndex(tutorialActivityTab);
}

// Leaves the canvas first, then closes what the driving screen has presented, then that screen
// itself, and last whatever this screen has presented.
void MainViewController::closePresentedViewControllers() {
    MainScreenServices::shared().exitCanvas();
    if (drivingViewController_) {
        closeAllPresentedViewControllers(*drivingViewController_);
        // The screen may have been closed already, so it is asked before being dismissed.
        if (drivingViewController_->isPresented()) drivingViewController_->dismiss(false);
    }
    closeAllPresentedViewControllers(*this);
}

void MainViewController::toggleDrive() {
    Window* window = hostWindow();
    // The notification names no window, so only a main screen in the key window answers; one
    // without a window does nothing.
    if (!window || window != Window::keyWindow()) return;
    DrivingScreen* driving = MainScreenServices::shared().makeDrivingScreen();
    // Services without a driving screen return null, which is logged as information and not
    // treated as an error.
    if (!driving) {
        qCInfo(mainLog) << "No driving screen in this version";
        return;
    }
    // Remembered so that closePresentedViewControllers can close it later.
    drivingViewController_ = driving->viewController();
    driving->setDrivingMode(drivingFromMainScreens);
    driving->presentInWindowBy(*this);
}

void MainViewController::toggleConnectionHelp() { performSegue(connectionSegue); }

void MainViewController::toggleLogin() {
    // Climbs to the topmost screen: if this one presents A and A presents B, the sign-in goes over
    // B.
    ViewController* top = this;
    while (ViewController* presented = top->presentedViewController()) top = presented;
    SceneRegistry& scenes = SceneRegistry::shared();
    // Over a navigation controller the sign-in's navigation scene is used and shown over the
    // current context; otherwise the storyboard's initial scene is used with its own style.
    const bool inStack = dynamic_cast<UINavigationController*>(top) != nullptr;
    ViewController* login = inStack ? scenes.instantiate(loginStoryboardName, loginNavigationScene)
                                    : scenes.instantiateInitial(loginStoryboardName);
    if (!login) {
        qCInfo(mainLog) << "No sign-in screens in this version";
        return;
    }
    if (inStack) login->setModalPresentationStyle(PresentationStyle::OverCurrentContext);
    top->setDefinesPresentationContext(false);
    top->present(login, true);
}

void MainViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    // The prompt is placed by the tab bar's rectangle, which changes with the window's size.
    reviewPrompt_->layout();
}

// The prompt slides over the tab bar.
void MainViewController::showReviewPrompt() { reviewPrompt_->show(); }

void MainViewController::dismissReviewPrompt() { reviewPrompt_->dismiss(); }

ReviewView* MainViewController::reviewView() const { return reviewPrompt_->view(); }

void MainViewController::reviewViewAcceptTapped() { reviewPrompt_->reviewViewAcceptTapped(); }

void MainViewController::reviewViewDeclineTapped() { reviewPrompt_->reviewViewDeclineTapped(); }

}  // namespace kuldar
