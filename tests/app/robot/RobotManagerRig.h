/*
 * Lets a test drive a robot manager step by step and read back what it did as lines of text. The
 * fixture builds the manager lazily in `robot()`, and from then on the manager's hooks and the
 * discovery double write into one shared call log, each line tagged with the machine's state at
 * that moment. Hooks, discovery calls and firmware checks do no work of their own, so the machine
 * moves on when a test fires an event, answers a check or has set an action in `then`. The
 * discovery double holds references to the fixture's log and machine pointer, which makes the
 * declaration order of the fixture's members part of the design.
 */
#pragma once

// A robot manager whose hooks record and can fire further events, over a recording discovery, a
// firmware manager the test answers, the least account manager in a folder of its own and a real
// analytics manager with a recording client, all on virtual time.
#include "app/account/AccountManager.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/UserDefaults.h"
#include "app/robot/FirmwareManager.h"
#include "app/robot/ProgramController.h"
#include "app/robot/ProgramControllerFactory.h"
#include "app/robot/RobotDiscovery.h"
#include "app/robot/RobotLifecycle.h"
#include "app/robot/RobotManager.h"
#include "app/robot/RobotProgramDelegate.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "link/platform/ManualQueue.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"
#include "tests/sdk/core/SdkCoreRig.h"
#include "tests/sdk/support/RecordingToy.h"

#include <QLoggingCategory>
#include <QPromise>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace kuldar::test {

// Every entry names the call and the state the machine was in at that moment (without its
// "notinitialized_" or "initialized_"): "stopDiscovery @connecting".
using CallLog = QStringList;

// Cuts at the first underscore and keeps the rest, so "initialized_connecting" gives "connecting".
// A name without an underscore gives an empty string.
inline QString shortName(const QString& state) { return state.section(QLatin1Char('_'), 1); }

class RecordingDiscovery : public RobotDiscovery {
public:
    // Takes the machine pointer by reference because the rig creates this object while that
    // pointer is still null. The later assignment in `robot()` is then seen here without telling
    // the discovery.
    RecordingDiscovery(CallLog& log, const StateMachine* const& machine) : log_(log), machine_(machine) {}

    // Kept so that a test can play discovery events back to whoever registered.
    void setDelegate(RobotDiscoveryManagerDelegate* newDelegate) override { delegate = newDelegate; }
    bool isBluetoothEnabled() const override { return enabled; }
    bool supportsBLE() const override { return supported; }
    bool isBluetoothAuthorized() const override { return authorized; }
    void startDiscoveryWithType(int robotType) override { note(QStringLiteral("startDiscoveryWithType %1").arg(robotType)); }
    void stopDiscovery() override { note(QStringLiteral("stopDiscovery")); }
    void connectToRobotWithName(const QString& name) override { note(QStringLiteral("connectToRobotWithName ") + name); }
    void connectionTimedOutWithName(const QString& name) override {
        note(QStringLiteral("connectionTimedOutWithName ") + name);
    }
    // The flag is written as a digit, so a call with false reads "disconnect 0 @validating" in the
    // log.
    void disconnect(bool immediately) override { note(QStringLiteral("disconnect %1").arg(immediately ? 1 : 0)); }

    RobotDiscoveryManagerDelegate* delegate = nullptr;
    bool enabled = true;
    bool supported = true;
    bool authorized = true;

private:
    // The state is added only while the rig has a machine. Calls made while the manager is still
    // being constructed are logged bare, since the pointer is set after construction.
    void note(const QString& call) {
        log_.append(machine_ ? call + QStringLiteral(" @") + shortName(machine_->currentState()) : call);
    }

    CallLog& log_;
    const StateMachine* const& machine_;
};

// Each check waits for the test's answer.
class FakeFirmwareManager : public FirmwareManager {
public:
    // Each call puts a fresh promise in place of the last one. Destroying an unfinished QPromise
    // cancels its future, so a second check ends an unanswered first one as cancelled.
    QFuture<int> checkForUpdates() override {
        ++checks;
        promise = std::make_unique<QPromise<int>>();
        promise->start();
        return promise->future();
    }
    // Fixed values, independent of the versions stored through the setters, so expectations on
    // analytics properties do not shift with the test's robot.
    QVariantMap analyticsDictionary() const override { return {{"needsUpdate", "No"}, {"currentVersionNordic", "1.2.3"}}; }
    void setRobotType(int type) override { robotType = type; }
    void setRobotMainFirmwareVersion(std::optional<Version> version) override { mainVersion = version; }
    void setRobotSecondaryFirmwareVersion(std::optional<Version> version) override { secondaryVersion = version; }
    std::optional<Version> robotMainFirmwareVersion() const override { return mainVersion; }
    std::optional<Version> robotSecondaryFirmwareVersion() const override { return secondaryVersion; }
    // Clears what was learned about the robot but keeps the counters and the pending promise, so a
    // check that is under way can still be answered after a reset.
    void reset() override {
        ++resets;
        robotType = 0;
        mainVersion.reset();
        secondaryVersion.reset();
    }
    QFuture<void> setupFirmwareUpdaterForRobot(const KDRToy&) override {
        ++setups;
        return QtFuture::makeReadyFuture();
    }

    // Needs an earlier `checkForUpdates()`, as there is no promise before it. The query tests run
    // `processEvents()` after answering, before they look at the state.
    void answer(int result) {
        promise->addResult(result);
        promise->finish();
    }
    // Ends the check with an exception stored in the future instead of a result; like `answer`, it
    // needs a check to have been started.
    void fail() {
        promise->setException(Error("FirmwareManager", 1, "unreachable"));
        promise->finish();
    }
    // The check cut off without an answer (its source went away).
    void cancel() {
        // Cancelling alone does not finish the future; the `finish()` that follows lets those
        // waiting on it see the end.
        promise->future().cancel();
        promise->finish();
    }

    int checks = 0;
    int setups = 0;
    int robotType = 0;
    std::optional<Version> mainVersion;
    std::optional<Version> secondaryVersion;
    // Null until the first check, and afterwards the promise of the newest one.
    std::unique_ptr<QPromise<int>> promise;
    int resets = 0;
};

// A runtime as the robot manager sees it: it notes what it is told in `calls`, and its stop
// reports back at once, as the real one does (only the first).
class FakeProgramController : public ProgramController {
public:
    explicit FakeProgramController(JavaScriptControllerDelegate* delegate = nullptr) : delegate(delegate) {}

    bool hasReceivedException() const override { return exceptioned; }
    void setRobot(const std::shared_ptr<KuldarQuevToy>& newRobot) override { robot = newRobot; }
    // The count goes up before the delegate is told, so a delegate that calls `stopProgram()`
    // again from its callback raises it to 2 and gets no second report. Without a delegate the
    // stop is just recorded.
    void stopProgram() override {
        ++stops;
        calls.append(QStringLiteral("stopProgram"));
        if (delegate && stops == 1) delegate->jsControllerDidStopProgram(this);
    }
    void startProgram(const QString& code) override { calls.append(QStringLiteral("startProgram ") + code); }
    void setProgramExecuting(bool executing) override {
        calls.append(QStringLiteral("setProgramExecuting %1").arg(executing));
    }
    void sensorDataReceived(const KDRSensorReadings& packet) override {
        calls.append(QStringLiteral("sensorData %1").arg(packet.size()));
    }
    void collisionDetected() override { calls.append(QStringLiteral("collision")); }
    // Records the notice only. The `charging` field keeps the value the factory was given when the
    // runtime was made, so the two can be checked separately.
    void batteryStateChanged(bool charging) override { calls.append(QStringLiteral("charging %1").arg(charging)); }
    void gyroMaxReceived() override { calls.append(QStringLiteral("gyroMax")); }
    void irMessageReceived(std::int64_t channel) override { calls.append(QStringLiteral("irMessage %1").arg(channel)); }
    void playAnimationComplete() override { calls.append(QStringLiteral("animationComplete")); }
    void matrixTextComplete() override { calls.append(QStringLiteral("matrixText")); }
    void matrixAnimationsSaved() override { calls.append(QStringLiteral("matrixAnimationsSaved")); }
    void magnetometerComplete(std::int64_t result) override { calls.append(QStringLiteral("magnetometer %1").arg(result)); }
    void driveToDistanceComplete() override { calls.append(QStringLiteral("driveToDistance")); }
    void rollForTimeComplete() override { calls.append(QStringLiteral("rollForTime")); }
    void receivedProgramError(const Error& error) override {
        // The message is filled in last, so a "%1" or "%2" inside its text is not taken for a
        // placeholder.
        calls.append(QStringLiteral("error %1 %2").arg(error.code()).arg(error.message()));
    }

    JavaScriptControllerDelegate* delegate;
    // Set by a test to make the runtime look as if its program had thrown.
    bool exceptioned = false;
    bool charging = false;
    std::shared_ptr<KuldarQuevToy> robot;
    int stops = 0;
    QStringList calls;
};

// Installed for a rig's lifetime: the runtimes the robot manager makes are fakes, kept in `made`.
class FakeControllerFactory : public ProgramControllerFactory {
public:
    // The previous factory is read in the initialiser list, before the body installs this one; the
    // other way round the destructor would put back a pointer to itself.
    FakeControllerFactory() : previous_(ProgramControllerFactory::installed()) { ProgramControllerFactory::install(this); }
    ~FakeControllerFactory() override { ProgramControllerFactory::install(previous_); }
    // A copy would restore the previous factory when it went away, while the original was still in
    // use.
    FakeControllerFactory(const FakeControllerFactory&) = delete;
    FakeControllerFactory& operator=(const FakeControllerFactory&) = delete;

    std::shared_ptr<ProgramController> makeController(const std::shared_ptr<KuldarQuevToy>& robot, bool isCharging,
                                                      JavaScriptControllerDelegate* delegate) override {
        // Filled in directly rather than through `setRobot`, and nothing is written to `calls`, so
        // a new runtime starts with an empty record.
        auto controller = std::make_shared<FakeProgramController>(delegate);
        controller->robot = robot;
        controller->charging = isCharging;
        made.push_back(controller);
        return controller;
    }
    // The newest runtime made.
    FakeProgramController& last() const { return *made.back(); }

    // Shared with the manager, so a test can still read a runtime's calls after the manager has
    // let go of it. `last()` needs at least one entry here.
    std::vector<std::shared_ptr<FakeProgramController>> made;

private:
    ProgramControllerFactory* previous_;
};

// What the program screen hears, one entry a report: "didFail 30001 Your robot is not connected.".
class RecordingProgramDelegate : public RobotProgramDelegate {
public:
    void programWillStart() override { reports.append(QStringLiteral("willStart")); }
    void programDidFailWithError(const Error& error) override { noteError(QStringLiteral("didFail"), error); }
    void programDidStart() override { reports.append(QStringLiteral("didStart")); }
    void programWillStop() override { reports.append(QStringLiteral("willStop")); }
    void programDidStop() override { reports.append(QStringLiteral("didStop")); }
    void programRuntimeError(const Error& error) override { noteError(QStringLiteral("runtimeError"), error); }
    void programStartLoadingAnimationsWithFramesCount(std::uint64_t frames) override {
        reports.append(QStringLiteral("loading %1").arg(frames));
    }
    void programIsLoadingAnimationWithFrameIndex(std::uint64_t index) override {
        reports.append(QStringLiteral("frame %1").arg(index));
    }
    void programLoadingAnimationSuccess(bool inReady) override { reports.append(QStringLiteral("saved %1").arg(inReady)); }
    void programLoadingAnimationFailure(bool inReady) override { reports.append(QStringLiteral("notSaved %1").arg(inReady)); }

    QStringList reports;
    // The errors themselves, in the order of their report lines, for checks that need more than
    // code and message.
    std::vector<Error> errors;

private:
    void noteError(const QString& report, const Error& error) {
        reports.append(QStringLiteral("%1 %2 %3").arg(report).arg(error.code()).arg(error.message()));
        errors.push_back(error);
    }
};

// Records every hook in the call log; `then` runs after the hook of that name is recorded.
class RecordingRobotManager : public RobotManager {
public:
    RecordingRobotManager(Services services, CallLog& log) : RobotManager(std::move(services)), log_(log) {}

    using RobotManager::hasRobot;
    using RobotManager::setJsController;
    using RobotManager::setRobot;

    // Keyed by the bare hook name, such as "runReadinessSteps", without the state. An entry stays
    // and runs at every later call of that hook. An action must not erase its own entry, as that
    // would destroy the function while it runs.
    std::map<QString, std::function<void(const StateTransition&)>> then;
    std::vector<StateTransition> transitions;  // handed to the hooks that take one

protected:
    // None of these overrides calls the base class, so a hook's usual effects do not happen here
    // and the machine waits for the test's next event.
    void onRobotDisconnected() override { hook(QStringLiteral("onRobotDisconnected")); }
    void startValidationSequence() override { hook(QStringLiteral("startValidationSequence")); }
    void reportNotSupportedRobot() override { hook(QStringLiteral("reportNotSupportedRobot")); }
    void setPowerNotifications() override { hook(QStringLiteral("setPowerNotifications")); }
    void showFirmwareTooLowError() override { hook(QStringLiteral("showFirmwareTooLowError")); }
    void startFirmwareUpdate(const StateTransition& t) override { hook(QStringLiteral("startFirmwareUpdate"), t); }
    void finishFirmwareUpdate(const StateTransition& t) override { hook(QStringLiteral("finishFirmwareUpdate"), t); }
    void runReadinessSteps() override { hook(QStringLiteral("runReadinessSteps")); }
    void applyPendingCalibration() override { hook(QStringLiteral("applyPendingCalibration")); }
    void programStartingEntered(const StateTransition& t) override { hook(QStringLiteral("programStartingEntered"), t); }
    void programStartingWillExit(const StateTransition& t) override { hook(QStringLiteral("programStartingWillExit"), t); }
    void programExecutingEntered(const StateTransition& t) override { hook(QStringLiteral("programExecutingEntered"), t); }
    void programExecutingWillExit(const StateTransition& t) override {
        hook(QStringLiteral("programExecutingWillExit"), t);
    }
    void programStoppingEntered(const StateTransition& t) override { hook(QStringLiteral("programStoppingEntered"), t); }
    void programStoppingWillExit(const StateTransition& t) override { hook(QStringLiteral("programStoppingWillExit"), t); }

private:
    // Logging comes before the action, so when the action fires further events, their entries
    // follow the one that caused them. Hooks without a transition pass an empty one, which the
    // machine check keeps out of `transitions`.
    void hook(const QString& name, const StateTransition& transition = {}) {
        log_.append(name + QStringLiteral(" @") + shortName(robotStateMachine().currentState()));
        if (transition.machine) transitions.push_back(transition);
        if (const auto action = then.find(name); action != then.end()) action->second(transition);
    }

    CallLog& log_;
};

// Analytics with the words the manager sends.
inline std::shared_ptr<const Analytics> robotVocabulary() {
    // Maps the keys the manager looks up to the words sent. The validation tests see them in lower
    // case: "Connect Robot Succeeded" arrives as "connect robot succeeded".
    const QVariantMap words{
        {QStringLiteral("eventName"), QVariantMap{{"firmwareUpdateChecked", "Firmware Update Checked"},
                                                  {"connectRobotFailed", "Connect Robot Failed"},
                                                  {"connectRobotSucceeded", "Connect Robot Succeeded"},
                                                  {"error", "Error"}}},
        {QStringLiteral("propertyKey"),
         QVariantMap{{"robot", "robot"}, {"online", "online"}, {"type", "type"}, {"message", "message"}}},
        {QStringLiteral("propertyValue"), QVariantMap{{"none", "none"}}},
        {QStringLiteral("errorType"), QVariantMap{{"invalidModelNumber", "Invalid Model Number"}}},
    };
    return std::make_shared<const Analytics>(Analytics::fromDictionary(words));
}

// A robot manager of the given class (made with its services and the call log) over the rig's
// recording discovery and firmware manager.
template <class Manager>
class ManagerRig : public testing::Test {
protected:
    ManagerRig() {
        // Replaces the filter rules of the whole process, not just of this fixture.
        QLoggingCategory::setFilterRules(QStringLiteral("kuldar.robot.info=false\nkuldar.robot.discovery.info=false"));
        Analytics::setShared(robotVocabulary());
    }
    ~ManagerRig() override {
        // The manager goes first, while the shared vocabulary it may still use is in place.
        manager.reset();
        Analytics::setShared(nullptr);
    }

    // Made on first use, so that a test can change the stored settings before.
    Manager& robot() {
        if (!manager) {
            auto firmware = std::make_unique<FakeFirmwareManager>();
            // The raw pointer is taken before the move below hands ownership to the manager;
            // `this->` is needed because the local variable hides the member.
            this->firmware = firmware.get();
            manager = std::make_unique<Manager>(
                RobotManager::Services{discovery, accounts, analytics, std::move(firmware)}, log);
            // From here on discovery entries carry a state.
            machine = &manager->robotStateMachine();
        }
        return *manager;
    }

    // Builds the manager if there is none yet, so asking for the state also ends the chance to
    // change stored settings beforehand.
    QString state() { return robot().robotStateMachine().currentState(); }

    // A new manager on the next use, with an empty call log.
    void renew() {
        // Both raw pointers lead into the manager and would dangle after this. The log is cleared
        // last, so entries made during destruction are dropped too. The recorded analytics events,
        // the stored settings and `controllers.made` are kept, and a test that counts them must
        // clear them itself.
        manager.reset();
        machine = nullptr;
        firmware = nullptr;
        log.clear();
    }

    // The events that lead from disconnected to each state, with the user info they need.
    using Step = std::pair<QString, QVariantMap>;
    static QList<Step> pathTo(const QString& state) {
        using namespace RobotEvent;
        const QVariantMap named{{RobotManager::nameKey, QStringLiteral("TX-1234")}};
        // Each list extends the one before it: querying takes four events, ready five and
        // programStopping eight.
        const QList<Step> connecting{{onToySelected, named}};
        const QList<Step> validating = connecting + QList<Step>{{onToyReady, {}}};
        const QList<Step> check = validating + QList<Step>{{onValidated, {}}};
        const QList<Step> querying = check + QList<Step>{{onNoUpdate, {}}};
        const QList<Step> ready = querying + QList<Step>{{onQueried, {}}};
        const QList<Step> starting = ready + QList<Step>{{onStartProgram, {}}};
        const QList<Step> executing = starting + QList<Step>{{onStartProgramSuccess, {}}};
        const std::map<QString, QList<Step>> paths{
            {RobotState::disconnected, {}},
            {RobotState::scanning, {{onStartScanning, {}}}},
            {RobotState::connecting, connecting},
            {RobotState::validating, validating},
            {RobotState::notSupported, validating + QList<Step>{{onNotSupported, {}}}},
            {RobotState::firmwareUpdateCheck, check},
            {RobotState::updatingFirmware, connecting + QList<Step>{{onForceFirmwareUpdate, {}}}},
            {RobotState::querying, querying},
            {RobotState::ready, ready},
            {RobotState::programStarting, starting},
            {RobotState::programExecuting, executing},
            {RobotState::programStopping, executing + QList<Step>{{doStopProgram, {}}}},
        };
        // A state missing from the map throws std::out_of_range instead of giving an empty path.
        return paths.at(state);
    }

    void driveTo(const QString& target) {
        // Paths start at disconnected, so this needs a manager that has not moved yet. A failed
        // ASSERT returns from `driveTo` only; the calling test goes on unless it checks for the
        // failure.
        for (const auto& [event, userInfo] : pathTo(target)) ASSERT_TRUE(robot().fireStateMachineEvent(event, userInfo)) << qPrintable(event);
        ASSERT_EQ(state(), target);
        // Leaves just what happens after arrival in the log; the manager's `transitions` still
        // hold those of the drive.
        log.clear();
    }

    // A robot wrapper over a toy that sends nowhere, named as its robot advertises itself; the
    // toy layer's objects need the link core running, so the rig runs one.
    std::shared_ptr<KuldarQuevToy> robotNamed(const QString& name) {
        // The toy is of the TX4 type whatever the name says.
        const auto toy = kdr::test::makeRecordingToy(name.toStdString(), KDRToyTypeTX4);
        return std::make_shared<KuldarQuevToy>(toy, robot(), accounts);
    }

    // The main queue, the link core and the simulated robots; declared first, they go last.
    kdr::test::SdkCoreRig core;
    ManualQueue& queue = core.queue;
    // Declared before the manager, so the fakes are installed before it exists and remain so until
    // it is gone.
    FakeControllerFactory controllers;
    // Comes before the defaults, whose file lies in it, and is therefore removed after them.
    QTemporaryDir folder;
    UserDefaults defaults{folder.filePath("defaults.conf")};
    AccountManager accounts{defaults};
    RecordingAnalyticsClient client;
    InstalledClient installedClient{&client};
    AnalyticsManager analytics{nullptr};
    CallLog log;
    // Must stand before `discovery`, which binds to this very variable. Null until `robot()` has
    // built a manager, and again after `renew()`.
    const StateMachine* machine = nullptr;
    RecordingDiscovery discovery{log, machine};
    // Owned by the manager; null until `robot()` has run, so a test has to touch the robot before
    // it uses this.
    FakeFirmwareManager* firmware = nullptr;
    // Declared last because it is built over the members above and has to be destroyed before
    // them.
    std::unique_ptr<Manager> manager;
};

using RobotManagerRig = ManagerRig<RecordingRobotManager>;

}  // namespace kuldar::test
