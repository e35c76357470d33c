// The robot manager's state machine: creation, the events and their sources, firing with user
// info and errors, the order of one firing's actions, nested firings and the state queries.
#include "tests/app/robot/RobotManagerRig.h"

#include "app/platform/NotificationCenter.h"
#include "app/content/robots/RobotType.h"

using namespace kuldar;
using namespace kuldar::test;

namespace {

using Lifecycle = RobotManagerRig;

// Joins the short names in list order, so one string comparison covers the spelling of the names
// and their order together; an empty list gives an empty string.
QString shortNames(const QStringList& states) {
    QStringList names;
    for (const QString& state : states) names << shortName(state);
    return names.join(QLatin1Char(','));
}

}  // namespace

// Covers what a manager holds before any event: the user's chosen model comes from the account
// settings, the rest are starting values. The settings have to be saved before robot() is first
// called, because a manager that already exists picks up a later save only when
// LoginChangedNotification is posted, as the sign-in test below shows.
TEST_F(Lifecycle, CreationStartsDisconnectedWithTheUsersRobotModel) {
    const auto settings = accounts.settings();
    settings->setRobotType(10);
    accounts.saveSettings(settings);

    RobotManager& made = robot();
    EXPECT_EQ(state(), RobotState::disconnected);
    // The first check ties the machine to the declared list; the second spells that list out, so
    // adding, renaming or reordering a state fails here even when both sides change together.
    EXPECT_EQ(made.robotStateMachine().states(), RobotLifecycle::states());
    EXPECT_EQ(shortNames(made.robotStateMachine().states()),
              "disconnected,scanning,connecting,validating,notSupported,querying,firmwareUpdateCheck,"
              "updatingFirmware,ready,programStarting,programExecuting,programStopping");
    EXPECT_EQ(made.robotConnectionType(), 10);
    EXPECT_EQ(made.accountSettings(), settings);
    // The battery, statistics id and similar fields are checked as a new manager has them. They
    // are not interchangeable with the values after a lost robot: the statistics id starts at 0
    // here, while that clean-up leaves -1.
    EXPECT_EQ(made.robotBattery(), 5);
    EXPECT_EQ(made.robotHeading(), 0);
    EXPECT_TRUE(made.joystickEnabled());
    EXPECT_EQ(made.robotType(), 0);
    EXPECT_EQ(made.robotStatsId(), 0);
    EXPECT_EQ(made.connectionAttemptCount(), 0);
    EXPECT_FALSE(made.hasOptionalFirmwareUpdate());
    EXPECT_EQ(made.jsController(), nullptr);
    EXPECT_TRUE(made.robotName().isEmpty());
    // Activation runs no action.
    EXPECT_TRUE(log.isEmpty());
}

// Each event fires from exactly its source states, and from every other state nothing runs.
TEST_F(Lifecycle, EveryEventFiresFromItsSourcesOnly) {
    using namespace RobotState;
    const QStringList all{disconnected, scanning,         connecting,       validating,
                          notSupported, querying,         firmwareUpdateCheck, updatingFirmware,
                          ready,        programStarting,  programExecuting, programStopping};
    // An update is left only by its own events (onUpdateComplete, onUpdateFailed, onNoUpdate,
    // onFirmwareTooLow), so onDisconnected is refused there. The list still holds disconnected
    // itself, which makes onDisconnected from disconnected an accepted re-entry.
    QStringList allButUpdating = all;
    allButUpdating.removeAll(updatingFirmware);
    // The destination is the state found once the firing has returned, nested firings included,
    // which can lie beyond the state the event itself enters.
    struct Expected {
        QString event;
        QStringList sources;
        QString destination;
    };
    // The rows follow the registration order, since their names are compared with the registered
    // events as a list. The unknown event must stay last, because the last row is taken off before
    // that comparison; a new event goes above it, at its registered place.
    const QList<Expected> events{
        {"onStartScanning", {disconnected}, scanning},
        {"onStopScanning", {scanning}, disconnected},
        {"onToySelected", {scanning, connecting, disconnected, validating}, connecting},
        {"onToyReady", {connecting}, validating},
        {"onReadyFailed", {connecting}, disconnected},
        {"onValidationFailed", {validating}, disconnected},
        {"onValidated", {validating}, firmwareUpdateCheck},
        {"onNotSupported", {validating}, notSupported},
        {"onQueried", {querying}, ready},
        {"onUpdateComplete", {updatingFirmware}, validating},
        {"onUpdateFailed", {updatingFirmware}, disconnected},
        {"onUpdateFound", {firmwareUpdateCheck}, updatingFirmware},
        {"onNoUpdate", {firmwareUpdateCheck, updatingFirmware}, querying},
        {"onForceFirmwareUpdate", {connecting, validating, ready}, updatingFirmware},
        // Querying, entered so, moves on to disconnected at once.
        {"onFirmwareTooLow", {firmwareUpdateCheck, updatingFirmware}, disconnected},
        {"disconnecting", {querying}, disconnected},
        {"onStartProgram", {ready}, programStarting},
        {"onStartProgramSuccess", {programStarting}, programExecuting},
        {"onStartProgramFailed", {programStarting}, programStopping},
        {"doStopProgram", {programStarting, programExecuting}, programStopping},
        {"onProgramError", {programExecuting}, programStopping},
        {"didStopProgram", {programStopping}, ready},
        {"onDisconnected", allButUpdating, disconnected},
        {"noSuchEvent", {}, {}},
    };
    QStringList registered;
    // Comparing the names catches an event that was registered without getting a row here; the
    // loop below walks only the rows and would miss it.
    for (const RobotLifecycle::Event& event : RobotLifecycle::events()) registered << event.name;
    QStringList expectedNames;
    for (const Expected& event : events) expectedNames << event.event;
    expectedNames.removeLast();
    EXPECT_EQ(registered, expectedNames);

    // Tries 24 names from 12 states, 288 pairs in all. For example, onStartScanning is accepted
    // from disconnected and ends in scanning, while from ready it must return false and leave the
    // machine in ready.
    for (const Expected& event : events) {
        for (const QString& source : all) {
            SCOPED_TRACE(qPrintable(event.event + " from " + source));
            // A new manager for each pair, because an accepted firing moves the machine and may
            // run actions that would spoil the next pair.
            renew();
            driveTo(source);
            const bool accepted = event.sources.contains(source);
            // canFire has to be asked before the firing, which may change the state it answers
            // for; both must agree with the table.
            EXPECT_EQ(robot().robotStateMachine().canFire(event.event), accepted);
            EXPECT_EQ(robot().fireStateMachineEvent(event.event), accepted);
            EXPECT_EQ(state(), accepted ? event.destination : source);
            // Accepted firings may log actions, which other tests check; here only a refusal has
            // to be silent. This relies on driveTo leaving the log empty.
            if (!accepted) {
                EXPECT_TRUE(log.isEmpty()) << qPrintable(log.join("; "));
            }
        }
    }
}

TEST_F(Lifecycle, FiringPacksTheUserInfoOrTheError) {
    driveTo(RobotState::ready);
    const Error stop("Test", 7, "stopped");
    // Given both, only the user info travels.
    ASSERT_TRUE(robot().fireStateMachineEvent(RobotEvent::onStartProgram, QVariantMap{{"program", "roll()"}}, stop));
    // This firing both leaves programStarting and enters programStopping, so its error appears in
    // transitions 1 and 2.
    ASSERT_TRUE(robot().fireStateMachineEvent(RobotEvent::doStopProgram, stop));
    ASSERT_TRUE(robot().fireStateMachineEvent(RobotEvent::didStopProgram));
    const std::vector<StateTransition>& transitions = robot().transitions;
    ASSERT_EQ(transitions.size(), 4u);  // starting entered and left, stopping entered and left
    EXPECT_EQ(transitions[0].userInfo, (QVariantMap{{"program", "roll()"}}));
    // A state's exit is recorded with the event that ends it, not with the one that entered it:
    // the onStartProgram info of transition 0 does not show up again here.
    EXPECT_EQ(transitions[1].event, RobotEvent::doStopProgram);
    EXPECT_EQ(transitions[1].userInfo.keys(), QStringList{RobotManager::errorKey});
    EXPECT_EQ(RobotManager::errorForTranstion(transitions[1]), stop);
    EXPECT_EQ(RobotManager::errorForTranstion(transitions[1])->message(), "stopped");
    // didStopProgram was fired with nothing, so the stop error of the firing before it must not
    // linger in the exit from programStopping.
    EXPECT_TRUE(transitions[3].userInfo.isEmpty());
    EXPECT_EQ(RobotManager::errorForTranstion(transitions[3]), std::nullopt);
}

// The lookup and the error factory are called on the class itself, so hand-built transitions are
// enough and no state has to be reached.
TEST_F(Lifecycle, TransitionErrorsAndErrorCodes) {
    const Error given("Other", 1, "given");
    const auto transition = [](const QString& event, QVariantMap userInfo) {
        StateTransition made;
        made.event = event;
        made.userInfo = std::move(userInfo);
        return made;
    };
    const QVariantMap withError{{RobotManager::errorKey, QVariant::fromValue(given)}};
    // A carried error is returned whatever the event, and for onDisconnected it takes precedence
    // over the default. Only when nothing is carried does onDisconnected supply error 30001;
    // onQueried in the same position yields no error.
    EXPECT_EQ(RobotManager::errorForTranstion(transition(RobotEvent::onToySelected, withError)), given);
    EXPECT_EQ(RobotManager::errorForTranstion(transition(RobotEvent::onDisconnected, withError)), given);
    const std::optional<Error> lost = RobotManager::errorForTranstion(transition(RobotEvent::onDisconnected, {}));
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->domain(), "RobotManager");
    EXPECT_EQ(lost->code(), 30001);
    EXPECT_EQ(lost->message(), "Your robot is not connected.");
    EXPECT_EQ(RobotManager::errorForTranstion(transition(RobotEvent::onQueried, {})), std::nullopt);
    // An "error" that is not an error is no error.
    EXPECT_EQ(RobotManager::errorForTranstion(transition(RobotEvent::onQueried, {{RobotManager::errorKey, "oops"}})),
              std::nullopt);

    const std::pair<int, QString> codes[] = {{30001, "Your robot is not connected."},
                                             {30002, "Your robot is already updating."},
                                             {30003, "Firmware update encountered an unknown error."},
                                             {30004, ""},
                                             {-1, ""}};
    // A code without a text still gives an error with the manager's domain and that code, only
    // with an empty message, so callers cannot count on having words to show.
    for (const auto& [code, message] : codes) {
        const Error error = RobotManager::errorWithCode(code);
        EXPECT_EQ(error.domain(), "RobotManager");
        EXPECT_EQ(error.code(), code);
        EXPECT_EQ(error.message(), message);
    }
}

// The old state's will-exit action runs in the old state; its did-exit action once the
// destination is current, before the destination's enter action.
TEST_F(Lifecycle, OneFiringRunsWillExitThenDidExitThenEnter) {
    // The part after the @ is the state current when the call was made, which is how the log tells
    // the two exits apart. Stopping discovery is scanning's did-exit action and so already reads
    // connecting; finishing the update and leaving programExecuting are will-exit actions and
    // still read the old state.
    driveTo(RobotState::scanning);
    robot().fireStateMachineEvent(RobotEvent::onToySelected, QVariantMap{{RobotManager::nameKey, "TX-1"}});
    EXPECT_EQ(log, (CallLog{"stopDiscovery @connecting", "connectToRobotWithName TX-1 @connecting"}));
    EXPECT_EQ(robot().connectionAttemptCount(), 1);

    renew();
    driveTo(RobotState::updatingFirmware);
    robot().fireStateMachineEvent(RobotEvent::onUpdateComplete);
    EXPECT_EQ(log, (CallLog{"finishFirmwareUpdate @updatingFirmware", "startValidationSequence @validating"}));

    renew();
    driveTo(RobotState::programExecuting);
    robot().fireStateMachineEvent(RobotEvent::doStopProgram);
    EXPECT_EQ(log, (CallLog{"programExecutingWillExit @programExecuting", "programStoppingEntered @programStopping"}));
}

// A firing from inside an action runs at once, from the state current then, before the outer
// firing returns.
TEST_F(Lifecycle, NestedFiringsRunAtOnce) {
    // The clean-up of a lost robot drops it and fires onDisconnected again: disconnected is
    // entered a second time, now without a robot, inside its own enter action.
    driveTo(RobotState::ready);
    // Whether a robot is held decides what entering disconnected does: with one, the clean-up runs
    // before discovery is stopped; without one, discovery is only stopped.
    robot().setRobot(robotNamed(QStringLiteral("TX-1")));
    // The robot is dropped before the nested firing. Were it still held, the inner entry would run
    // the clean-up, and with it this hook, again without end.
    robot().then["onRobotDisconnected"] = [this](const StateTransition&) {
        robot().setRobot(nullptr);
        EXPECT_TRUE(robot().fireStateMachineEvent(RobotEvent::onDisconnected));
    };
    EXPECT_TRUE(robot().fireStateMachineEvent(RobotEvent::onDisconnected));
    // The first stopDiscovery belongs to the inner entry, the second to the outer one, which
    // carries on once the hook returns.
    EXPECT_EQ(log, (CallLog{"onRobotDisconnected @disconnected", "stopDiscovery @disconnected", "stopDiscovery @disconnected"}));
    EXPECT_FALSE(robot().hasRobot());

    // The runtime answers a stop at once: ready is reached inside programStopping's enter action.
    renew();
    driveTo(RobotState::programExecuting);
    robot().then["programStoppingEntered"] = [this](const StateTransition&) {
        EXPECT_TRUE(robot().fireStateMachineEvent(RobotEvent::didStopProgram));
    };
    // The outer firing reports true although the machine has already moved past programStopping. A
    // true result says the event was accepted, not that its destination is still current, so
    // callers have to read the state afterwards.
    EXPECT_TRUE(robot().fireStateMachineEvent(RobotEvent::onProgramError, RobotManager::errorWithCode(30001)));
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_EQ(log, (CallLog{"programExecutingWillExit @programExecuting", "programStoppingEntered @programStopping",
                            "programStoppingWillExit @programStopping", "applyPendingCalibration @ready"}));
}

// The robot is only told and let go: no query chain starts, so one that would end at once (a
// robot without any of its commands) cannot make it ready before the disconnect.
TEST_F(Lifecycle, FirmwareTooLowShowsTheAlertAndDisconnects) {
    driveTo(RobotState::firmwareUpdateCheck);
    // A trap: if the query chain did start, its first step would finish the queries at once and
    // lead to ready. The exact log below shows that the step is never called.
    robot().then["setPowerNotifications"] = [this](const StateTransition&) {
        robot().fireStateMachineEvent(RobotEvent::onQueried);
    };
    EXPECT_TRUE(robot().fireStateMachineEvent(RobotEvent::onFirmwareTooLow));
    EXPECT_EQ(state(), RobotState::disconnected);
    // The alert is logged in querying, the state passed through on the way, and runReadinessSteps
    // is absent, so ready was never entered.
    EXPECT_EQ(log, (CallLog{"showFirmwareTooLowError @querying", "stopDiscovery @disconnected"}));
    EXPECT_FALSE(robot().isOptionalFeedbackTimerRunning());
}

TEST_F(Lifecycle, DisconnectedKeepsDiscoveryAfterAFailedUpdateOnly) {
    driveTo(RobotState::updatingFirmware);
    // Refused during the update, so a dropped link cannot end it; the failure report on the next
    // line can.
    EXPECT_FALSE(robot().fireStateMachineEvent(RobotEvent::onDisconnected));
    EXPECT_TRUE(robot().fireStateMachineEvent(RobotEvent::onUpdateFailed, RobotManager::errorWithCode(30003)));
    // No stopDiscovery follows, although disconnected was entered. A scan asked for during the
    // update can therefore go on after it fails.
    EXPECT_EQ(log, CallLog{"finishFirmwareUpdate @updatingFirmware"});

    // Any other way in stops it, a robot's re-entry included.
    log.clear();
    EXPECT_TRUE(robot().fireStateMachineEvent(RobotEvent::onDisconnected));
    EXPECT_EQ(log, CallLog{"stopDiscovery @disconnected"});
}

// Ready is entered both after the queries and after every program. The connection's closing steps
// belong to the first case alone, while a calibration left pending is applied in both.
TEST_F(Lifecycle, ReadinessStepsOnlyWhenQueried) {
    driveTo(RobotState::querying);
    robot().fireStateMachineEvent(RobotEvent::onQueried);
    EXPECT_EQ(log, (CallLog{"runReadinessSteps @ready", "applyPendingCalibration @ready"}));
    log.clear();
    // Goes through a failed start back to ready, this time by didStopProgram. The log was cleared
    // before, so the search below covers the whole round trip.
    robot().fireStateMachineEvent(RobotEvent::onStartProgram);
    robot().fireStateMachineEvent(RobotEvent::onStartProgramFailed);
    robot().fireStateMachineEvent(RobotEvent::didStopProgram);
    EXPECT_EQ(log.last(), "applyPendingCalibration @ready");
    EXPECT_FALSE(log.join(";").contains("runReadinessSteps"));
}

// The attempt count grows with each named connection, is kept by a retry (which carries an
// error) and by a lost robot, and starts again with a clean validation or a new scan.
TEST_F(Lifecycle, ConnectionAttemptsAreCountedAcrossRetries) {
    // Both maps name the same robot; only the error tells a retry from a fresh choice.
    const QVariantMap named{{RobotManager::nameKey, "TX-1234"}};
    QVariantMap retry = named;
    retry.insert(RobotManager::errorKey, QVariant::fromValue(Error("RobotManager", -1, "connection_retry")));

    // The way to validating already includes one named connection, hence 1. The retry leaves
    // validating with an error, so the count is kept and goes to 2. The plain choice leaves it
    // without one, so the count drops to 0 and the new connection makes it 1.
    driveTo(RobotState::validating);
    EXPECT_EQ(robot().connectionAttemptCount(), 1);
    robot().fireStateMachineEvent(RobotEvent::onToySelected, retry);
    EXPECT_EQ(robot().connectionAttemptCount(), 2);
    robot().fireStateMachineEvent(RobotEvent::onToyReady);
    robot().fireStateMachineEvent(RobotEvent::onToySelected, named);
    EXPECT_EQ(robot().connectionAttemptCount(), 1);
    robot().fireStateMachineEvent(RobotEvent::onToyReady);
    // Fired without an error, yet the count stays at 1; errorForTranstion reports 30001 for such a
    // transition. The reset comes with the new scan that follows.
    robot().fireStateMachineEvent(RobotEvent::onDisconnected);
    EXPECT_EQ(robot().connectionAttemptCount(), 1);
    robot().fireStateMachineEvent(RobotEvent::onStartScanning);
    EXPECT_EQ(robot().connectionAttemptCount(), 0);
    EXPECT_EQ(log.last(), "startDiscoveryWithType 0 @scanning");

    // Without a name (the classic robot), connecting looks for the chosen model instead.
    robot().fireStateMachineEvent(RobotEvent::onToySelected);
    EXPECT_EQ(log.last(), "startDiscoveryWithType 0 @connecting");
    // A connection without a name is not counted, so the classic robot stays at 0 attempts.
    EXPECT_EQ(robot().connectionAttemptCount(), 0);
}

TEST_F(Lifecycle, QueriesFollowTheState) {
    using namespace RobotState;
    // The flags are filled by position, so their order here must match the columns of the table
    // below.
    struct Expected {
        QString state;
        bool shouldRunRobotCommand, isRobotConnected, canScanForRobots, isConnectingToRobot, isUpdatingFirmware,
            isProgramExecuting;
    };
    // Scanning counts neither as connecting nor as able to scan, and notSupported still counts as
    // connecting. A robot is connected from ready through the program states, but takes commands
    // in ready only; querying and updating are not yet connected.
    const Expected cases[] = {
        {disconnected, false, false, true, false, false, false},
        {scanning, false, false, false, false, false, false},
        {connecting, false, false, false, true, false, false},
        {validating, false, false, false, true, false, false},
        {notSupported, false, false, false, true, false, false},
        {firmwareUpdateCheck, false, false, false, true, false, false},
        {updatingFirmware, false, false, false, true, true, false},
        {querying, false, false, false, true, false, false},
        {ready, true, true, false, false, false, false},
        {programStarting, false, true, false, false, false, false},
        {programExecuting, false, true, false, false, false, true},
        {programStopping, false, true, false, false, false, false},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(qPrintable(c.state));
        renew();
        driveTo(c.state);
        const RobotManager& r = robot();
        EXPECT_EQ(r.shouldRunRobotCommand(), c.shouldRunRobotCommand);
        EXPECT_EQ(r.isRobotConnected(), c.isRobotConnected);
        EXPECT_EQ(r.canScanForRobots(), c.canScanForRobots);
        EXPECT_EQ(r.isConnectingToRobot(), c.isConnectingToRobot);
        EXPECT_EQ(r.isUpdatingFirmware(), c.isUpdatingFirmware);
        EXPECT_EQ(r.isProgramExecuting(), c.isProgramExecuting);
    }

    // A program that has raised an exception no longer counts as executing.
    renew();
    driveTo(programExecuting);
    // The test keeps its own hold on the controller, so setting the flag later reaches the one the
    // manager uses. No event is fired in between: the answer changes while the machine stays in
    // programExecuting.
    const auto controller = std::make_shared<FakeProgramController>();
    robot().setJsController(controller);
    EXPECT_TRUE(robot().isProgramExecuting());
    controller->exceptioned = true;
    EXPECT_FALSE(robot().isProgramExecuting());
}

TEST_F(Lifecycle, SignInsAndTheApplicationsEndReachTheManager) {
    // Creates the manager before the new settings are saved, so that it starts with the old ones
    // and the change can be seen to arrive.
    robot();
    const auto signedIn = std::make_shared<SettingsModel>();
    signedIn->setRobotType(9);
    accounts.saveSettings(signedIn);
    // Saving alone changes nothing for a living manager. The notification makes it fetch the
    // settings again, and the next lines see the result without running an event loop.
    EXPECT_EQ(robot().robotConnectionType(), 0);
    NotificationCenter::defaultCenter().post(LoginChangedNotification);
    EXPECT_EQ(robot().robotConnectionType(), 9);
    EXPECT_EQ(robot().accountSettings(), signedIn);

    robot().appWillTerminate();
    // The disconnect is asked for even when no robot is connected; the end of the application does
    // not depend on the state.
    EXPECT_EQ(log, CallLog{"disconnect 0 @disconnected"});
}

// Three answers are told apart: no connected robot gives "none", a connected one of unknown type
// gives "Robot", and a manager that has been destroyed gives "none" again.
TEST_F(Lifecycle, AnalyticsNamesTheConnectedRobot) {
    EXPECT_EQ(robot().robotTypeName(RobotTypeTROVPlus), "Kuldar TROV+");
    EXPECT_EQ(robot().robotTypeName(RobotTypeUnknown), std::nullopt);
    EXPECT_EQ(analytics.getRobotNameFromTypeOrStatsId(), "none");
    driveTo(RobotState::ready);
    EXPECT_EQ(analytics.getRobotNameFromTypeOrStatsId(), "Robot");  // the connect steps set the type
    // Analytics outlives the manager here, so its answer must not depend on the manager still
    // being there.
    manager.reset();
    EXPECT_EQ(analytics.getRobotNameFromTypeOrStatsId(), "none");
}
