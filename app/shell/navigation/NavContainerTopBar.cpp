// The main navigation container's top bar and what it hears while on screen: the robot's
// battery and connection, sign-in and sign-out, leaving a class, an expired sign-in, the
// announcements, the camera permission before the QR reader and the firmware update screen.
#include "app/shell/navigation/NavContainerViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/messages/MessageManager.h"
#include "app/content/records/MessageModel.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/NavigationBar.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/UrlOpener.h"
#include "app/platform/UserDefaults.h"
#include "app/platform/Window.h"
#include "app/robot/RobotNotifications.h"
#include "app/foundation/core/Macros.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/shell/navigation/AnnouncementRule.h"
#include "app/shell/navigation/CameraAuthorization.h"
#include "app/shell/navigation/FirmwareOverlay.h"
#include "app/shell/navigation/FirmwareUpdateScreen.h"
#include "app/shell/navigation/ReviewPrompt.h"
#include "app/ui/screens/MainScreenServices.h"
#include "app/shell/navigation/NavContainerServices.h"
#include "app/shell/navigation/PopupClosedWatcher.h"
#include "app/ui/screens/NavigationControllerStack.h"
#include "app/ui/screens/ViewControllerBarItems.h"
#include "app/ui/screens/ViewControllerPresentation.h"
#include "app/account/signin/ChooseLoginViewController.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"
#include "app/ui/popups/pickers/ViewControllerPickers.h"
#include "link/platform/MainQueue.h"

#include <QGuiApplication>
#include <QToolButton>

namespace kuldar {

namespace {

constexpr int chargingState = 0;
constexpr int unknownState = 6;
constexpr QSize connectIconSize(44, 28);

// Bar items on the tablet idiom stand apart by a fixed space.
QList<BarButtonItem*> spacedOut(const QList<BarButtonItem*>& items, QObject* owner) {
    // One item, like the lone settings button on the right, comes back as it is. Three items
    // become five entries: item, space, item, space, item. No space stands before the first or
    // after the last.
    if (items.size() < 2) return items;
    QList<BarButtonItem*> spaced;
    for (BarButtonItem* item : items) {
        if (!spaced.isEmpty()) spaced.append(BarButtonItem::fixedSpace(NavContainerViewController::barItemSpacing, owner));
        spaced.append(item);
    }
    return spaced;
}

void trackSignedOutFromClass() {
    QVariantMap properties;
    // The event still goes out when the analytics words are missing: without a key the property is
    // left out, and with a key but no value it is sent with an empty string.
    if (const std::optional<QString> key = Analytics::word(&PropertyKey::from))
        properties.insert(*key, Analytics::word(&PropertyValue::rurorivad).value_or(QString()));
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::signedOut), properties);
}

// The first popup laid over the key window, the way a window's popups stand.
PopupViewController* firstPopupOverKeyWindow() {
    // The window's children are looked through in their own order and the first popup found is
    // returned. With no key window or no popup the result is null, which signOutAndUnwind takes as
    // nothing to dismiss.
    Window* window = Window::keyWindow();
    if (!window) return nullptr;
    for (QObject* child : window->children())
        for (QObject* level = child; level && level != window; level = level->parent())
            if (auto* popup = qobject_cast<PopupViewController*>(level)) return popup;
    return nullptr;
}

}  // namespace

// Turns a battery state into the name of a bundled picture. State 0 gives the charging picture and
// 6 the plain connection icon; another number goes into the name, so 3 gives
// icon-connection-battery-3. No range is checked here: setBatteryImage drops a name that has no
// picture.
QString NavContainerViewController::batteryImageName(int batteryState) {
    if (batteryState == chargingState) return QStringLiteral("icon-connection-battery-charging");
    if (batteryState == unknownState) return QStringLiteral("icon-connection");
    return QStringLiteral("icon-connection-battery-%1").arg(batteryState);
}

FirmwareUpdateScreen* NavContainerViewController::firmwareUpdateViewController() const { return firmwareOverlay_->screen(); }

// The scene's bar items; setupTopBar puts those of the signed-in user on the bar.
void NavContainerViewController::makeBarItems() {
    // The button actions hold a guarded pointer, so an action that runs after the container is
    // destroyed does nothing. The items themselves are made in the constructor, before viewDidLoad
    // calls setupTopBar, which relies on them being there.
    QPointer<NavContainerViewController> self(this);
    // Makes an action that performs the named segue. The identifier is copied into the action,
    // since the action runs long after makeBarItems has returned.
    const auto segue = [self](const QString& identifier) {
        return [self, identifier] {
            if (self) self->performSegue(identifier);
        };
    };
    const auto image = [](const char* name) { return ImageColor::bundledImageNamed(QString::fromLatin1(name)).pixmap(); };
    leaveClassButton_ = BarButtonItem::text(
        Macros::trovString(QStringLiteral("Leave Class"), QStringLiteral("Leave class button title")),
        [self] {
            if (self) self->pressedLeaveClass();
        },
        BarButtonItem::Style::Plain, this);
    leaveClassButton_->setObjectName(QStringLiteral("leaveClassButton"));
    profileButton_ = BarButtonItem::image(image("profile"), segue(QStringLiteral("profileSegue")), BarButtonItem::Style::Plain, this);
    profileButton_->setObjectName(QStringLiteral("profileButton"));
    threeDModelButton_ =
        BarButtonItem::image(image("threeDModels"), segue(QStringLiteral("threeDSegue")), BarButtonItem::Style::Plain, this);
    threeDModelButton_->setObjectName(QStringLiteral("threeDModelButton"));
    settingsButton_ = BarButtonItem::image(image("settings"), segue(settingsSegue), BarButtonItem::Style::Plain, this);
    settingsButton_->setObjectName(QStringLiteral("settingsButton"));
    // The connection button shows the battery pictures as they are drawn, untinted.
    connectButton_ = new QToolButton(this);
    // The button is a child widget of the container, so Qt would show it in the container's corner
    // along with its parent. It stays hidden until setupTopBar hands it to a bar item.
    connectButton_->hide();
    connectButton_->setObjectName(QStringLiteral("connectButton"));
    connectButton_->setAutoRaise(true);
    connectButton_->setStyleSheet(NavigationBar::plainButtonStyleSheet());
    connectButton_->setFocusPolicy(Qt::NoFocus);
    connectButton_->setIconSize(connectIconSize);
    // The picture starts as the one for an unknown battery. The imageName property is not set
    // here, so the first setBatteryImage call goes through even if it asks for this same picture.
    connectButton_->setIcon(ImageColor::bundledImageNamed(batteryImageName(unknownState)).pixmap());
    connectButton_->setFont(TrovFont::mediumTrovFontOfSize(15));
    // The robot's name beside the battery is white, as the bar's other items are.
    QPalette namePalette = connectButton_->palette();
    namePalette.setColor(QPalette::ButtonText, Qt::white);
    connectButton_->setPalette(namePalette);
    connect(connectButton_, &QToolButton::clicked, this, [this] { pressedConnect(); });
}

// Puts the bar together once the view has loaded, then starts listening for firmware updates and
// an expired sign-in. It is meant to run once per container: a second run would overwrite the
// token in expiredObserver_, and the earlier observer could no longer be removed by it.
void NavContainerViewController::setupTopBar() {
    setupNavigationBar(*this);
    hideBackButton(*this);
    NavigationItem* item = navigationItem();
    item->setHidesBackButton(true);
    // The list starts with both role-dependent buttons and the branch below takes one out, so
    // three stay on the left: a class-code learner gets Leave Class, 3D models and connect,
    // another user gets profile, 3D models and connect.
    QList<BarButtonItem*> left{leaveClassButton_, profileButton_, threeDModelButton_, BarButtonItem::widget(connectButton_, this)};
    const QList<BarButtonItem*> right{settingsButton_};
    if (classCode()) {
        left.removeAll(profileButton_.data());
        // Without a class name the title is left as it was.
        if (const std::optional<QString> className = NavContainerServices::shared().currentClassName())
            setNavigationBarTitle(*this, className);
    } else {
        left.removeAll(leaveClassButton_.data());
    }
    const QString connectLabel =
        Macros::trovString(QStringLiteral("Connect to a robot"), QStringLiteral("Accessibility label for Connect button"));
    // The connect button is a plain Qt widget inside a bar item, so its label is set on the widget
    // itself, and the same text serves as its tooltip.
    connectButton_->setAccessibleName(connectLabel);
    connectButton_->setToolTip(connectLabel);
    threeDModelButton_->setAccessibilityLabel(
        Macros::trovString(QStringLiteral("3D Robot Models"), QStringLiteral("Accessibility label for 3D Model button")));
    profileButton_->setAccessibilityLabel(
        Macros::trovString(QStringLiteral("Manage User Profile"), QStringLiteral("Accessibility label for Profile button")));
    settingsButton_->setAccessibilityLabel(
        Macros::trovString(QStringLiteral("App Settings"), QStringLiteral("Accessibility label for Settings button")));
    if (Macros::isIpad()) {
        item->setLeftItems(spacedOut(left, this));
        item->setRightItems(spacedOut(right, this));
    } else {
        item->setLeftItems(left);
        item->setRightItems(right);
    }
    registerFirmwareCallbacks();
    observeExpiredAuthentication();
}

void NavContainerViewController::registerFirmwareCallbacks() { firmwareOverlay_->followUpdates(); }

void NavContainerViewController::observeExpiredAuthentication() {
    QPointer<NavContainerViewController> self(this);
    // This observer is kept apart from visibleObservers_ because it must outlast the screen's
    // disappearance: a sign-in can expire while another screen covers the container. It goes in
    // finishExpiredAuthentication or in the destructor.
    expiredObserver_ = NotificationCenter::defaultCenter().addObserver(
        ServerManager_ExpiredAuthenticationNotification, this, [self](const Notification&) {
            if (self) self->didExpireAuthentication();
        });
}

void NavContainerViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    // The observers are in place before polling is turned on, so the first battery report already
    // finds batteryUpdated. The robot's name is read anew because a change of robot is not heard
    // while the container is off screen.
    observeWhileVisible();
    showRobotName();
    NavContainerServices::shared().enableRobotBatteryPolling(true);
}

// Undoes viewWillAppear and also drops the observer that showSubSections adds. The expired sign-in
// observer stays.
void NavContainerViewController::viewWillDisappear(bool animated) {
    AppViewController::viewWillDisappear(animated);
    stopObservingWhileVisible();
    if (communityObserver_) NotificationCenter::defaultCenter().removeObserver(*communityObserver_);
    communityObserver_.reset();
    NavContainerServices::shared().enableRobotBatteryPolling(false);
}

void NavContainerViewController::observeWhileVisible() {
    // A second appearance without a disappearance between must not register again: the list would
    // be overwritten, its old tokens lost, and one notification would be handled twice.
    if (!visibleObservers_.isEmpty()) return;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    QPointer<NavContainerViewController> self(this);
    // Wraps a method without arguments as a notification handler that does nothing once the
    // container is gone. The handlers that need the notification's data or another object are
    // written out below instead.
    const auto call = [self](void (NavContainerViewController::*method)()) {
        return [self, method](const Notification&) {
            if (self) (self.data()->*method)();
        };
    };
    visibleObservers_ = {
        center.addObserver(ToggleConnectionHelpNotification, this, call(&NavContainerViewController::toggleConnectionHelp)),
        center.addObserver(RobotManagerRobotBatteryUpdateNotification, this,
                           [self](const Notification& notification) {
                               if (self) self->batteryUpdated(notification.userInfo);
                           }),
        center.addObserver(RobotManagerRobotChangedNotification, this, call(&NavContainerViewController::robotChanged)),
        center.addObserver(ToggleLoginNotification, this, call(&NavContainerViewController::toggleLogin)),
        center.addObserver(ShowAppReviewNotification, this,
                           [self](const Notification&) {
                               if (self) self->reviewPrompt_->show();
                           }),
    };
    // The desktop's counterpart of the application becoming active.
    activeObserver_ = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // The signal also reports the application becoming inactive or hidden; those changes are
        // passed over. An import that waits while the user is in another program is thus looked
        // for on return, as viewDidAppear does on arrival.
        if (state == Qt::ApplicationActive) checkImport();
    });
}

void NavContainerViewController::stopObservingWhileVisible() {
    for (NotificationCenter::Token token : std::as_const(visibleObservers_)) NotificationCenter::defaultCenter().removeObserver(token);
    // The empty list is what lets observeWhileVisible register again at the next appearance. The
    // application state connection is cut as well, or one more checkImport call would be added
    // with each return to the screen.
    visibleObservers_.clear();
    disconnect(activeObserver_);
}

void NavContainerViewController::viewDidAppear(bool animated) {
    AppViewController::viewDidAppear(animated);
    // Learners signed in by class code get neither announcements nor the request for a review; the
    // import check and the landing screens flag below apply to both roles.
    if (!classCode()) {
        loadAnnouncements();
        MainScreenServices::shared().shouldShowAppReview();
    }
    checkImport();
    UserDefaults::standard().setBool(ChooseLoginViewController::wasPastLandingScreensKey, true);
}

// Answers ToggleConnectionHelpNotification, which pressedConnect posts when no robot is connected.
void NavContainerViewController::toggleConnectionHelp() { performSegue(connectionSegue); }

void NavContainerViewController::toggleLogin() {
    performSegue(unwindToChooseLoginSegue, QVariant::fromValue<QObject*>(this));
}

void NavContainerViewController::batteryUpdated(const QVariantMap& userInfo) {
    // A report without the batteryLevel key yields an invalid variant, which ends in the default
    // case, so the picture and the name stay as they are.
    const QVariant level = userInfo.value(QStringLiteral("batteryLevel"));
    // Only whole numbers are battery states: a text or a fraction says nothing.
    switch (level.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        setBatteryImage(level.toInt());
        showRobotName();
        return;
    default: return;
    }
}

void NavContainerViewController::robotChanged() {
    // The old robot's battery must not stand beside the new robot's name, so the picture goes back
    // to unknown first. The query comes last: were the picture reset after it, a quick answer
    // could be overwritten.
    setBatteryImage(unknownState);
    showRobotName();
    NavContainerServices::shared().getBatteryInfo();
}

// Beside the battery: which robot it is, among the many a classroom has. The battery is heard
// every few seconds: a report that changes nothing repaints and lays out nothing.
void NavContainerViewController::showRobotName() {
    const QString name = NavContainerServices::shared().robotName();
    // With no robot connected the name is empty and the button shrinks to its icon. With a name
    // the text stands beside the icon and adjustSize gives the button the room for it.
    const Qt::ToolButtonStyle style = name.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon;
    if (connectButton_->text() == name && connectButton_->toolButtonStyle() == style) return;
    connectButton_->setText(name);
    connectButton_->setToolButtonStyle(style);
    connectButton_->adjustSize();
}

void NavContainerViewController::setBatteryImage(int batteryState) {
    // The name of the picture last set is kept as a property on the button, so a repeated state
    // costs one comparison and no reload.
    if (connectButton_->property("imageName").toString() == batteryImageName(batteryState)) return;
    const Image image = ImageColor::bundledImageNamed(batteryImageName(batteryState));
    // A state without a bundled picture keeps the old icon, and the property keeps the old name
    // too, so the two go on matching.
    if (image.isNull()) return;
    connectButton_->setIcon(image.pixmap());
    connectButton_->setProperty("imageName", batteryImageName(batteryState));
}

// With a robot the button opens its options; without one it records the tap and asks for the
// connection help by notification. The container hears that notification itself while on screen,
// and toggleConnectionHelp then performs the segue.
void NavContainerViewController::pressedConnect() {
    if (NavContainerServices::shared().isRobotConnected()) {
        performSegue(robotOptionsSegue, QVariant::fromValue<QObject*>(this));
        return;
    }
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::connectRobotTapped));
    NotificationCenter::defaultCenter().post(ToggleConnectionHelpNotification);
}

void NavContainerViewController::loadAnnouncements() {
    MessageManager& messages = MessageManager::shared();
    QPointer<NavContainerViewController> self(this);
    // The handler is set before loading starts, so a list that arrives at once is not missed.
    // AnnouncementRule picks at most one message from it; a null pick shows nothing.
    messages.setOnLoaded([self](const MessageList& list) {
        if (!self) return;
        if (const std::shared_ptr<MessageModel> next = AnnouncementRule::firstToShow(list)) self->showAnnouncement(next);
    });
    messages.loadMessagesWithNewOnly(true, true);
}

// The announcement counts as seen once it is on screen, whatever the user answers.
void NavContainerViewController::showAnnouncement(const std::shared_ptr<MessageModel>& message) {
    PopupViewControllerAnimation* popup = PopupFactory::messagePopupWith(*message);
    // Without a popup the message is not marked as shown, so it can come up again at a later load.
    if (!popup) return;
    PopupClosedWatcher::deleteWhenClosed(popup);
    // The closure holds the message by shared pointer, which keeps it alive until the animation
    // has ended and markShown has used it. The deletion handler is set just before, so that a
    // deletion begun by markShown already finds it.
    popup->showFromWindowAnimated(true, [message] {
        MessageManager::shared().setOnDeleted([](const std::shared_ptr<MessageModel>& deleted) {
            Macros::DebugLog(QStringLiteral("finished deleting message: ") + (deleted ? deleted->description() : QString()));
        });
        AnnouncementRule::markShown(message);
    });
}

// Asks first: leaveClass runs from the popup's confirmation and not from the button. If no popup
// can be made, the user simply stays in the class.
void NavContainerViewController::pressedLeaveClass() {
    QPointer<NavContainerViewController> self(this);
    PopupViewControllerAnimation* popup = PopupFactory::rurorivadLeavePopupWithGoBlock([self] {
        if (self) self->leaveClass();
    });
    if (!popup) return;
    PopupClosedWatcher::deleteWhenClosed(popup);
    popup->showFromWindowAnimated(true);
}

// Unlike signOutTapped, this waits for the sign-out to end before leaving the screen, because a
// failure must keep the learner in the class with the error in view. The activity display covers
// the wait.
void NavContainerViewController::leaveClass() {
    startActivityWithText(*this, Macros::trovString(QStringLiteral("Signing out..."), QStringLiteral("Signing out text")));
    // A failed sign-out takes the HUD down with its error; the user stays in the class.
    Futures::handleToEnd(
        NavContainerServices::shared().logout(), this,
        [this] {
            // On success the event is recorded and the activity display taken down before the
            // unwind segue leaves the container.
            trackSignedOutFromClass();
            stopActivity(*this);
            performSegue(unwindToChooseLoginSegue, QVariant::fromValue<QObject*>(this));
        },
        [this](const Error& error) { showError(*this, error); });
}

// Each caller takes the container off screen or opens a link's screen over it, so nothing it
// opened may stay, the driving screen and what that presents included. Asked of the drawer itself,
// a dismissal would take only what the drawer presents (the settings' picker, whose closing is
// what leads here): the container closes the whole chain, while it is still in its stack and so
// still finds it.
void NavContainerViewController::closePresentedScreens() { closeAllPresentedViewControllers(*this); }

void NavContainerViewController::signInTapped() {
    closePresentedScreens();
    // Goes back one screen, whichever that is. Without a navigation stack the presented screens
    // are closed and the container stays.
    if (UINavigationController* stack = navigationController()) stack->popViewController(true);
}

// Back to the sign-in choice the container was reached from.
void NavContainerViewController::signOutTapped() {
    (void)NavContainerServices::shared().logout();
    // The sign-out has been started but is not awaited, so the screens close at once and a failure
    // is not reported here.
    closePresentedScreens();
    if (UINavigationController* stack = navigationController()) popToViewControllerClass<ChooseLoginViewController>(*stack, true);
}

void NavContainerViewController::didDeleteAccount() {
    closePresentedScreens();
    // After an account is deleted the stack goes back to its very first screen, further than
    // signOutTapped, which stops at the sign-in choice.
    if (UINavigationController* stack = navigationController()) stack->popToRootViewController(true);
}

void NavContainerViewController::drivingViewControllerDidDismiss(DrivingViewController*) { willLockPortraitOrientation(*this); }

// One popup at a time; once it has closed a later expiry asks again.
void NavContainerViewController::didExpireAuthentication() {
    // Several requests can be refused in a row, each posting the notification. While popup_ is set
    // the later ones are dropped; the watcher below clears it when the popup closes.
    if (popup_) return;
    QPointer<NavContainerViewController> self(this);
    PopupViewControllerAnimation* popup = PopupFactory::expiredAuthentication(
        Macros::trovString(QStringLiteral("Sign In"), QStringLiteral("Sign in button")), [self] {
            if (self) {
                self->finishExpiredAuthentication();
            } else {
                // The user confirmed: the sign-out happens even with the container gone.
                (void)NavContainerServices::shared().logoutByTokenExpired();
            }
        });
    if (!popup) return;
    // Remembered before the popup is shown, so an expiry that arrives during the animation already
    // finds it. A popup that could not be made leaves popup_ empty and the next expiry tries
    // again.
    popup_ = popup;
    new PopupClosedWatcher(popup, [self] {
        if (self) self->popup_.clear();
    });
    popup->showFromWindowAnimated(true);
}

// The popup answers over whatever the container presented: the drawer with a settings picker
// still open in it, the driving screen, the firmware update. All of it goes with the container.
void NavContainerViewController::finishExpiredAuthentication() {
    // The observer goes first: the closing popup clears popup_, so another refusal during the
    // sign-out would otherwise bring up a second popup over the screen being left.
    if (expiredObserver_) NotificationCenter::defaultCenter().removeObserver(*expiredObserver_);
    expiredObserver_.reset();
    closePresentedScreens();
    signOutAndUnwind();
}

void NavContainerViewController::signOutAndUnwind() {
    (void)NavContainerServices::shared().logoutByTokenExpired();
    // The sign-out is not awaited. A popup still lying over the window does not belong to the
    // chain closePresentedScreens closes, so it is dismissed separately before the unwind.
    if (PopupViewController* popup = firstPopupOverKeyWindow()) popup->dismiss();
    performSegue(unwindToChooseLoginSegue, QVariant::fromValue<QObject*>(this));
}

// Leads from the QR button to the reader or to the alert about camera access. An undecided
// permission is requested, and the method then runs again from the top, reading the new status
// instead of the answer it was handed.
void NavContainerViewController::checkCameraAuthorization() {
    CameraAuthorization& camera = CameraAuthorization::shared();
    QPointer<NavContainerViewController> self(this);
    switch (camera.authorizationStatusForVideo()) {
    case CameraAuthorization::Status::Authorized:
        // Posted, so the segue starts after the current call has returned, and the container is
        // checked again at that time.
        MainQueue::shared().post([self] {
            if (self) self->performSegue(qrCodeReaderSegue, QVariant::fromValue<QObject*>(self.data()));
        });
        return;
    case CameraAuthorization::Status::NotDetermined:
        // The answer may come on another thread; the flow goes on on the main queue.
        camera.requestAccessForVideo([self](bool) {
            MainQueue::shared().post([self] {
                if (self) self->checkCameraAuthorization();
            });
        });
        return;
    // Denied and restricted access end alike: the reader is not opened and showCameraAlert offers
    // the settings instead.
    case CameraAuthorization::Status::Denied:
    case CameraAuthorization::Status::Restricted:
        MainQueue::shared().post([self] {
            if (self) self->showCameraAlert();
        });
        return;
    }
}

void NavContainerViewController::showCameraAlert() {
    CameraAuthorization& camera = CameraAuthorization::shared();
    const std::optional<QString> message = camera.cameraUsageDescription();
    const QUrl settings = camera.openSettingsUrl();
    // The alert needs both its text and somewhere for Open Settings to lead. If either is missing,
    // no alert appears and the QR button has no visible effect.
    if (!message || !settings.isValid() || settings.isEmpty()) return;
    AlertActionPtr open = AlertAction::actionWithTitle(
        Macros::trovString(QStringLiteral("Open Settings"), QStringLiteral("open settings title")), AlertAction::Default,
        [settings] { UrlOpener::shared().open(settings); });
    AlertActionPtr cancel =
        AlertAction::actionWithTitle(Macros::trovString(QStringLiteral("Cancel"), QStringLiteral("cancel button")), AlertAction::Cancel);
    GenericAlertViewController* alert = GenericAlertViewController::genericAlertControllerWithTitle(
        Macros::trovString(QStringLiteral("Camera Permissions are Disabled"), QStringLiteral("Title for camera permissions disabled popup")),
        *message, {}, open, cancel);
    alert->showFromViewController(this, nullptr);
}

}  // namespace kuldar
