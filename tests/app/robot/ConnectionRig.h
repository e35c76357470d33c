#pragma once

// The robot manager with its own state actions, whose popups, alerts and toasts are recorded in
// the call log, over the recording discovery and firmware manager of the manager rig; robots are
// recording toys of the real toy classes, wrapped as discovery wraps them, so that what the
// manager asks of a robot is seen as bytes, and the robot's answers can be played to it.
#include "app/platform/NotificationCenter.h"
#include "app/platform/Resources.h"
#include "app/robot/RobotDiscoveryInfo.h"
#include "app/robot/RobotDiscoveryManager.h"
#include "app/robot/RobotLifecycle.h"
#include "app/robot/RobotManager.h"
#include "app/robot/RobotNotifications.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "tests/app/robot/RobotManagerRig.h"
#include "tests/sdk/support/RecordingToy.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kuldar::test {

// The call log's entries, one a line, as a failure shows them.
inline std::string lines(const CallLog& log) { return log.join(QLatin1Char('\n')).toStdString(); }

// Popups and alerts as "popup ..." entries of the call log, with the state the machine was in.
class AlertRecordingRobotManager : public RobotManager {
public:
    AlertRecordingRobotManager(Services services, CallLog& log) : RobotManager(std::move(services)), log_(log) {}

    using RobotManager::didFinishConnecting;
    using RobotManager::hasRobot;
    using RobotManager::setJsController;
    using RobotManager::setKestAimAnimation;
    using RobotManager::setRobot;
    using RobotManager::setRobotType;

    // The success popup's completion, as the popup would call it when its animation is done.
    std::function<void()> successCompletion;

protected:
    void showConnectingPopup(const QString& displayName) override { note("connecting " + displayName); }
    void showConnectionSuccessPopup(const QString& displayName, std::function<void()> completion) override {
        note("success " + displayName);
        successCompletion = std::move(completion);
    }
    void showConnectionFailurePopup(const QString& robotName, const QString& displayName) override {
        note("failure " + robotName + " " + displayName);
    }
    void dismissConnectionPopup(std::function<void()> completion) override {
        note("dismiss");
        if (completion) completion();
    }
    void showToast(const QString& format, int robotType, double seconds) override {
        note(QStringLiteral("toast %1 %2 %3").arg(format).arg(robotType).arg(seconds));
    }
    void showBatteryCriticalPopup() override { note("battery critical"); }
    void showErrorWithTitle(const QString& title, const QString& message) override {
        note("alert " + title + ": " + message);
    }
    void showPopupFindMyRobot() override { note("find my robot"); }
    void hidePopupFindMyRobot() override { note("hide find my robot"); }
    void showFirmwareTooLowError() override { note("firmware too low"); }
    void showFirmwareUpdateFailurePopup() override { note("firmware failure"); }
    void showEfuseError() override { note("efuse"); }
    void showMotorThermalProtectionWarningError() override { note("thermal warning"); }
    void showMotorThermalProtectionCriticalError() override { note("thermal critical"); }
    void showMotorFaultError() override { note("motor fault"); }
    void showMotorStallError() override { note("motor stall"); }

private:
    void note(const QString& what) {
        log_.append(QStringLiteral("popup ") + what + QStringLiteral(" @") + shortName(robotStateMachine().currentState()));
    }

    CallLog& log_;
};

// Counts the posts of some notifications by name, and keeps the last user info of each.
class NotificationCounter {
public:
    explicit NotificationCounter(const QStringList& names) {
        for (const QString& name : names) {
            NotificationCenter::defaultCenter().addObserver(name, &context_, [this, name](const Notification& posted) {
                ++counts[name];
                lastUserInfo[name] = posted.userInfo;
            });
        }
    }

    // The name of the robot the last RobotFoundNotification listed.
    QString lastFoundName() {
        return lastUserInfo[RobotFoundNotification]
            .value(RobotDiscoveryManager::discoveryInfoKey)
            .value<RobotDiscoveryInfo>()
            .name();
    }

    std::map<QString, int> counts;
    std::map<QString, QVariantMap> lastUserInfo;

private:
    QObject context_;  // the observers go with it
};

using kdr::test::SentCommand;
using Sent = std::vector<SentCommand>;

// Whether (device, command) is among the sends, to any processor or to the one named.
inline bool contains(const Sent& sent, uint8_t device, uint8_t command, std::optional<uint8_t> target = std::nullopt) {
    return std::any_of(sent.begin(), sent.end(), [&](const SentCommand& one) {
        return one.device == device && one.command == command && (!target || one.target == *target);
    });
}

// A recording toy of a toy class and its wrapper, made as the toy box and discovery make them.
template <class ToyClass>
struct RecordedRobot {
    std::shared_ptr<kdr::test::RecordingToy<ToyClass>> toy;
    std::shared_ptr<KuldarQuevToy> wrapper;

    Sent sent() const { return toy->takeSent(); }
    // The robot answers (device, command) with the payload, from the processor.
    void answer(uint8_t device, uint8_t command, const std::vector<uint8_t>& data = {}, uint8_t source = 0x11) const {
        toy->respond(device, command, data, source);
    }
    void fail(uint8_t device, uint8_t command, uint8_t code, uint8_t source = 0x11) const {
        toy->fail(device, command, code, source);
    }
};

template <class Manager>
class ConnectionRigOf : public ManagerRig<Manager> {
protected:
    // The Kest's aim animation comes from the shipped resources.
    ConnectionRigOf() { Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES)); }

    template <class ToyClass>
    RecordedRobot<ToyClass> robotOf(const std::string& name, KDRToyType type) {
        RecordedRobot<ToyClass> made;
        made.toy = kdr::test::makeRecordingToy<ToyClass>(name, type);
        made.wrapper = std::make_shared<KuldarQuevToy>(made.toy, this->robot(), this->accounts);
        return made;
    }

    // What the wrapper sends for `call` on a toy of the class that has just become ready, after
    // `before` (whose own sends are left out).
    template <class ToyClass>
    Sent wrapperSends(KDRToyType type, const std::function<void(KuldarQuevToy&)>& call,
                      const std::function<void(KuldarQuevToy&)>& before = {}) {
        const auto twin = robotOf<ToyClass>("TWIN-1", type);
        twin.wrapper->onRobotConnect();
        if (before) before(*twin.wrapper);
        this->queue.runUntilIdle();
        twin.sent();
        call(*twin.wrapper);
        return twin.sent();
    }

    // Ready, with nothing sent yet.
    template <class ToyClass>
    RecordedRobot<ToyClass> readyRobot(const std::string& name, KDRToyType type, int robotType) {
        auto made = robotOf<ToyClass>(name, type);
        connectReady(made.wrapper, robotType);
        this->queue.runUntilIdle();
        made.sent();
        return made;
    }

    // Chosen by name, then handed over by discovery as ready: the machine validates it.
    void connect(const std::shared_ptr<KuldarQuevToy>& wrapper, int robotType) {
        this->robot().connectToRobot(wrapper->name());
        ASSERT_EQ(this->state(), RobotState::connecting);
        this->robot().didConnectToRobot(wrapper, robotType);
        ASSERT_EQ(this->state(), RobotState::validating);
    }

    // Connected, validated, checked and queried without asking the robot: ready.
    void connectReady(const std::shared_ptr<KuldarQuevToy>& wrapper, int robotType) {
        connect(wrapper, robotType);
        ASSERT_TRUE(this->robot().fireStateMachineEvent(RobotEvent::onValidated));
        this->firmware->answer(FirmwareManager::NoUpdate);
        QCoreApplication::processEvents();
        ASSERT_EQ(this->state(), RobotState::querying);
        ASSERT_TRUE(this->robot().fireStateMachineEvent(RobotEvent::onQueried));
        ASSERT_EQ(this->state(), RobotState::ready);
        this->log.clear();
    }
};

using ConnectionRig = ConnectionRigOf<AlertRecordingRobotManager>;

}  // namespace kuldar::test
