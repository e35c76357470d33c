// What robot management tells the user: the connection popup (one popup, changed in place from
// connecting to connected or failed), the alerts of Bluetooth and of the robot, the toasts and
// the find-my-robot popup. Everything goes over the key window; without one nothing shows.
#include "app/robot/RobotManager.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/Window.h"
#include "app/robot/FindMyRobotPopup.h"
#include "app/content/robots/RobotType.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/foundation/core/SettingConfigHelper.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/ApplicationToast.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/GenericAlertViewControllerImageUrl.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"
#include "app/ui/popups/factory/PopupLinks.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace kuldar {

namespace {

// Also serves as the test for "still connecting" in showConnectionFailurePopup, which checks that
// the popup's animation name starts with it. The other two names don't pass:
// "animation_connection_succeeded" parts from "animation_connecting" at the letter after
// "connecti". A renamed or added animation must keep that difference.
const QString connectingAnimation = QStringLiteral("animation_connecting");
const QString succeededAnimation = QStringLiteral("animation_connection_succeeded");
const QString failedAnimation = QStringLiteral("animation_connection_failed");
// The help article on the rover's warnings, on the support site.
const QString roverWarningsArticle = QStringLiteral("/article/qvx-warnings");
// Where the motor-fault warning sends the user.
const QString supportEmailAddress = QStringLiteral("support@kuldar.com");

// An absent URL becomes an empty string, so callers can pass the result on without checking for a
// missing article.
QString link(const std::optional<QUrl>& url) { return url ? url->toString() : QString(); }

// The message's first occurrence of the sub-heading set in the bold title font of 18 points.
std::unique_ptr<QTextDocument> withBoldSubtitle(const QString& message, const QString& subtitle) {
    // The plain text is set first because the search runs over the document's content. An empty
    // sub-heading or one that isn't found leaves the whole message in plain style.
    auto document = std::make_unique<QTextDocument>();
    document->setPlainText(message);
    if (subtitle.isEmpty()) return document;
    // The search is case-sensitive and exact, so the caller must pass the sub-heading in the same
    // translated form as it has in the message. On a hit the cursor comes back with the match
    // selected.
    QTextCursor found = document->find(subtitle, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull()) return document;
    QTextCharFormat bold;
    bold.setFont(TrovFont::boldTitleTrovFontOfSize(18));
    // Merging with a selection changes just the selected characters, so the text around the
    // sub-heading keeps its format.
    found.mergeCharFormat(bold);
    return document;
}

// Both arguments are untranslated text that is looked up here. The result is the cause, a blank
// line, the heading and, on the next line, the remedy. The heading has to stay the same string
// that showRoverWarning and showFirmwareTooLowError pass as sub-heading, or withBoldSubtitle won't
// find it and it loses its bold font.
QString roverMessage(const QString& first, const QString& second) {
    return localized(first) + QStringLiteral("\n\n") + localized(QStringLiteral("How Do I Fix This?")) +
           QStringLiteral("\n") + localized(second);
}

}  // namespace

PopupViewControllerAnimation* RobotManager::connectionPopup() const { return connectionPopup_; }

ViewController* RobotManager::popupFindMyRobot() const { return popupFindMyRobot_; }

// A popup that is already up is turned back to the connecting state, whatever it showed before,
// and a new one is made only when there is none. This keeps one popup through repeated attempts.
void RobotManager::showConnectingPopup(const QString& displayName) {
    // The popup may call back after the manager has gone, so the closure holds a guarded pointer
    // and not a bare this. The other callbacks in this file do the same.
    const QPointer<RobotManager> self(this);
    const auto removed = [self] {
        if (self) self->removeConnectionPopup();
    };
    if (connectionPopup_) {
        PopupFactory::configureConnectingPopup(connectionPopup_, displayName, true, removed);
        return;
    }
    // Returning here leaves connectionPopup_ null, and the success and failure calls that follow
    // then do nothing either.
    if (!Window::keyWindow()) return;
    connectionPopup_ = PopupFactory::connectingPopupWithRobotName(displayName, removed);
    if (connectionPopup_) connectionPopup_->showFromWindowAnimated(true);
}

// Changes the popup that showConnectingPopup made and never opens one itself. With no popup the
// call returns without running completion, unlike dismissConnectionPopup, so a caller can't count
// on completion being run.
void RobotManager::showConnectionSuccessPopup(const QString& displayName, std::function<void()> completion) {
    if (!connectionPopup_) return;
    const QPointer<RobotManager> self(this);
    // The empty arguments stand for the message, the buttons, the help title and the help link,
    // which the failure popup fills in. For a robot shown as "Rex" the title reads "Rex
    // Connected!".
    connectionPopup_->configureWithAnimationName(
        succeededAnimation, false, true, localizedFormat(QStringLiteral("%@ Connected!"), {displayName}), {}, {}, {},
        {}, std::move(completion), [self] {
            if (self) self->removeConnectionPopup();
        });
}

// The two names have different uses: robotName is what Retry hands to connectToRobot, and
// displayName only appears in the text.
void RobotManager::showConnectionFailurePopup(const QString& robotName, const QString& displayName) {
    // A robot lost after its connection was told (from ready, say) gets only the toast.
    if (!connectionPopup_ || !connectionPopup_->animationName().startsWith(connectingAnimation)) return;
    const QPointer<RobotManager> self(this);
    // The Close button's closure is handed to the popup it closes, so it keeps a guarded pointer
    // that turns null when the popup is deleted.
    const QPointer<PopupViewControllerAnimation> popup = connectionPopup_;
    const ButtonInfoList buttons{
        std::make_shared<ButtonInfo>(localized(QStringLiteral("Close")),
                                     [popup] {
                                         // Close only starts the dismissal. connectionPopup_ is
                                         // cleared by the last callback given to
                                         // configureWithAnimationName, through
                                         // removeConnectionPopup.
                                         if (popup) popup->dismiss();
                                     }),
        std::make_shared<ButtonInfo>(localized(QStringLiteral("Retry")),
                                     [self, robotName] {
                                         // Retry leaves the popup open and connectionPopup_ set,
                                         // so a showConnectingPopup call for the new attempt
                                         // changes this same popup instead of opening a second
                                         // one.
                                         if (self) self->connectToRobot(robotName);
                                     }),
    };
    // With no article the popup gets an empty URL, while the "Need Help?" title is still passed.
    const std::optional<QUrl> help = PopupLinks::helpArticle(PopupLinks::connectionHelpArticle);
    connectionPopup_->configureWithAnimationName(
        failedAnimation, false, true, localized(QStringLiteral("Failed to Connect")),
        localizedFormat(QStringLiteral("Make sure your %@ is charged and close to the computer. When you're ready, try "
                                       "to connect again."),
                        {displayName}),
        buttons, localized(QStringLiteral("Need Help?")), help.value_or(QUrl()), {}, [self] {
            if (self) self->removeConnectionPopup();
        });
}

// There is no check of the animation here, so the popup is changed to this failure from any state,
// even after it has shown success. Only Close is offered, as there is no connection attempt to
// repeat.
void RobotManager::showFirmwareUpdateFailurePopup() {
    if (!connectionPopup_) return;
    const QPointer<RobotManager> self(this);
    const QPointer<PopupViewControllerAnimation> popup = connectionPopup_;
    const ButtonInfoList buttons{std::make_shared<ButtonInfo>(localized(QStringLiteral("Close")), [popup] {
        if (popup) popup->dismiss();
    })};
    connectionPopup_->configureWithAnimationName(failedAnimation, false, true,
                                                 localized(QStringLiteral("Firmware update encountered an unknown error.")),
                                                 {}, buttons, {}, {}, {}, [self] {
                                                     if (self) self->removeConnectionPopup();
                                                 });
}

// The popup is let go of here, and deleted once its dismissal is over.
void RobotManager::removeConnectionPopup() {
    // This is called from the popup's own callbacks, so the popup may still be running code
    // further up the stack. A plain delete would destroy it under that code, and deleteLater waits
    // for the event loop. Clearing the member afterwards makes a second call harmless and lets the
    // next attempt build a new popup.
    if (connectionPopup_) connectionPopup_->deleteLater();
    connectionPopup_ = nullptr;
}

// With no popup, completion runs at once and before this returns, so callers can chain their next
// step on it whether or not anything was showing.
void RobotManager::dismissConnectionPopup(std::function<void()> completion) {
    if (!connectionPopup_) {
        if (completion) completion();
        return;
    }
    // The member isn't cleared here. The callback set when the popup was configured does that, so
    // connectionPopup_ can still be set right after this call.
    connectionPopup_->dismissViewAnimated(true, std::move(completion));
}

// The format is itself looked up for translation, and its %@ is filled with the display name of
// the robot type.
void RobotManager::showToast(const QString& format, int robotType, double seconds) {
    // Toasts that come during a firmware update are dropped, not kept for later.
    if (isUpdatingFirmware()) return;
    const RobotTypeDictionary* row = RobotTypeDictionary::robotTypeDictionaryForType(robotType);
    const QString stem = row ? row->imageName() : QString();
    // The picture is the white variant of the type's image: a stem "abc" gives "abcWhite". A type
    // with no dictionary row, or a row with no image name, leads to an empty image and the toast
    // is shown with text only.
    const Image image = stem.isEmpty() ? Image() : ImageColor::bundledImageNamed(stem + QStringLiteral("White"));
    ApplicationToast::showToast(localizedFormat(localized(format), {displayNameForType(robotType)}),
                                image.isNull() ? QImage() : image.rendered(), seconds);
}

// This popup is independent of connectionPopup_, so it can come up while a connection popup is
// showing and doesn't replace it.
void RobotManager::showBatteryCriticalPopup() {
    if (!Window::keyWindow()) return;
    QPointer<PopupViewControllerAnimation> popup = PopupFactory::batteryCriticalPopup();
    if (!popup) return;
    // No member keeps this popup, so its dismiss closure is what releases it. It is set before the
    // popup is shown so that no dismissal can come ahead of it.
    popup->setDismissClosure([popup] {
        if (popup) popup->deleteLater();
    });
    popup->showFromWindowAnimated(true);
}

// The plain form: one OK button with no handler, for messages that need no follow-up. Title and
// message are shown as given, so the caller translates them.
void RobotManager::showErrorWithTitle(const QString& title, const QString& message) {
    GenericAlertViewController* alert = GenericAlertViewController::singleButtonAlertControllerWithTitle(
        title, message, {}, AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default));
    alert->showFromRootOrModalViewControllerWithSender(nullptr);
}

// The form with a bold sub-heading, a picture and a link. All texts arrive already translated, and
// an empty handler is allowed.
void RobotManager::showErrorWithTitle(const QString& title, const QString& message, const QString& subtitle,
                                      const Image& image, const QString& urlTitle, const QString& urlString,
                                      const QString& buttonTitle, std::function<void()> handler) {
    // The document belongs to this function and is destroyed when it returns.
    const std::unique_ptr<QTextDocument> text = withBoldSubtitle(message, subtitle);
    // The button closes the alert, then runs the handler; a click outside does the same through
    // the dismiss block, which closes the alert itself.
    auto alert = std::make_shared<QPointer<GenericAlertViewController>>();
    // The closure is needed to create the alert, so it can't capture the alert itself. It captures
    // a shared holder that is still empty at this point and is filled by the assignment below. The
    // holder contains a guarded pointer, so it doesn't own the alert, and the check after the
    // handler covers an alert that has already gone.
    const auto dismissed = [alert, handler] {
        if (handler) handler();
        if (*alert) (*alert)->dismiss(true);
    };
    *alert = GenericAlertViewControllerImageUrl::singleButtonAlertControllerWithTitle(
        title, text.get(), image, urlTitle, urlString, dismissed,
        AlertAction::actionWithTitle(buttonTitle, AlertAction::Default, handler));
    (*alert)->showFromRootOrModalViewControllerWithSender(nullptr);
}

// The platform answers "unsupported" when the computer has no Bluetooth adapter at all: that is
// what the user can act on, and the simulated robots are the way to try the robots without one.
void RobotManager::showBluetoothUnsupportedWarning(const QString& displayName, ViewController* screen, QObject* sender) {
    GenericAlertViewController::singleButtonAlertControllerWithTitle(
        localized(QStringLiteral("No Bluetooth Adapter")),
        localizedFormat(QStringLiteral("No Bluetooth adapter was found on this computer, and %@ cannot be reached without one. "
                                       "To try Kuldar Quev with simulated robots, start it with the option --simulated-robots."),
                        {displayName}),
        {},
        AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default))
        ->showFromViewController(screen, sender);
}

// The Bluetooth alerts open from the screen and sender the caller gives, while showErrorWithTitle
// finds the root or modal screen for itself.
void RobotManager::showBluetoothDisabledWarningFrom(ViewController* screen, QObject* sender) {
    GenericAlertViewController::singleButtonAlertControllerWithTitle(
        localized(QStringLiteral("Bluetooth Disabled")),
        localized(QStringLiteral("Please turn on Bluetooth to connect to a robot.")), {},
        AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default))
        ->showFromViewController(screen, sender);
}

// The desktop has no settings page of its own for an application's Bluetooth permission:
// "Go to Settings" only closes the alert.
void RobotManager::showBluetoothUnauthorizedWarningFrom(ViewController* screen, QObject* sender) {
    // Neither action has a handler, so the caller isn't told which button was pressed.
    GenericAlertViewController::genericAlertControllerWithTitle(
        localized(QStringLiteral("Bluetooth Permissions are Disabled")),
        localized(QStringLiteral("Bluetooth permissions are required to find, connect to, and control your Kuldar "
                                 "hardware. Bluetooth permissions are currently disabled for the Kuldar Quev app. "
                                 "Select \"Go to Settings\" to enable Bluetooth permissions.")),
        {}, AlertAction::actionWithTitle(localized(QStringLiteral("Go to Settings")), AlertAction::Default),
        AlertAction::actionWithTitle(localized(QStringLiteral("Close")), AlertAction::Cancel))
        ->showFromViewController(screen, sender);
}

// Shared course of the rover warnings: driving is blocked and the program stopped, the alert is
// shown, and driving comes back when it is closed. The title and the button title are translated
// here, but the message must come already translated, as the message methods below return it.
void RobotManager::showRoverWarning(const QString& title, const QString& message, const QString& imageName,
                                    const QString& buttonTitle, std::function<void()> afterwards) {
    // Driving is blocked before the alert opens. The handler that lifts the block runs both for
    // the button and for a click outside, so either way of closing gives the joystick back. The
    // stopped program is not started again.
    joystickEnabled_ = false;
    stopProgram();
    const QPointer<RobotManager> self(this);
    // The sub-heading is the same string that roverMessage puts between cause and remedy, which is
    // how it gets found and set in bold.
    showErrorWithTitle(localized(title), message, localized(QStringLiteral("How Do I Fix This?")),
                       ImageColor::bundledImageNamed(imageName), localized(QStringLiteral("Learn More")),
                       link(PopupLinks::helpArticle(roverWarningsArticle)), localized(buttonTitle),
                       [self, afterwards] {
                           // If the manager has gone there is no joystick flag to restore, and the
                           // follow-up is skipped too.
                           if (!self) return;
                           // Most warnings pass an empty follow-up, and calling an empty
                           // std::function would throw. The follow-up runs before driving is
                           // allowed again, so the eFuse reset is requested first.
                           if (afterwards) afterwards();
                           self->joystickEnabled_ = true;
                       });
}

// The reset is tied to the alert closing and not to the button alone: a click outside runs the
// same handler and so resets the eFuse as well.
void RobotManager::showEfuseError() {
    const QPointer<RobotManager> self(this);
    showRoverWarning(QStringLiteral("eFuse Warning"), eFuseWarningMessage(), QStringLiteral("QVX_eFuse"),
                     QStringLiteral("Reset eFuse"), [self] {
                         // The robot is looked up when the alert closes, not when it opens,
                         // because it may have been let go of in between.
                         if (self && self->robot_) self->robot_->resetEfuse();
                     });
}

void RobotManager::showMotorThermalProtectionWarningError() {
    showRoverWarning(QStringLiteral("Temperature Warning"), motorThermalProtectionWarningMessage(),
                     QStringLiteral("QVX_Temp_Warning"), QStringLiteral("Got It!"), {});
}

void RobotManager::showMotorThermalProtectionCriticalError() {
    showRoverWarning(QStringLiteral("Critical Temperature Warning"), motorThermalProtectionCriticalMessage(),
                     QStringLiteral("QVX_Critical_Temp"), QStringLiteral("Got It!"), {});
}

// The error code stands both in this title and in motorFaultWarningMessage, and the message asks
// the user to quote it to support, so the two must stay the same.
void RobotManager::showMotorFaultError() {
    showRoverWarning(QStringLiteral("Motor Fault Warning - Error 1705"), motorFaultWarningMessage(),
                     QStringLiteral("QVX_Stalled"), QStringLiteral("Got It!"), {});
}

void RobotManager::showMotorStallError() {
    showRoverWarning(QStringLiteral("Stall Protection Warning"), motorStallWarningMessage(), QStringLiteral("QVX_Stalled"),
                     QStringLiteral("Got It!"), {});
}

// Neither blocks driving nor stops a program: the robot is about to be let go of.
void RobotManager::showFirmwareTooLowError() {
    // This calls showErrorWithTitle directly, with no picture, link or handler. The message still
    // goes through roverMessage, so the sub-heading is needed here for the bold font.
    showErrorWithTitle(localized(QStringLiteral("Important Firmware Update")), firmwareTooLowMessage(),
                       localized(QStringLiteral("How Do I Fix This?")), Image(), {}, {},
                       localized(QStringLiteral("Got It!")), {});
}

// The text names the button "Reset eFuse", so it has to match the button title passed in
// showEfuseError. The current limit appears twice in the remedy and both places must change
// together.
QString RobotManager::eFuseWarningMessage() {
    return roverMessage(
        QStringLiteral("A peripheral connected to the USB port or UART port has tripped the eFuse. This means that a "
                       "port is drawing current over the limit or a short has occurred."),
        QStringLiteral("Disconnect USB and UART peripherals until the eFuse is no longer being tripped. The eFuse will "
                       "continue to be tripped until the connected peripherals are below the current limit of 2.15A. "
                       "Press the \"Reset eFuse\" button once the current is below the limit of 2.15A."));
}

QString RobotManager::motorThermalProtectionWarningMessage() {
    return roverMessage(QStringLiteral("The motors in your QVX/QVX+ are hot. This has likely occurred because of a "
                                       "heavy payload or extensive driving and turning."),
                        QStringLiteral("You can still use your QVX/QVX+, but caution is recommended. Consider reducing "
                                       "the payload or driving your QVX/QVX+ less aggressively."));
}

// Here the robot is to stay powered on while it cools, whereas the motor-fault message asks for it
// to be turned off for the same 20 minutes. The two remedies are not interchangeable.
QString RobotManager::motorThermalProtectionCriticalMessage() {
    return roverMessage(
        QStringLiteral("The motors in your QVX/QVX+ have reached a critical temperature. As a result, they are "
                       "temporarily disabled. This has likely occurred because of a heavy payload or extensive driving "
                       "and turning."),
        QStringLiteral("Please leave your QVX/QVX+ powered on and wait for 20 minutes. This will help ensure the motors "
                       "cool properly. your QVX/QVX+ will be ready to drive once the temperature is below the "
                       "established threshold."));
}

// Builds the same layout as roverMessage by hand. That helper translates its second argument as
// one string, and this remedy is put together from two translated pieces with the support address
// between them. A change to the layout or heading in roverMessage has to be repeated here.
QString RobotManager::motorFaultWarningMessage() {
    // The space at the end of the first piece and the one at the start of the second separate the
    // address from the sentence. They are part of the lookup strings, so trimming them changes
    // both the text and the lookup.
    const QString second = localized(QStringLiteral("Turn your QVX/QVX+ off for 20 minutes, then turn it back on and "
                                                    "reconnect. Contact support at ")) +
                           supportEmailAddress +
                           localized(QStringLiteral(" if this error occurs again. Please include the error code in "
                                                    "your correspondence with the support team."));
    return localized(QStringLiteral("Your QVX/QVX+ has encountered a serious motor fault with the error code 1705.")) +
           QStringLiteral("\n\n") + localized(QStringLiteral("How Do I Fix This?")) + QStringLiteral("\n") + second;
}

QString RobotManager::motorStallWarningMessage() {
    return roverMessage(
        QStringLiteral("The motors on your QVX/QVX+ have stalled and are momentarily disabled. This has likely occurred "
                       "because the QVX/QVX+ has a heavy payload, is stuck against a surface, or is driving up a steep "
                       "incline."),
        QStringLiteral("The motors in your QVX/QVX+ will be enabled in a few seconds. Reduce the payload or change the "
                       "driving environment to help reduce the chance of the motors stalling."));
}

QString RobotManager::firmwareTooLowMessage() {
    return roverMessage(QStringLiteral("There's an important firmware update that will improve your experience with "
                                       "QVX/QVX+. An internet connection is required to download this mandatory "
                                       "update."),
                        QStringLiteral("Make sure your device is online and connected to the internet. Once online, "
                                       "connect to your QVX/QVX+ to initiate the firmware update."));
}

// Nothing happens when the setting is off, for Nebrith robots, or while the robot type is none or
// unknown.
void RobotManager::showPopupFindMyRobot() {
    if (!SettingConfigHelper::isShowFindMyRobotPopup() || isNebrithRobot(robotType_) || robotType_ == RobotTypeNone ||
        robotType_ == RobotTypeUnknown)
        return;
    QVariantMap properties;
    // The source property is added only when both its key and its value have a word. Otherwise the
    // event is sent without it.
    if (const auto key = Analytics::word(&PropertyKey::source); key) {
        if (const auto value = Analytics::word(&PropertyValue::connection)) properties.insert(*key, *value);
    }
    // The event is sent before the scene is looked up, so it counts the occasion for the popup
    // even when none can be shown.
    analytics_.trackEvent(Analytics::word(&EventName::findMyRobotPopup), properties);
    // The popup is another subsystem's screen, reached by its scene; until it is registered there
    // is nothing to show.
    SceneRegistry& scenes = SceneRegistry::shared();
    if (!scenes.hasScene(FindMyRobotPopup::storyboard, FindMyRobotPopup::scene)) return;
    ViewController* screen = scenes.instantiate(FindMyRobotPopup::storyboard, FindMyRobotPopup::scene);
    // The scene is created as a general screen, so its real type is checked before use. A screen
    // of another type is deleted here because nothing else has taken it yet, and for a null screen
    // the delete does nothing.
    auto* popup = dynamic_cast<FindMyRobotPopup*>(screen);
    if (!popup) {
        delete screen;
        return;
    }
    // The member is set before the popup is shown, so the closing callback below has the last
    // word. Set afterwards, it could overwrite a null that the callback had already written.
    popupFindMyRobot_ = screen;
    const QPointer<RobotManager> self(this);
    popup->showFromWindow([self] {
        if (self) self->popupFindMyRobot_ = nullptr;
    });
}

// The member holds the general screen type, so it is cast back to reach hide(). With no popup the
// cast gives null and the call does nothing. The member is left alone here, since the callback
// passed to showFromWindow clears it.
void RobotManager::hidePopupFindMyRobot() {
    if (auto* popup = dynamic_cast<FindMyRobotPopup*>(popupFindMyRobot_.data())) popup->hide();
}

}  // namespace kuldar
