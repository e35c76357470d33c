#pragma once

// The robot manager with its real popups, alerts and toasts over a shown 1024 x 768 key window,
// on virtual time: animations finish at once, animation players are fakes the test ends, and the
// shipped bundle gives texts, images, colours and fonts. Robots are the connection rig's
// recording toys.
#include "app/platform/PresentationStack.h"
#include "app/platform/Resources.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/Window.h"
#include "app/robot/FindMyRobotPopup.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/toast/Toast.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "tests/app/platform/FakeAnimationView.h"
#include "tests/app/robot/AlertsWindow.h"
#include "tests/app/robot/ConnectionRig.h"

#include <QApplication>

#include <memory>

namespace kuldar::test {

// The manager as the application has it, its protected alerts opened to the test.
class ShownRobotManager : public RobotManager {
public:
    ShownRobotManager(Services services, CallLog&) : RobotManager(std::move(services)) {}

    using RobotManager::didFinishConnecting;
    using RobotManager::dismissConnectionPopup;
    using RobotManager::setJsController;
    using RobotManager::setRobot;
    using RobotManager::setRobotType;
    using RobotManager::showBatteryCriticalPopup;
    using RobotManager::showConnectingPopup;
    using RobotManager::showConnectionFailurePopup;
    using RobotManager::showConnectionSuccessPopup;
    using RobotManager::showEfuseError;
    using RobotManager::showErrorWithTitle;
    using RobotManager::showFirmwareTooLowError;
    using RobotManager::showFirmwareUpdateFailurePopup;
    using RobotManager::showMotorFaultError;
    using RobotManager::showMotorStallError;
    using RobotManager::showMotorThermalProtectionCriticalError;
    using RobotManager::showMotorThermalProtectionWarningError;
    using RobotManager::showPopupFindMyRobot;
    using RobotManager::showToast;
};

// A find-my-robot popup that only notes what it was asked.
class NotingFindMyRobotPopup : public ViewController, public FindMyRobotPopup {
public:
    void showFromWindow(std::function<void()> close) override {
        setParent(Window::keyWindow());  // the window takes it along
        ++shown;
        this->close = std::move(close);
    }
    void hide() override { ++hidden; }

    static inline int shown = 0;
    static inline int hidden = 0;
    static inline std::function<void()> close;
};

class AlertsRig : public ConnectionRigOf<ShownRobotManager> {
protected:
    AlertsRig() {
        window = showAlertsWindow(root);
        Analytics::setShared(vocabulary());
        settle();
    }
    ~AlertsRig() override {
        window->presentations().finishRunningTransition();
        manager.reset();
        window.reset();
        settle();
        SceneRegistry::shared().clear();
        FakeAnimationView::remove();
        Device::setIdiomForTesting(InterfaceIdiom::Pad);
    }

    // Lets Qt deliver what is waiting (queued continuations, deferred deletes), then the queue.
    void settle() {
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            queue.runUntilIdle();
        }
    }
    PopupViewControllerAnimation* popup() { return robot().connectionPopup(); }
    // The alert card presented topmost, if any.
    GenericAlertViewController* alert() const {
        const QList<ViewController*> shown = window->presentations().presentedControllers();
        return shown.isEmpty() ? nullptr : qobject_cast<GenericAlertViewController*>(shown.last());
    }
    QStringList buttonTitles(const PopupViewControllerAnimation& shown) const {
        QStringList titles;
        for (const auto& button : shown.buttons()) titles.append(button->title());
        return titles;
    }
    std::vector<RecordingAnalyticsClient::Event> takeEvents() {
        std::vector<RecordingAnalyticsClient::Event> events;
        events.swap(client.events);
        return events;
    }

    // The analytics vocabulary's word, as the analytics manager sends it (lower case).
    static QString word(std::optional<QString> EventName::*event) {
        return Analytics::word(event).value_or(QString()).toLower();
    }
    static QString word(std::optional<QString> PropertyKey::*key) { return Analytics::word(key).value_or(QString()).toLower(); }

    static std::shared_ptr<const Analytics> vocabulary() {
        QVariantMap events;
        for (const char* name : {"findMyRobotPopup", "efuseFaultOccurred", "efuseStatusTripped", "motorFaultOccurred",
                                 "motorFaultStatusTripped", "motorStallOccurred", "motorThermalCriticalOccurred",
                                 "motorThermalWarningOccurred", "firmwareUpdateStarted", "firmwareUpdateFailed",
                                 "firmwareUpdateSucceeded", "efuseEnabled"})
            events.insert(name, QString::fromLatin1(name).toUpper());
        QVariantMap keys;
        for (const char* name : {"source", "leftMotorStatus", "rightMotorStatus", "leftMotorTemperature",
                                 "rightMotorTemperature"})
            keys.insert(name, QString::fromLatin1(name));
        const QVariantMap values{{"connection", "connection"}};
        return std::make_shared<const Analytics>(
            Analytics::fromDictionary({{"eventName", events}, {"propertyKey", keys}, {"propertyValue", values}}));
    }

    QPointer<ViewController> root;
    std::unique_ptr<Window> window;
};

}  // namespace kuldar::test
