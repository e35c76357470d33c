// What robot management shows, with the real popups, alerts and toasts over a window: the one
// connection popup changed in place, the Bluetooth and rover warnings, the toast, the battery
// popup and the find-my-robot popup.
#include "tests/app/robot/AlertsRig.h"

#include "app/content/robots/RobotType.h"
#include "app/foundation/core/SettingConfigHelper.h"
#include "app/ui/alerts/GenericAlertViewControllerImageUrl.h"
#include "app/ui/kit/toast/ToastView.h"
#include "app/ui/kit/views/Button.h"
#include "sdk/toys/KDRKuldarQVXToy.h"
#include "sdk/toys/KDRKuldarZunoToy.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"

#include <QTextDocument>

// Drives a robot manager through its user-facing calls and reads back what then stands over a real
// window. Each case raises something, lets the screen settle, checks titles, texts and buttons,
// then closes it and checks that it is gone. Delays are stepped through a queue the tests advance
// by hand, so a wait of half a second or three seconds is checked without real waiting. The
// manager, its connection popup, the alert on show, the recorded log and the analytics events all
// come from the shared rig; events are taken, not peeked at, so each check starts from an empty
// list.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

using Alerts = AlertsRig;

// Dereferences the popup unchecked, so callers must know that one is up. A QPointer converts to
// the raw pointer here.
QString title(PopupViewControllerAnimation* popup) { return popup->animationTitleLabel()->text(); }
// Compares as plain text, so any formatting in the detail view does not matter to the
// expectations.
QString detail(PopupViewControllerAnimation* popup) { return popup->animationDetailTextView()->toPlainText(); }

}  // namespace

// Connecting, a further attempt, then connected: one popup throughout, changed in place; the
// success popup's end leads, 0.5 s later, to its dismissal and then to the find-my-robot popup.
TEST_F(Alerts, TheConnectionPopupGoesFromConnectingToConnectedInPlace) {
    // The setting is static and would outlast the test, so it is switched off again at the end. It
    // has to be on for the last part, where the find-my-robot popup follows the connection popup.
    SettingConfigHelper::setIsShowFindMyRobotPopup(true);
    SceneRegistry::shared().registerScene(FindMyRobotPopup::storyboard, FindMyRobotPopup::scene,
                                          [] { return new NotingFindMyRobotPopup; });
    // The counter is static and keeps what earlier tests added.
    NotingFindMyRobotPopup::shown = 0;
    robot().showConnectingPopup("Kuldar Zuno");
    settle();
    // A QPointer turns null when its object is deleted, which is how the end of this test tells a
    // popup that is destroyed from one merely let go of by the manager.
    const QPointer<PopupViewControllerAnimation> shown = popup();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(title(shown), "Connecting to Kuldar Zuno...");
    // Only the start of the name is compared, so a variant with a suffix still matches.
    EXPECT_TRUE(shown->animationName().startsWith("animation_connecting"));
    screenshot(*window, "robot-connecting-popup");

    robot().showConnectingPopup("Kuldar Zuno");
    settle();
    EXPECT_EQ(popup(), shown.data()) << "a further attempt changes the same popup";

    const auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    // The robot has to be ready before the manager is told that connecting finished; the title
    // checked below carries this robot's name.
    connectReady(zuno.wrapper, RobotTypeZuno);
    robot().didFinishConnecting();
    settle();
    EXPECT_EQ(popup(), shown.data());
    EXPECT_EQ(title(shown), "Kuldar Zuno Connected!");
    EXPECT_TRUE(shown->animationName().startsWith("animation_connection_succeeded"));
    // With no button to press, the popup depends on its animation's end to go away.
    EXPECT_TRUE(shown->buttons().isEmpty());
    screenshot(*window, "robot-connected-popup");

    // The success animation plays to its end; half a second later the popup goes.
    FakeAnimationView::last()->end(true);
    settle();
    // 499 ms and then 1 ms more bracket the delay: still up just before 500 ms, gone at exactly
    // 500 ms.
    queue.advance(499ms);
    settle();
    // The pointer is tested first, because a popup dismissed too early would leave it null.
    EXPECT_TRUE(shown && shown->isVisible());
    EXPECT_EQ(NotingFindMyRobotPopup::shown, 0);
    queue.advance(1ms);
    settle();
    EXPECT_FALSE(popup()) << "every dismissal lets go of the popup";
    EXPECT_FALSE(shown) << "and the popup goes once it is off the window";
    EXPECT_EQ(NotingFindMyRobotPopup::shown, 1);
    // The manager keeps hold of this popup while it is up; closing it must clear that reference
    // too, as checked two lines on.
    ASSERT_TRUE(robot().popupFindMyRobot());
    NotingFindMyRobotPopup::close();
    EXPECT_FALSE(robot().popupFindMyRobot());
    SettingConfigHelper::setIsShowFindMyRobotPopup(false);
}

// A robot lost while the popup still connects turns it into the failure popup; Retry connects
// the robot again, Close takes the popup away. Without a popup, or over one that told success,
// nothing is shown.
TEST_F(Alerts, TheFailurePopupComesOnlyOverAPopupStillConnecting) {
    robot().showConnectionFailurePopup("ZU-1", "Kuldar Zuno");
    EXPECT_FALSE(popup());

    robot().showConnectingPopup("Kuldar Zuno");
    settle();
    const QPointer<PopupViewControllerAnimation> shown = popup();
    robot().showConnectionFailurePopup("ZU-1", "Kuldar Zuno");
    settle();
    // Comparing addresses shows that the failure reuses the connecting popup and does not open
    // another on top.
    ASSERT_EQ(popup(), shown.data());
    EXPECT_EQ(title(shown), "Failed to Connect");
    EXPECT_EQ(detail(shown), "Make sure your Kuldar Zuno is charged and close to the computer. When you're ready, try to "
                             "connect again.");
    // The order matters below: index 0 is Close and index 1 is Retry.
    EXPECT_EQ(buttonTitles(*shown), (QStringList{"Close", "Retry"}));
    EXPECT_TRUE(shown->animationName().startsWith("animation_connection_failed"));
    screenshot(*window, "robot-connection-failed-popup");

    // Retry connects by the first argument given to the failure popup, "ZU-1", while the text
    // above uses the second, the display name.
    shown->buttons().at(1)->buttonPressed();
    EXPECT_EQ(state(), RobotState::connecting);
    EXPECT_TRUE(log.contains("connectToRobotWithName ZU-1 @connecting")) << lines(log);
    // A second failure while it shows the failure changes nothing.
    robot().showConnectionFailurePopup("ZU-1", "Kuldar Zuno");
    EXPECT_EQ(title(shown), "Failed to Connect");

    shown->buttons().at(0)->buttonPressed();
    settle();
    EXPECT_FALSE(popup());
    EXPECT_FALSE(shown);

    // Over the connected popup, a later loss gives no failure popup.
    robot().showConnectingPopup("TX-4");
    settle();
    robot().showConnectionSuccessPopup("TX-4", {});
    robot().showConnectionFailurePopup("TX-1", "TX-4");
    EXPECT_EQ(title(popup()), "TX-4 Connected!");
}

// The firmware failure popup takes the connection popup's place; without one, nothing.
TEST_F(Alerts, TheFirmwareFailurePopupReplacesTheConnectionPopup) {
    robot().showFirmwareUpdateFailurePopup();
    EXPECT_FALSE(popup());
    robot().showConnectingPopup("TX-4");
    settle();
    robot().showFirmwareUpdateFailurePopup();
    settle();
    EXPECT_EQ(title(popup()), "Firmware update encountered an unknown error.");
    EXPECT_TRUE(detail(popup()).isEmpty());
    // An assertion, not an expectation, since the next line indexes the list.
    ASSERT_EQ(buttonTitles(*popup()), QStringList{"Close"});
    popup()->buttons().at(0)->buttonPressed();
    settle();
    EXPECT_FALSE(popup());
}

// "%@ Disconnected" with the model's white image for 3 s, but never during an update.
TEST_F(Alerts, TheDisconnectToastNamesTheModelButNeverDuringAnUpdate) {
    // "%@" is replaced by the model's display name, and the last argument is the duration in
    // seconds.
    robot().showToast("%@ Disconnected", RobotTypeZuno, 3);
    ToastView* toast = Toast::activeToast(window.get());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->message(), "Kuldar Zuno Disconnected");
    screenshot(*window, "robot-disconnected-toast");
    // Goes 100 ms past the three seconds, so the check does not depend on the exact moment of
    // removal.
    queue.advance(3100ms);
    settle();
    EXPECT_EQ(Toast::activeToast(window.get()), nullptr);

    driveTo(RobotState::updatingFirmware);
    robot().showToast("%@ Disconnected", RobotTypeZuno, 3);
    EXPECT_EQ(Toast::activeToast(window.get()), nullptr);
}

// This popup is looked up among the window's children because the manager does not keep it as its
// connection popup. Pressing its button must destroy it, not just hide it.
TEST_F(Alerts, TheBatteryCriticalPopupStandsOverTheWindowUntilClosed) {
    robot().showBatteryCriticalPopup();
    settle();
    auto* shown = window->findChild<PopupViewControllerAnimation*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(title(shown), "Low Battery");
    EXPECT_FALSE(popup()) << "it is not the connection popup";
    // The raw pointer would dangle after the button press; this one can still be asked.
    const QPointer<PopupViewControllerAnimation> held(shown);
    shown->buttons().at(0)->buttonPressed();
    settle();
    EXPECT_FALSE(held);
}

// Only with the setting on, never for types 0, 3, 5, 6, 7 and 11, and nothing while no screen is
// registered under the popup's scene.
TEST_F(Alerts, TheFindMyRobotPopupFollowsTheSettingAndTheModel) {
    SceneRegistry::shared().registerScene(FindMyRobotPopup::storyboard, FindMyRobotPopup::scene,
                                          [] { return new NotingFindMyRobotPopup; });
    NotingFindMyRobotPopup::shown = 0;
    SettingConfigHelper::setIsShowFindMyRobotPopup(false);
    // Zuno is a model that gets the popup, so only the setting can be holding it back here.
    robot().setRobotType(RobotTypeZuno);
    robot().showPopupFindMyRobot();
    EXPECT_EQ(NotingFindMyRobotPopup::shown, 0);

    SettingConfigHelper::setIsShowFindMyRobotPopup(true);
    // Walks every value from none to unknown, so a model added between them counts as getting no
    // popup until it is listed in the expectation below.
    for (int type = RobotTypeNone; type <= RobotTypeUnknown; ++type) {
        robot().setRobotType(type);
        // The counter runs on through the loop, so each type is judged by the difference it makes,
        // 0 or 1.
        const int before = NotingFindMyRobotPopup::shown;
        robot().showPopupFindMyRobot();
        const bool expected = type == RobotTypeKuldar || type == RobotTypeRuxel || type == RobotTypeTROVPlus ||
                              type == RobotTypeZuno || type == RobotTypeKest || type == RobotTypeQVX;
        EXPECT_EQ(NotingFindMyRobotPopup::shown - before, expected ? 1 : 0) << type;
    }
    const auto events = takeEvents();
    // One event for each of the six models shown; types that get no popup must not report one
    // either.
    ASSERT_EQ(events.size(), 6U);
    EXPECT_EQ(events.front().name, word(&EventName::findMyRobotPopup));
    EXPECT_EQ(events.front().properties.value(word(&PropertyKey::source)),
              Analytics::word(&PropertyValue::connection).value_or(QString()));

    // The lost robot's clean-up hides it.
    NotingFindMyRobotPopup::hidden = 0;
    // The clean-up is reached through a real connected robot, with the popup raised again so that
    // there is something to hide.
    const auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    connectReady(zuno.wrapper, RobotTypeZuno);
    robot().showPopupFindMyRobot();
    robot().didDisconnectFromRobot(zuno.wrapper);
    EXPECT_EQ(NotingFindMyRobotPopup::hidden, 1);

    NotingFindMyRobotPopup::close();
    // Emptying the registry and adding back only the regular popup scenes leaves the find-my-robot
    // scene without a screen.
    SceneRegistry::shared().clear();
    PopupScenes::registerScenes(SceneRegistry::shared());
    // Sets a model that does get the popup, so that the missing scene is the only reason for
    // nothing to show.
    robot().setRobotType(RobotTypeZuno);
    const int before = NotingFindMyRobotPopup::shown;
    robot().showPopupFindMyRobot();
    EXPECT_EQ(NotingFindMyRobotPopup::shown, before);
    EXPECT_FALSE(robot().popupFindMyRobot());
    SettingConfigHelper::setIsShowFindMyRobotPopup(false);
}

// The three Bluetooth warnings; "Go to Settings" has nothing to open here and only closes.
TEST_F(Alerts, TheBluetoothWarnings) {
    struct Row {
        // A callable and not a member pointer, because the three calls take different arguments.
        std::function<void()> show;
        QString title;
        QString message;
        QString primary;
        QString cancel;
    };
    const Row rows[] = {
        {[this] { robot().showBluetoothUnsupportedWarning("Kuldar KEST", root, nullptr); }, "No Bluetooth Adapter",
         "No Bluetooth adapter was found on this computer, and Kuldar KEST cannot be reached without one. To try Kuldar "
         "Quev with simulated robots, start it with the option --simulated-robots.",
         "OK", ""},
        {[this] { robot().showBluetoothDisabledWarningFrom(root, nullptr); }, "Bluetooth Disabled",
         "Please turn on Bluetooth to connect to a robot.", "OK", ""},
        {[this] { robot().showBluetoothUnauthorizedWarningFrom(root, nullptr); }, "Bluetooth Permissions are Disabled",
         "Bluetooth permissions are required to find, connect to, and control your Kuldar hardware. Bluetooth "
         "permissions are currently disabled for the Kuldar Quev app. Select \"Go to Settings\" to enable Bluetooth "
         "permissions.",
         "Go to Settings", "Close"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title.toStdString());
        row.show();
        settle();
        GenericAlertViewController* shown = alert();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->headerText(), row.title);
        EXPECT_EQ(shown->bodyText(), row.message);
        EXPECT_EQ(shown->primaryAction()->title, row.primary);
        // An alert may have no cancel action; that reads as an empty title, so one comparison
        // serves all rows.
        EXPECT_EQ(shown->cancelAction() ? shown->cancelAction()->title : QString(), row.cancel);
        if (!row.cancel.isEmpty()) screenshot(*window, "robot-bluetooth-unauthorized-alert");
        shown->primaryButtonTapped();
        settle();
        // Must hold before the next row, or its alert could be mistaken for this one.
        EXPECT_EQ(alert(), nullptr);
    }
}

// Each rover warning stops the program and blocks driving until its button is pressed or the
// alert is clicked away; "Reset eFuse" also resets the eFuse.
TEST_F(Alerts, TheRoverWarnings) {
    struct Row {
        void (ShownRobotManager::*show)();
        QString title;
        QString message;
        QString button;
    };
    const Row rows[] = {
        {&ShownRobotManager::showEfuseError, "eFuse Warning", RobotManager::eFuseWarningMessage(), "Reset eFuse"},
        {&ShownRobotManager::showMotorThermalProtectionWarningError, "Temperature Warning",
         RobotManager::motorThermalProtectionWarningMessage(), "Got It!"},
        {&ShownRobotManager::showMotorThermalProtectionCriticalError, "Critical Temperature Warning",
         RobotManager::motorThermalProtectionCriticalMessage(), "Got It!"},
        {&ShownRobotManager::showMotorFaultError, "Motor Fault Warning - Error 1705",
         RobotManager::motorFaultWarningMessage(), "Got It!"},
        {&ShownRobotManager::showMotorStallError, "Stall Protection Warning", RobotManager::motorStallWarningMessage(),
         "Got It!"},
    };
    for (const Row& row : rows) {
        // Each warning is closed both ways, because either must give the joystick back.
        for (const bool byButton : {true, false}) {
            SCOPED_TRACE(row.title.toStdString() + (byButton ? " (button)" : " (outside)"));
            // Starts over for every pass, since the previous one left its program stopped and its
            // robot connected.
            renew();
            const auto rover = robotOf<KDRKuldarQVXToy>("NX-1", KDRToyTypeQVX);
            connectReady(rover.wrapper, RobotTypeQVX);
            // Two events are needed to reach the executing state: the start, then its success.
            ASSERT_TRUE(robot().fireStateMachineEvent(RobotEvent::onStartProgram));
            ASSERT_TRUE(robot().fireStateMachineEvent(RobotEvent::onStartProgramSuccess));
            // Reading the sent commands empties the record, so the check at the end sees only what
            // the warning and its closing sent.
            rover.sent();
            ASSERT_EQ(state(), RobotState::programExecuting);
            (robot().*row.show)();
            settle();
            EXPECT_FALSE(robot().isProgramExecuting()) << "the program is stopped";
            // Stopping the program must not cost the connection.
            EXPECT_TRUE(robot().isRobotConnected());
            EXPECT_FALSE(robot().joystickEnabled());
            // Gives null for an alert of another class as well as for none, so the next assertion
            // covers both.
            auto* shown = qobject_cast<GenericAlertViewControllerImageUrl*>(alert());
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->headerText(), row.title);
            ASSERT_NE(shown->attributedBodyText(), nullptr);
            EXPECT_EQ(shown->attributedBodyText()->toPlainText(), row.message);
            // The expected text comes from the manager itself, so the comparison above proves only
            // that the alert shows it; this pins down its layout.
            EXPECT_TRUE(row.message.contains("\n\nHow Do I Fix This?\n"));
            EXPECT_EQ(shown->primaryAction()->title, row.button);
            EXPECT_EQ(shown->urlTitle(), "Learn More");
            EXPECT_FALSE(shown->image().isNull());
            if (byButton && row.button == "Reset eFuse") screenshot(*window, "robot-efuse-warning");
            if (byButton) {
                shown->primaryButtonTapped();
            } else {
                // A point near the window's corner, outside the alert.
                clickAt(*window, QPoint(5, 5));
            }
            settle();
            EXPECT_EQ(alert(), nullptr);
            EXPECT_TRUE(robot().joystickEnabled());
            // The expectation looks at the row and not at how the alert was closed: the eFuse
            // command is sent when clicking away too, and the other warnings never send it.
            EXPECT_EQ(contains(rover.sent(), 0x13, 42), row.button == "Reset eFuse");
        }
    }
}

// The thermal state of (1, 2) is critical only; (0, 0) shows nothing and tells nothing.
TEST_F(Alerts, TheMotorsThermalStateShowsOneWarning) {
    // Left status 1 and right status 2 with their temperatures: the higher status decides the
    // alert, yet the single event carries the readings of both motors.
    robot().motorThermalStateReceived(1, 2, 60.5F, 90.25F);
    settle();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->headerText(), "Critical Temperature Warning");
    const auto events = takeEvents();
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].name, word(&EventName::motorThermalCriticalOccurred));
    EXPECT_EQ(events[0].properties.value(word(&PropertyKey::leftMotorStatus)).toULongLong(), 1U);
    EXPECT_EQ(events[0].properties.value(word(&PropertyKey::rightMotorStatus)).toULongLong(), 2U);
    EXPECT_FLOAT_EQ(events[0].properties.value(word(&PropertyKey::rightMotorTemperature)).toFloat(), 90.25F);
    alert()->primaryButtonTapped();
    settle();

    robot().motorThermalStateReceived(0, 0, 30, 30);
    settle();
    EXPECT_EQ(alert(), nullptr);
    EXPECT_TRUE(takeEvents().empty());
    // Called directly, it returns the resulting state, 1 for statuses 0 and 1, and reports the
    // event itself.
    EXPECT_EQ(robot().motorThermalStateForLeftMotorStatus(0, 1, 40, 70), 1);
    EXPECT_EQ(takeEvents().at(0).name, word(&EventName::motorThermalWarningOccurred));
}

// The robot's notices and answers: each raises its warning only when it says there is a fault.
TEST_F(Alerts, TheRoversNoticesAndAnswersRaiseTheirWarnings) {
    const std::pair<std::function<void()>, QString> rows[] = {
        {[this] { robot().efuseFaultNoticed(); }, word(&EventName::efuseFaultOccurred)},
        {[this] { robot().efuseStatusReceived(true); }, word(&EventName::efuseStatusTripped)},
        {[this] { robot().motorFaultNoticed(true); }, word(&EventName::motorFaultOccurred)},
        {[this] { robot().motorFaultStateReceived(true); }, word(&EventName::motorFaultStatusTripped)},
        {[this] { robot().motorStallNoticed(true); }, word(&EventName::motorStallOccurred)},
    };
    // A notice and a status answer about the same fault carry different event names, so each row
    // checks its own. Closing the alert at the end keeps the rows apart.
    for (const auto& [raise, event] : rows) {
        SCOPED_TRACE(event.toStdString());
        raise();
        settle();
        ASSERT_NE(alert(), nullptr);
        const auto events = takeEvents();
        ASSERT_EQ(events.size(), 1U);
        EXPECT_EQ(events[0].name, event);
        alert()->primaryButtonTapped();
        settle();
    }
    // The eFuse fault notice takes no argument and so has no harmless form to try here. A missing
    // motor fault answer counts as no fault. One check after all four is enough, as any alert
    // raised would still be up.
    robot().efuseStatusReceived(false);
    robot().motorFaultNoticed(false);
    robot().motorFaultStateReceived(std::nullopt);
    robot().motorStallNoticed(false);
    settle();
    EXPECT_EQ(alert(), nullptr);
    EXPECT_TRUE(takeEvents().empty());
}

// The firmware-too-low alert leaves driving and a running program as they are.
TEST_F(Alerts, TheFirmwareTooLowAlertNeitherStopsNorBlocks) {
    const auto rover = robotOf<KDRKuldarQVXToy>("NX-1", KDRToyTypeQVX);
    connectReady(rover.wrapper, RobotTypeQVX);
    // Brings a program to execution just as the rover warnings test does, so that the different
    // outcome is due to the alert alone.
    ASSERT_TRUE(robot().fireStateMachineEvent(RobotEvent::onStartProgram));
    ASSERT_TRUE(robot().fireStateMachineEvent(RobotEvent::onStartProgramSuccess));
    robot().showFirmwareTooLowError();
    settle();
    EXPECT_EQ(state(), RobotState::programExecuting);
    EXPECT_TRUE(robot().joystickEnabled());
    auto* shown = qobject_cast<GenericAlertViewControllerImageUrl*>(alert());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->headerText(), "Important Firmware Update");
    EXPECT_EQ(shown->attributedBodyText()->toPlainText(), RobotManager::firmwareTooLowMessage());
    EXPECT_EQ(shown->primaryAction()->title, "Got It!");
    // It shares its class with the rover warnings but carries neither link nor picture.
    EXPECT_TRUE(shown->urlTitle().isEmpty());
    EXPECT_TRUE(shown->image().isNull());
}
